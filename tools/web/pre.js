// Runs inside the game's module before main: the private folder lives in
// IndexedDB, and the game starts only once its saves are read back.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir("/gatebreak");
  FS.mount(IDBFS, {}, "/gatebreak");
  addRunDependency("gatebreak-saves");
  FS.syncfs(true, function (error) {
    if (error) console.warn("gatebreak: could not read the saves from IndexedDB: " + error);
    removeRunDependency("gatebreak-saves");
  });
});
