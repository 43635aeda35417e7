/*
 * Keeps no record of the choice beyond playerSourceRect: choosing a character copies its frame
 * there, and asking who flies compares that rectangle with the characters table.
 */
#include "platform/characters.h"

#include "platform/sdl_state.h"

namespace {

bool sameRect(const SDL_Rect& a, const SDL_Rect& b)
{
    // SDL_Rect has no equality operator; the two frames differ only in x, 0 against
    // spriteFrameWidth.
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

}  // namespace

const Character& characterFlying()
{
    for (const Character& character : characters) {
        if (sameRect(character.frame, playerSourceRect)) {
            return character;
        }
    }
    // Only the characters' own frames are ever put there.
    return startCharacter;
}

const Character* characterSavedAs(int savedValue)
{
    for (const Character& character : characters) {
        if (character.savedValue == savedValue) {
            return &character;
        }
    }
    return nullptr;
}

void flyAs(const Character& character)
{
    playerSourceRect = character.frame;
}

void chooseCharacter(const Character& character)
{
    flyAs(character);
    selectionMarkerRect.x = character.markerX();
}
