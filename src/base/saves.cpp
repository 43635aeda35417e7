/*
 * Empty bodies: these calls touch no file and change no variable.
 */
#include "base/saves.h"

void loadSavedFiles() {}

void saveBestScore() {}

void saveSettings() {}
