/*
 * Grows the scale by one while the next still fits; a zero area stays at 1.
 */
#include "core/window_scale.h"

#include "core/game_state.h"

int startScale(int usableWidth, int usableHeight)
{
    int scale = 1;
    while (windowWidth * (scale + 1) <= usableWidth &&
           windowHeight * (scale + 1) + titleBarRoom <= usableHeight) {
        ++scale;
    }
    return scale;
}
