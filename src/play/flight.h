// One flight, from take-off on the start ledge to the crash.
#pragma once

// Plays a flight while `flightOver` is clear; returns with it set, `score`
// holding this flight's points and `highScore` at least `score`.
void runFlight();
