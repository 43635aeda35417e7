// Texts drawn at their natural size, and the rule by which buttons light up
// under the pointer. The main menu, the options screen, the settings page,
// the game-over screen and the shared flight's screen all keep their
// buttons this way, through the screen core
// (screens/screen_core.h).
#pragma once

#include "platform/assets.h"
#include "screens/layout.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <cstddef>
#include <string>

// A text with the font it is made in, its texture, the colour it was made
// in last, and the rect it is drawn into. For a button the rect is also what
// the pointer is tested against. A text that could not be made has no
// texture and a 0 x 0 rect.
struct TextItem {
    std::string text;
    TTF_Font* font;
    TextureHandle texture;
    SDL_Rect rect;
    SDL_Color colour;
    TextFit fit;   // how it fits its place, kept for when it is made again
    SDL_Rect ink;  // where its letters stand within the rect (MadeTexture::ink)
};

// Where the item's letters stand in the window.
SDL_Rect inkRect(const TextItem& item);

// Makes the text's texture in a colour, fitted to its place, with the rect
// at (x, y) and the size that was recorded for the texture just made.
TextItem makeTextItem(TTF_Font* font, std::string text, SDL_Color colour, int x, int y,
                      TextFit fit = {});

// Makes the item's texture again in another colour, releasing the old one.
// The rect stays as measured: the size depends on font and text alone.
void recolourTextItem(TextItem& item, SDL_Color colour);

// Copies a whole texture into a rect; with no texture, draws nothing.
void drawTexture(SDL_Texture* texture, const SDL_Rect& rect);
void drawTextItem(const TextItem& item);

// Hover, on every motion event: the first button under the pointer, in the
// given order, is made again in hoverColour and nothing else changes; when
// the pointer is on none, every button is made again in textColour. So a
// button stays lit until the pointer moves over no button at all.
void hoverButtons(TextItem buttons[], int count, int x, int y);

// The index of the first button under the point, in the given order, or
// noRect. Whether a button is lit plays no part.
int buttonUnder(const TextItem buttons[], int count, int x, int y);

// The keys' and the pad's focus, lit: the button `lit` is made again in
// hoverColour and every other in textColour, so that only the focus shows.
// With `lit` noRect (the focus is on something else, or on nothing) every
// button is made again in textColour.
void lightFocused(TextItem buttons[], int count, int lit);

template <std::size_t count> void hoverButtons(std::array<TextItem, count>& buttons, int x, int y)
{
    hoverButtons(buttons.data(), static_cast<int>(count), x, y);
}

template <std::size_t count>
int buttonUnder(const std::array<TextItem, count>& buttons, int x, int y)
{
    return buttonUnder(buttons.data(), static_cast<int>(count), x, y);
}
