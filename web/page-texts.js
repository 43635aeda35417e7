// The page's own texts, in English, the source text of the catalogues:
// pageText() marks each one for xgettext (po/make-template.cmake). The
// build packs their translations beside this file, and the page shows the
// translation of the language it speaks, or the English.
function pageText(english) {
  return english;
}

var pageTexts = {
  loading: pageText("Loading…"),
  // TRANSLATORS: {} is a number: how much of the game has arrived.
  loadingPercent: pageText("Loading… {} %"),
  // TRANSLATORS: the name of a key on the keyboard.
  spaceKey: pageText("Space"),
  // TRANSLATORS: the name of a key on the keyboard.
  returnKey: pageText("Return"),
  // TRANSLATORS: what a key does, after the key's name: "Space flap".
  flap: pageText("flap"),
  // TRANSLATORS: what a key does, after the key's name: "Return play"; it starts a flight.
  play: pageText("play"),
  // TRANSLATORS: what a key does, after the key's name: "P / Esc pause".
  pause: pageText("pause"),
  // TRANSLATORS: what a key does, after the key's name: "M mute"; it switches the sound off.
  mute: pageText("mute"),
  tapToFlap: pageText("Tap to flap"),
  // TRANSLATORS: a button on phones that pauses the flight.
  pauseButton: pageText("Pause"),
  // TRANSLATORS: between a key and a button that do the same: "F11 or Fullscreen".
  or: pageText("or"),
  fullscreen: pageText("Fullscreen"),
  // TRANSLATORS: a button that shares a link to the last flight.
  share: pageText("Share"),
  shareLinkLabel: pageText("Link to the flight"),
  linkCopied: pageText("Link copied"),
  // TRANSLATORS: the text sent along with a shared link.
  raceMyFlight: pageText("Race my flight"),
  ended: pageText("The game has ended. Reload the page to play again."),
  noWebAssembly: pageText("This browser cannot run WebAssembly, which the game needs. A current Firefox, Chrome, Edge or Safari can."),
  noWebGl: pageText("This browser has WebGL switched off or unavailable, which the game needs to draw. Turn on hardware acceleration in its settings, or try another browser."),
  // TRANSLATORS: {} is the browser's own words for what went wrong.
  notLoadedBecause: pageText("The game could not be loaded ({}). Check the connection and reload the page."),
  notLoaded: pageText("The game could not be loaded. Check the connection and reload the page."),
  // TRANSLATORS: {} is the browser's own words for the error.
  stopped: pageText("The game stopped on an error: {}. Reload the page to start again."),
};
