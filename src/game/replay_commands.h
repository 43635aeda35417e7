// The command line's replays: --check-replay plays a replay file back with
// no window, --replay shows it in the game's window, --share-link prints a
// link that carries it. Each takes a link as well as a file.
#pragma once

#include "core/replay.h"

#include <optional>
#include <ostream>
#include <string>

// Plays the file back as fast as it goes and prints its score and end step
// on `out`; returns exitReplayInStep, exitReplayOutOfStep, or
// exitNotAReplay with what is wrong printed on `err`.
int checkReplayFile(const std::string& path, std::ostream& out, std::ostream& err);

// The replay in the file, or nothing with what is wrong printed on `err`:
// read before the window opens, so that a file that is no replay opens none.
std::optional<Replay> replayToWatch(const std::string& path, std::ostream& err);

// Shows the replay in the window at real speed until it ends or the viewer
// stops it; a replay that ends otherwise than recorded says so on `out`.
// Returns exitReplayInStep or exitReplayOutOfStep.
int watchReplayInWindow(const Replay& replay, std::ostream& out);

// Prints the link to the browser game that carries the replay in the file
// (core/flight_link.h) and returns exitQuit, or exitNotAReplay with what
// is wrong printed on `err`.
int printShareLink(const std::string& path, std::ostream& out, std::ostream& err);
