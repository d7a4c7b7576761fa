// Runs inside the program's module before main: the persistent storage and the script
// handed over by the page (app/web/page.js).
//
// The stored files live in memory while the page runs; the browser's IndexedDB keeps a
// copy. It is read back before main starts, and written after every change of a stored
// file (the host asks through persistStorage). Every tab of the game shares that copy, so
// each write runs under a Web Lock and first merges each store (prefs.json) with what the
// other tabs saved since: only this tab's own changes go over theirs, and no tab undoes
// another's progress. A write that fails, or has not ended within a few seconds, is
// counted (the game tells the player once), said once on the console, and tried again;
// the run's exit status is given only once the last write has ended, and fails with it.
Module.preRun = Module.preRun || [];

(function () {
  // The home folder holds the data and cache folders the game picks for itself.
  var mountPoint = '/home/web_user';
  var StoreName = 'prefs.json';
  var LockName = 'phase-runner-storage';
  var WritePatience = 5000;
  var RetryDelay = 5000;

  // Each store's text as this tab last read or wrote it in IndexedDB: what it changed
  // since is what differs from this.
  var bases = {};

  function isStore(path) {
    return path.slice(-StoreName.length - 1) === '/' + StoreName;
  }
  function readLocal(path) {
    try {
      return FS.readFile(path, { encoding: 'utf8' });
    } catch (e) {
      return null;
    }
  }
  function parseObject(text) {
    if (text === null || text === undefined) return null;
    try {
      var value = JSON.parse(text);
      return value && typeof value === 'object' && !Array.isArray(value) ? value : null;
    } catch (e) {
      return null;
    }
  }
  function localStores(folder, found) {
    var names;
    try {
      names = FS.readdir(folder);
    } catch (e) {
      return found;
    }
    names.forEach(function (name) {
      if (name === '.' || name === '..') return;
      var path = folder + '/' + name;
      var stat = FS.lstat(path);
      if (FS.isDir(stat.mode)) localStores(path, found);
      else if (name === StoreName) found.push(path);
    });
    return found;
  }

  // The text to write for `path`: what IndexedDB holds now, with this tab's own changes
  // since `bases[path]` over it. Damaged text on either side is not merged into.
  function merged(path, remoteText) {
    var localText = readLocal(path);
    if (localText === null) return remoteText;  // never written here: theirs stays
    var mine = parseObject(localText);
    var theirs = parseObject(remoteText);
    if (!mine || !theirs || remoteText === bases[path]) return localText;
    var before = parseObject(bases[path]) || {};
    var result = Object.assign({}, theirs);
    Object.keys(Object.assign({}, before, mine)).forEach(function (key) {
      if (JSON.stringify(mine[key]) === JSON.stringify(before[key])) return;
      if (key in mine) result[key] = mine[key];
      else delete result[key];
    });
    return JSON.stringify(result);
  }

  // Brings each store in memory up to date with IndexedDB before the copy; calls
  // done(error, texts) with the text each store is written as.
  function mergeStores(done) {
    IDBFS.getDB(mountPoint, function (error, db) {
      if (error || !db) return done(error || 'IndexedDB cannot be opened');
      var store;
      var keys;
      try {
        store = db.transaction([IDBFS.DB_STORE_NAME], 'readonly').objectStore(IDBFS.DB_STORE_NAME);
        keys = store.getAllKeys();
      } catch (e) {
        return done(e);
      }
      keys.onerror = function (event) {
        event.preventDefault();
        done(keys.error || 'cannot list the stored files');
      };
      keys.onsuccess = function () {
        var paths = localStores(mountPoint, []);
        keys.result.forEach(function (key) {
          if (isStore(key) && paths.indexOf(key) < 0) paths.push(key);
        });
        var texts = {};
        var left = paths.length;
        if (!left) return done(null, texts);
        paths.forEach(function (path) {
          var request = store.get(path);
          request.onerror = function (event) {
            event.preventDefault();
            done(request.error || 'cannot read ' + path);
          };
          request.onsuccess = function () {
            var entry = request.result;
            var remote = entry && entry.contents ? new TextDecoder().decode(entry.contents) : null;
            var text = merged(path, remote);
            if (text !== null && text !== readLocal(path)) {
              FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
              FS.writeFile(path, text);
            }
            texts[path] = text;
            if (--left === 0) done(null, texts);
          };
        });
      };
    });
  }

  Module.preRun.push(function () {
    if (Module.scriptText !== undefined) FS.writeFile('/tmp/script.txt', Module.scriptText);
    if (Module.replayText !== undefined) FS.writeFile('/tmp/replay.txt', Module.replayText);
    // A page that keeps nothing (a single-file ad, whose containers mostly refuse storage)
    // leaves the stored files in memory for its one sitting, with nothing to fail.
    if (Module.storageInMemory) return;
    FS.mount(IDBFS, {}, mountPoint);
    addRunDependency('stored files');
    FS.syncfs(true, function (error) {
      if (error) console.warn('[web] the stored progress cannot be read, the game starts afresh: ' + error);
      localStores(mountPoint, []).forEach(function (path) {
        bases[path] = readLocal(path);
      });
      removeRunDependency('stored files');
    });
  });

  var running = false;
  var again = false;
  var failing = false;  // the last write failed
  var retry = null;
  var settled = [];  // called once nothing runs or waits
  // Writes that failed or never ended, for the game (it tells the player once).
  Module.storageFailures = 0;
  // No write running or waiting: what the game stored is in the browser's storage.
  Module.storageIdle = function () {
    return !running && !again;
  };
  // Calls back(failed) once no write runs or waits: failed when the last one failed.
  Module.afterStorageSettles = function (back) {
    if (Module.storageIdle()) back(failing);
    else settled.push(back);
  };

  function withLock(work) {
    if (!navigator.locks) return work(function () {});
    navigator.locks.request(LockName, function () {
      return new Promise(work);
    });
  }

  Module.persistStorage = function () {
    if (Module.storageInMemory) return;
    if (running) {
      again = true;
      return;
    }
    running = true;
    clearTimeout(retry);
    var finished = false;
    var release = function () {};
    var timer = setTimeout(function () {
      finish('it did not end within ' + WritePatience / 1000 + ' s');
    }, WritePatience);
    function finish(error, texts) {
      if (finished) return;
      finished = true;
      clearTimeout(timer);
      release();
      running = false;
      if (error) {
        Module.storageFailures++;
        // Said once: every later write would fail the same way, until one works.
        if (!failing) console.warn('[web] the browser refused to keep the progress: ' + error);
        failing = true;
        retry = setTimeout(Module.persistStorage, RetryDelay);
      } else {
        failing = false;
        Object.assign(bases, texts);
      }
      if (again) {
        again = false;
        Module.persistStorage();
        return;
      }
      settled.splice(0).forEach(function (back) {
        back(failing);
      });
    }
    withLock(function (unlock) {
      release = unlock;
      if (finished) return unlock();
      mergeStores(function (error, texts) {
        if (finished) return;
        if (error) return finish(error);
        FS.syncfs(false, function (error) {
          finish(error, texts);
        });
      });
    });
  };
})();
