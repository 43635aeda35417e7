// The flight's own rectangle: what SDL calls a rect, without SDL, so that
// the flight's rules build and run anywhere a C++ compiler does.
#pragma once

// x and y of the top-left corner, in window pixels (y grows downwards); the
// right and bottom corners lie at x + w and y + h.
struct WorldRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

constexpr bool operator==(const WorldRect& a, const WorldRect& b)
{
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

constexpr bool operator!=(const WorldRect& a, const WorldRect& b)
{
    return !(a == b);
}
