// The language the game speaks: which one, and its catalogue read from the
// installed files.
#pragma once

#include "core/languages.h"

#include <string>

// --language's for this run, else the one chosen on the settings page,
// else the system's (core/languages.h).
const Language& languageToSpeak();

// Reads the catalogue of languageToSpeak() and puts it in use
// (core/catalogue.h): every text made from then on is in that language.
// English needs none; a catalogue that is missing or broken leaves the
// texts it cannot give in English.
void speakLanguage();

// Where a language's compiled catalogue lies: under the folder the
// installed launcher names in PIVRA_LUSKO_LOCALE_DIR, else under locale/
// in the working directory, as in the build tree and the browser.
std::string cataloguePath(const Language& language);
