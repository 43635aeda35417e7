// The game's only collision tests: whether some corners of rectangle a lie
// strictly inside rectangle b. A corner on an edge of b is outside, so
// rectangles that only touch never collide.
#pragma once

#include "core/world_rect.h"

// The right and bottom corners of a lie at x + w and y + h, one past the last
// column and row it covers; sizes are used as they are, even zero or negative.

// True when a's top-left or bottom-left corner is strictly inside b.
bool leftCornersInside(WorldRect a, WorldRect b);

// True when a's bottom-left or bottom-right corner is strictly inside b.
bool bottomCornersInside(WorldRect a, WorldRect b);

// True when a's top-right or bottom-right corner is strictly inside b.
bool rightCornersInside(WorldRect a, WorldRect b);
