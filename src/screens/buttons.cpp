/*
 * Turns strings into placed textures, makes them again in other colours and finds which one a
 * point falls on. Lighting a button renders its text anew from the font, string and fit kept in
 * the item, so that font must stay open as long as the item may be recoloured. Pointer tests go by
 * the whole `rect`, not by the letters' ink.
 */
#include "screens/buttons.h"

#include "platform/sdl_state.h"
#include "screens/layout.h"

#include <utility>

TextItem makeTextItem(TTF_Font* font, std::string text, SDL_Color colour, int x, int y, TextFit fit)
{
    const MadeTexture made = makeTextTexture(font, text.c_str(), colour, fit);
    const SDL_Rect rect{x, y, made.width, made.height};
    return TextItem{text, font, TextureHandle(made.texture), rect, colour, fit, made.ink};
}

SDL_Rect inkRect(const TextItem& item)
{
    // The ink is relative to the rect, so moving the rect carries the letters along: x 100 with
    // ink x 4 gives 104.
    return SDL_Rect{item.rect.x + item.ink.x, item.rect.y + item.ink.y, item.ink.w, item.ink.h};
}

void recolourTextItem(TextItem& item, SDL_Color colour)
{
    // The new texture is rendered before `reset` lets the old one go.
    item.texture.reset(renderTextTexture(item.font, item.text.c_str(), colour, item.fit));
    item.colour = colour;
}

void drawTexture(SDL_Texture* texture, const SDL_Rect& rect)
{
    if (texture) {
        SDL_RenderCopy(renderer, texture, nullptr, &rect);
    }
}

void drawTextItem(const TextItem& item)
{
    drawTexture(item.texture.get(), item.rect);
    noteTextDrawn(item.texture.get(), item.rect);
}

void hoverButtons(TextItem buttons[], int count, int x, int y)
{
    const int lit = buttonUnder(buttons, count, x, y);
    if (lit != noRect) {
        recolourTextItem(buttons[lit], hoverColour);
        return;
    }
    for (int i = 0; i < count; ++i) {
        recolourTextItem(buttons[i], textColour);
    }
}

void lightFocused(TextItem buttons[], int count, int lit)
{
    for (int i = 0; i < count; ++i) {
        recolourTextItem(buttons[i], i == lit ? hoverColour : textColour);
    }
}

int buttonUnder(const TextItem buttons[], int count, int x, int y)
{
    for (int i = 0; i < count; ++i) {
        if (pointOnRect(buttons[i].rect, x, y)) {
            return i;
        }
    }
    return noRect;
}
