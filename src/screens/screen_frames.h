// Every frame that a menu screen or the game-over screen shows goes through
// here, so that the frames can be counted and a test can feed input at the
// moment a given screen is on show.
#pragma once

#include <functional>

enum class Screen { mainMenu, options, gameOver };

// Presents the frame that a screen has drawn, counts it, then tells the
// frame observer, if one is set.
void presentScreenFrame(Screen screen);

// Frames that a screen has presented since the program started.
int framesPresented(Screen screen);

// Called after each frame that presentScreenFrame presents. An empty
// observer removes the one that was set.
using FrameObserver = std::function<void(Screen)>;
void setFrameObserver(FrameObserver observer);
