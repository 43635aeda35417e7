/*
 * Tries the next larger whole scale, title bar room included, and never returns less than 1.
 */
#include "base/window_scale.h"

#include "base/game_state.h"

int startScale(int usableWidth, int usableHeight)
{
    int scale = 1;
    while (windowWidth * (scale + 1) <= usableWidth &&
           windowHeight * (scale + 1) + titleBarRoom <= usableHeight) {
        ++scale;
    }
    return scale;
}
