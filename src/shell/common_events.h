// Input that means the same on every screen and in a flight (the window's
// fullscreen toggle, muting, gamepads coming and going, a replay file
// dropped on the window). Every event loop
// offers each event here first. This module keeps one program-wide flag of
// its own: an Alt+Return whose Return is still held.
#pragma once

// Acts on `event` when it is one of the common ones. True when it was
// taken here, so that the screen leaves it alone.
bool handleCommonEvent();
