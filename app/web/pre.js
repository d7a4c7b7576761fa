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
//
// On a web portal that keeps the progress in place of the browser's storage (the page's
// Module.portalProgress), the portal's copy of the store is laid over the browser's before
// main starts, and after every change the store goes back to the portal, off the frame. A
// record from the portal that is empty, too large or not a store is refused in one line
// and the game starts with this browser's record; a damaged one is kept aside beside the
// store, as the game keeps a damaged store. A portal that does not answer in time is sent
// nothing this sitting, so a record it keeps is never overwritten unread.
Module.preRun = Module.preRun || [];

(function () {
  // The home folder holds the data and cache folders the game picks for itself.
  var mountPoint = '/home/web_user';
  var StoreName = 'prefs.json';
  var LockName = 'phase-runner-storage';
  var WritePatience = 5000;
  var RetryDelay = 5000;
  // The game's own store, in the data folder the game picks on the web (StoragePaths).
  var GameStore = mountPoint + '/.local/share/phase-runner/' + StoreName;
  var PortalPatience = 5000;
  var PortalMaxChars = 3 * 1024 * 1024; // the most YouTube Playables keeps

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

  // [SECTION] the portal's copy
  var portal = null; // the portal's keeper, once its record was read
  var sentToPortal = null;
  var sending = false;
  var sendAgain = false;
  var portalFailing = false;

  // "20250101T120000Z", as the game stamps a damaged store it keeps aside.
  function stamp() {
    return new Date().toISOString().replace(/[-:]|\.\d+/g, '');
  }
  // Keeps `text` beside the game's store; says where, for the line that tells why.
  function keepAside(text) {
    var path = GameStore + '.damaged-' + stamp() + '-portal';
    try {
      FS.mkdirTree(GameStore.slice(0, GameStore.lastIndexOf('/')));
      FS.writeFile(path, text);
      return 'kept as ' + path;
    } catch (e) {
      return 'no copy could be kept: ' + e;
    }
  }

  // Lays the portal's record over the game's store; a record it cannot take is said once.
  // True when a file was written.
  function takePortalRecord(text) {
    var refused = function (why, kept) {
      console.warn('[portal] the progress the portal keeps cannot be used (' + why + ')' +
        (kept ? '; ' + kept : '') + ': the game starts with this browser\'s own record');
      return Boolean(kept);
    };
    if (typeof text !== 'string') return refused('it is not text');
    if (text === '') {
      console.info('[portal] the portal keeps no progress yet: the game starts with this browser\'s own record');
      return false;
    }
    if (text.length > PortalMaxChars) return refused('it is larger than ' + PortalMaxChars + ' characters');
    var theirs = parseObject(text);
    if (!theirs) return refused('it is not a JSON object', keepAside(text));
    var localText = readLocal(GameStore);
    var mine = parseObject(localText);
    if (localText !== null && !mine) {
      console.warn('[web] the stored progress in this browser cannot be used (it is not a JSON object); ' +
        keepAside(localText) + ': the game starts with the portal\'s record');
    }
    // What only this browser holds stays; the portal's record is the one that follows the player.
    FS.mkdirTree(GameStore.slice(0, GameStore.lastIndexOf('/')));
    FS.writeFile(GameStore, JSON.stringify(Object.assign({}, mine, theirs)));
    sentToPortal = text;
    return true;
  }

  // Reads the portal's record once the browser's own is in memory; calls done() either way.
  function readPortalRecord(done) {
    var keeper = Module.portalProgress;
    if (!keeper) return done();
    var answered = false;
    var timer = setTimeout(function () {
      finish(new Error('it did not answer within ' + PortalPatience / 1000 + ' s'));
    }, PortalPatience);
    function finish(error, text) {
      if (answered) return;
      answered = true;
      clearTimeout(timer);
      if (error) {
        console.warn('[portal] the progress the portal keeps cannot be read (' + (error.message || error) +
          '): the game starts with this browser\'s own record, and keeps it in this browser only');
      } else if (text !== undefined) {
        // undefined: this portal keeps no progress.
        portal = keeper;
        // What was taken or kept aside goes into this browser's storage as well.
        if (takePortalRecord(text)) Module.persistStorage();
      }
      done();
    }
    Promise.resolve().then(keeper.load).then(function (text) {
      finish(null, text);
    }, finish);
  }

  // Hands the store to the portal after the frame that changed it, once for all its changes.
  function sendToPortal() {
    if (!portal) return;
    if (sending) {
      sendAgain = true;
      return;
    }
    sending = true;
    var settle = function () {
      sending = false;
      if (!sendAgain) return;
      sendAgain = false;
      sendToPortal();
    };
    setTimeout(function () {
      var text = readLocal(GameStore);
      if (text === null || text === sentToPortal) return settle();
      Promise.resolve(text).then(function () {
        if (text.length > PortalMaxChars) throw new Error('the record is larger than the ' + PortalMaxChars + ' characters it keeps');
        return portal.save(text);
      }).then(function () {
        sentToPortal = text;
        portalFailing = false;
        settle();
      }, function (error) {
        // Said once: until a save goes through, the progress is kept in this browser only.
        if (!portalFailing) console.warn('[portal] the portal did not keep the progress (' + (error && error.message || error) + '): it is kept in this browser');
        portalFailing = true;
        settle();
      });
    }, 0);
  }

  Module.preRun.push(function () {
    if (Module.scriptText !== undefined) FS.writeFile('/tmp/script.txt', Module.scriptText);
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
      readPortalRecord(function () {
        removeRunDependency('stored files');
      });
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
    sendToPortal();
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
