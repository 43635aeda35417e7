#include "support/buttons.h"

#include "core/asset_files.h"
#include "screens/layout.h"

#include <SDL_ttf.h>

namespace {

constexpr Rgb black{0, 0, 0};
constexpr Rgb hoverGrey{127, 127, 127};

// A button's text, the size of the bar face it is drawn in and where.
struct ButtonText {
    const char* text;
    int pointSize;
    SDL_Point at;
};

SDL_Rect measured(const ButtonText& button)
{
    SDL_Rect rect{button.at.x, button.at.y, 0, 0};
    if (!TTF_WasInit() && TTF_Init() != 0) {
        return rect;
    }
    TTF_Font* face = TTF_OpenFont(barFacePath, button.pointSize);
    if (face) {
        TTF_SizeText(face, button.text, &rect.w, &rect.h);
        TTF_CloseFont(face);
    }
    return rect;
}

}  // namespace

SDL_Point centreOf(const SDL_Rect& rect)
{
    return SDL_Point{rect.x + rect.w / 2, rect.y + rect.h / 2};
}

// Bar face at 50 points on the main menu, at 72 on the other two.
SDL_Rect menuPlayRect()
{
    return measured({"Play", 50, menuPlayAt});
}
SDL_Rect menuOptionsRect()
{
    return measured({"Options", 50, menuOptionsAt});
}
SDL_Rect menuExitRect()
{
    return measured({"Exit", 50, menuExitAt});
}
SDL_Rect optionsBackRect()
{
    return measured({"Back", 72, optionsBackAt});
}
SDL_Rect optionsExitRect()
{
    return measured({"Exit", 72, optionsExitAt});
}
SDL_Rect gameOverExitRect()
{
    return measured({"Exit", 72, gameOverExitAt});
}
SDL_Rect gameOverMenuRect()
{
    return measured({"Menu", 72, gameOverMenuAt});
}

std::ostream& operator<<(std::ostream& out, ButtonLook look)
{
    switch (look) {
    case ButtonLook::missing:
        return out << "missing";
    case ButtonLook::idle:
        return out << "idle (black)";
    case ButtonLook::lit:
        return out << "lit (grey)";
    }
    return out;
}

// Anti-aliased black text has edge pixels of every grey, the hover grey
// among them, but grey text never has a black pixel.
ButtonLook buttonLook(const Screenshot& shot, const SDL_Rect& area)
{
    if (shot.count(area, black) > 0) {
        return ButtonLook::idle;
    }
    if (shot.count(area, hoverGrey) > 0) {
        return ButtonLook::lit;
    }
    return ButtonLook::missing;
}

bool litInHover(const SDL_Rect& rect)
{
    return buttonLook(rendererScreenshot(), rect) == ButtonLook::lit;
}

bool shownInTextColour(const SDL_Rect& rect)
{
    return buttonLook(rendererScreenshot(), rect) == ButtonLook::idle;
}
