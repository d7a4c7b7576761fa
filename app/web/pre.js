// Runs inside the program's module before main: the persistent storage and the script
// handed over by the page (app/web/page.js).
//
// The stored files live in memory while the page runs; the browser's IndexedDB keeps a
// copy. It is read back before main starts, and written after every change of a stored
// file (the host asks through persistStorage). Each copy replaces whole files, so two tabs
// of the game leave the last writer's files, never a torn one.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  // The home folder holds the data and cache folders the game picks for itself.
  FS.mount(IDBFS, {}, '/home/web_user');
  addRunDependency('stored files');
  FS.syncfs(true, function (error) {
    if (error) console.warn('[web] the stored progress cannot be read, the game starts afresh: ' + error);
    removeRunDependency('stored files');
  });
  if (Module.scriptText !== undefined) FS.writeFile('/tmp/script.txt', Module.scriptText);
});

(function () {
  var running = false;
  var again = false;
  var failed = false;
  // No copy running or waiting: what the game stored is in the browser's storage.
  Module.storageIdle = function () {
    return !running && !again;
  };
  Module.persistStorage = function () {
    if (running) {
      again = true;
      return;
    }
    running = true;
    FS.syncfs(false, function (error) {
      running = false;
      // Said once: every later save would fail the same way.
      if (error && !failed) {
        failed = true;
        console.warn('[web] the browser refused to keep the progress: ' + error);
      }
      if (again) {
        again = false;
        Module.persistStorage();
      }
    });
  };
})();
