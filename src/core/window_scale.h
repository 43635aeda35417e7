// The window's start size, kept free of SDL calls so that it is tested
// without a display. The picture itself is always windowWidth x
// windowHeight logical pixels, scaled into whatever size the window has.
#pragma once

// Room kept free above the window for its title bar, in display pixels.
constexpr int titleBarRoom = 40;

// The largest whole multiple of the logical size that fits, with the title
// bar's room, into a display's usable area (the desktop less its panels);
// 1 where not even that fits or the area is unknown (zero or negative).
int startScale(int usableWidth, int usableHeight);
