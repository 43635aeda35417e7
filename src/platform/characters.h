// The two characters the player chooses between, and everything that tells
// them apart: the frame a flight draws, the icon on the options screen and
// the marker on it, the main menu's key and the number in the settings
// file. The options screen, the main menu and the saved settings all read
// them here.
#pragma once

#include "core/asset_files.h"
#include "core/saved_text.h"

#include <SDL.h>

#include <iterator>

struct Character {
    SDL_Rect frame;      // its frame in the sprite sheet, which a flight draws
    ImageFile portrait;  // its icon on the options screen
    // The first portrait is also the main menu's logo and, like the logo, is
    // read anew on every visit; the second was loaded at start-up, into
    // char2IconTexture.
    bool portraitReadEachVisit;
    SDL_Rect iconRect;  // where the icon is drawn, stretched, and where it takes clicks
    SDL_Keycode key;    // the main menu's key that chooses it, on release
    int savedValue;     // its number in the settings file

    // The marker sits on the icon's left edge, at the same height for both.
    constexpr int markerX() const { return iconRect.x; }
};

// The icons differ in place and size: 175 x 169 at y 203 for the first,
// 175 x 175 at y 200 for the second.
inline constexpr Character characters[] = {
    {{0, 0, spriteFrameWidth, spriteFrameHeight},
     char1PortraitImage,
     true,
     {85, 203, 175, 169},
     SDLK_1,
     firstCharacter},
    {{spriteFrameWidth, 0, spriteFrameWidth, spriteFrameHeight},
     char2PortraitImage,
     false,
     {380, 200, 175, 175},
     SDLK_2,
     secondCharacter},
};
inline constexpr int characterCount = static_cast<int>(std::size(characters));
// The one chosen when the program starts.
inline constexpr const Character& startCharacter = characters[0];

// The character whose frame a flight draws now: the one whose frame is
// `playerSourceRect`.
const Character& characterFlying();

// The character saved under a number, or null when none is.
const Character* characterSavedAs(int savedValue);

// The main menu's keys: the character flies from now on, and the options
// screen's marker stays where it is.
void flyAs(const Character& character);

// An icon click, and a saved choice: the character flies, and the marker
// moves onto its icon.
void chooseCharacter(const Character& character);
