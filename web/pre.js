// Linked into pivra-lusko.js ahead of the game (--pre-js), where the file
// system is in scope. Before main runs: /libsdl, where SDL_GetPrefPath puts
// the game's saved files, is kept in the browser's IndexedDB, and whatever
// an earlier visit saved there is read back first.
Module.preRun = [].concat(Module.preRun || [], function() {
  FS.mkdir("/libsdl");
  FS.mount(IDBFS, {}, "/libsdl");
  // The best score and the settings go where the desktop keeps them, under
  // the folders named here, inside the browser's storage.
  ENV.XDG_DATA_HOME = "/libsdl/data";
  ENV.XDG_CONFIG_HOME = "/libsdl/config";
  addRunDependency("pivra-saved-files");
  FS.syncfs(true, function(error) {
    if (error) {
      console.warn("Reading the saved files failed:", error);
    }
    removeRunDependency("pivra-saved-files");
  });
});
