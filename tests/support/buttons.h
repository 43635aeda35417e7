// The screens' buttons as a player finds them: where each one shows, and
// whether it shows idle or lit. The screen tests and the whole-program tests
// both find them here.
#pragma once

#include "support/screenshot.h"

#include <SDL.h>

#include <ostream>

SDL_Point centreOf(const SDL_Rect& rect);

// Where the seven buttons show: at the place each screen draws it, the size
// of its text in the bar face at its point size, measured from the face
// file in images/. 0 x 0 when the face cannot be read.
SDL_Rect menuPlayRect();
SDL_Rect menuOptionsRect();
SDL_Rect menuExitRect();
SDL_Rect optionsBackRect();
SDL_Rect optionsExitRect();
SDL_Rect gameOverExitRect();
SDL_Rect gameOverMenuRect();

// A text button shows idle in black or lit in the hover grey; missing when
// neither shows in its area.
enum class ButtonLook { missing, idle, lit };
std::ostream& operator<<(std::ostream& out, ButtonLook look);
ButtonLook buttonLook(const Screenshot& shot, const SDL_Rect& area);

// The look of a button in what the renderer holds now.
bool litInHover(const SDL_Rect& rect);
bool shownInTextColour(const SDL_Rect& rect);
