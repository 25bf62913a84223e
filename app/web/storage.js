// Saved progress lives in the browser's IndexedDB. Before the game starts,
// /save is mounted from it and filled; after every save the game calls
// Module.volleyStorage.sync(), which copies the folder back in one
// IndexedDB transaction. A transaction is all or nothing, so a tab killed
// mid-copy keeps the previous save whole, and one killed before the copy
// started loses only that last save. Copies never overlap: a save during a
// copy is copied right after it.
Module['preRun'] = [].concat(Module['preRun'] || []);
Module['preRun'].push(function () {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('volley-save');
  FS.syncfs(true, function (error) {
    if (error) console.error('volley: saved progress could not be read from IndexedDB (' + error + '); starting fresh');
    removeRunDependency('volley-save');
  });
});

Module['volleyStorage'] = {
  copying: false,
  again: false,
  copies: 0,
  failures: 0,
  sync: function () {
    var storage = this;
    if (storage.copying) {
      storage.again = true;
      return;
    }
    storage.copying = true;
    FS.syncfs(false, function (error) {
      storage.copying = false;
      if (error) {
        storage.failures++;
        console.error('volley: progress could not be stored in IndexedDB (' + error + ')');
      } else {
        storage.copies++;
      }
      if (storage.again) {
        storage.again = false;
        storage.sync();
      }
    });
  },
  // Whether every save so far has been copied (or has failed to be).
  idle: function () {
    return !this.copying && !this.again;
  },
  // The saved values as the game last wrote them, for a look from the console.
  saved: function () {
    try {
      return JSON.parse(FS.readFile('/save/prefs.json', { encoding: 'utf8' }));
    } catch (e) {
      return null;
    }
  },
};
