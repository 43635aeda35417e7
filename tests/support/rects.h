// SDL's rects in test expectations: compared field by field and printed as
// {x, y, w, h}. SDL's rect type lives in the global namespace, and so do
// these, where argument lookup finds them.
#pragma once

#include "core/world_rect.h"

#include <SDL_rect.h>

#include <ostream>

inline bool operator==(const SDL_Rect& a, const SDL_Rect& b)
{
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

inline bool operator!=(const SDL_Rect& a, const SDL_Rect& b)
{
    return !(a == b);
}

inline std::ostream& operator<<(std::ostream& out, const SDL_Rect& r)
{
    return out << '{' << r.x << ", " << r.y << ", " << r.w << ", " << r.h << '}';
}

// The flight's own rects, printed alike, and as SDL's where a test holds
// both in one table.
inline std::ostream& operator<<(std::ostream& out, const WorldRect& r)
{
    return out << '{' << r.x << ", " << r.y << ", " << r.w << ", " << r.h << '}';
}

inline SDL_Rect asSdl(const WorldRect& r)
{
    return {r.x, r.y, r.w, r.h};
}
