// Linked into pivra-lusko.js ahead of the game (--pre-js), where the file
// system is in scope. Before main runs: /libsdl, where SDL_GetPrefPath puts
// the game's saved files, is kept in the browser's IndexedDB, and whatever
// an earlier visit saved there is read back first.
Module.preRun = [].concat(Module.preRun || [], function() {
  FS.mkdir("/libsdl");
  FS.mount(IDBFS, {}, "/libsdl");
  addRunDependency("pivra-saved-files");
  FS.syncfs(true, function(error) {
    if (error) {
      console.warn("Reading the saved files failed:", error);
    }
    removeRunDependency("pivra-saved-files");
  });
});
