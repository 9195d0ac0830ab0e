// Runs before the game starts: the data folder lives in the browser's IndexedDB.
//
// The game keeps its progress under $XDG_DATA_HOME/plintor. Here that folder is an IndexedDB-backed
// file system mounted at /data, read back from IndexedDB before main() starts; after every save the
// game calls Module.plintorPersist(), which writes the folder back. Writes never overlap: a save
// during a write is carried by one more write right after it.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.XDG_DATA_HOME = '/data';
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('plintor-data');
  FS.syncfs(true, function (err) {
    if (err) console.warn('plintor: saved progress could not be read back', err);
    removeRunDependency('plintor-data');
  });
});

Module.plintorPersisting = false;
Module.plintorPersistAgain = false;
Module.plintorPersist = function () {
  if (Module.plintorPersisting) {
    Module.plintorPersistAgain = true;
    return;
  }
  Module.plintorPersisting = true;
  FS.syncfs(false, function (err) {
    Module.plintorPersisting = false;
    if (err) console.warn('plintor: progress could not be written to IndexedDB', err);
    if (Module.plintorPersistAgain) {
      Module.plintorPersistAgain = false;
      Module.plintorPersist();
    } else if (Module.onPersisted) {
      Module.onPersisted();
    }
  });
};
