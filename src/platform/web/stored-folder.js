// The page's home folder (/home/web_user, where the preferences, the saved match, the
// statistics and the hand history are written) is kept in IndexedDB: it is read in before the
// game starts and written back after every pass of the game in which a file under it changed.
// IndexedDB stores the whole folder in one transaction, so a reload finds all of one save.
// Only the tab that holds the lock "twentynine-saves" writes: a second tab of the game plays
// on but saves nothing, and says so, so that it never undoes what the first one saved.
(function () {
  var home = '/home/web_user';
  var writesHere = true;
  var written = '';
  var syncing = false;
  var again = false;

  // Every file's path, size and time: different after any write, rename or removal.
  function signature(dir) {
    var out = '';
    FS.readdir(dir).forEach(function (name) {
      if (name === '.' || name === '..') return;
      var path = dir + '/' + name;
      var stat = FS.stat(path);
      out += FS.isDir(stat.mode) ? signature(path) : path + ':' + stat.size + ':' + stat.mtime.getTime() + ';';
    });
    return out;
  }

  function writeBack() {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) console.warn('the saved files could not be written to the browser: ' + error);
      if (again) { again = false; writeBack(); }
    });
  }

  Module.storedFolderChanged = function () {
    if (!writesHere) return;
    var now = signature(home);
    if (now === written) return;
    written = now;
    writeBack();
  };

  // Everything saved so far is in IndexedDB (a test waits for this before it reloads).
  Module.storedFolderWritten = function () {
    return !syncing && !again && (!writesHere || signature(home) === written);
  };

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mount(IDBFS, {}, home);
    Module.addRunDependency('stored-folder');
    var waiting = 2;
    function ready() {
      if (--waiting > 0) return;
      written = signature(home);
      Module.removeRunDependency('stored-folder');
    }
    FS.syncfs(true, function (error) {
      if (error) console.warn('the saved files could not be read from the browser: ' + error);
      ready();
    });
    if (!navigator.locks) { ready(); return; }
    navigator.locks.request('twentynine-saves', { ifAvailable: true }, function (lock) {
      if (!lock) {
        writesHere = false;
        if (Module.onNotSaving) Module.onNotSaving();
        ready();
        return undefined;
      }
      ready();
      // Held for as long as the tab is open.
      return new Promise(function () {});
    });
  });
})();
