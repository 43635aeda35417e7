/*
 * Each test takes the one coordinate that both corners of a side share, then asks whether either
 * corner's other coordinate is inside b too.
 */
#include "core/corners.h"

namespace {

// Strict on both sides: a coordinate on b's edge is not inside.
bool strictlyBetween(int low, int value, int high)
{
    return low < value && value < high;
}

bool insideColumns(int x, WorldRect b)
{
    // With b.w at 1 or less no whole x fits between the edges, so nothing is inside.
    return strictlyBetween(b.x, x, b.x + b.w);
}

bool insideRows(int y, WorldRect b)
{
    return strictlyBetween(b.y, y, b.y + b.h);
}

}  // namespace

bool leftCornersInside(WorldRect a, WorldRect b)
{
    return insideColumns(a.x, b) && (insideRows(a.y, b) || insideRows(a.y + a.h, b));
}

bool bottomCornersInside(WorldRect a, WorldRect b)
{
    return insideRows(a.y + a.h, b) && (insideColumns(a.x, b) || insideColumns(a.x + a.w, b));
}

bool rightCornersInside(WorldRect a, WorldRect b)
{
    return insideColumns(a.x + a.w, b) && (insideRows(a.y, b) || insideRows(a.y + a.h, b));
}
