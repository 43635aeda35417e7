// Flights from outside the player's own: a replay file or a link (see
// core/flight_link.h), named on the command line or dropped on the window.
// Each is read as a stranger's text and flown again before it is offered,
// so that a shared score is a proved one: an out-of-step flight, or
// anything that is no flight, is refused with a sentence, and the game
// goes on. None is ever written to the player's files.
#pragma once

#include "platform/sdl_state.h"
#include "shell/saves.h"

#include <string>

// The replay that a file or a link holds, or what is wrong with it. A
// relative path is taken from the folder the player started the game in:
// the installed launcher moves into the game's data folder first and names
// the player's in PIVRA_LUSKO_CALLER_DIR.
ReplayFile readFlight(const std::string& fileOrLink);

// How the problem is named after the program's name: the file's path, or
// "the link" (a link is too long to print).
std::string flightName(const std::string& fileOrLink);

// Reads the flight and flies it again: a flight to offer, or the sentence
// that refuses it ("This link is not a replay.").
OfferedFlight openFlight(const std::string& fileOrLink);

// A file dropped on the window: opened and offered next, whatever screen
// shows (shell/ways_out.h, toSharedFlight).
void offerDroppedFlight(const char* path);
