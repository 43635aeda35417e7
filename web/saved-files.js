// Linked into pivra-lusko.js after the runtime (--post-js), so that it runs
// as soon as the script has loaded, while the WebAssembly may still be
// compiling: /libsdl, where SDL_GetPrefPath puts the game's saved files, is
// kept in the browser's IndexedDB, and whatever an earlier visit saved there
// is read back. Main waits for it (a run dependency).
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
