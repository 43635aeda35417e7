// The game state's variables of SDL's own types: the window and the
// renderer, the textures and fonts, the colours, the screens' rectangles and
// the event buffer, declared here and defined with their start values in
// sdl_state.cpp. The rest of the game state, which the rules share without
// SDL, is in core/game_state.h.
#pragma once

#include "core/game_state.h"
#include "platform/characters.h"

#include <SDL.h>
#include <SDL_ttf.h>

// Window and renderer
extern SDL_Window* window;      // the one game window, any size, the picture scaled into it
extern SDL_Renderer* renderer;  // every texture is made for it
// The 640 x 480 picture that every screen draws on; presentFrame scales it
// into the window. The renderer's target from initVideo to shutDown.
extern SDL_Texture* canvasTexture;

// Textures loaded at start-up and released by shutDown
extern SDL_Texture* backgroundTexture;      // the scrolling sky
extern SDL_Texture* spriteSheetTexture;     // both characters side by side
extern SDL_Texture* bottomObstacleTexture;  // the obstacle standing below
extern SDL_Texture* topObstacleTexture;     // the obstacle hanging from above
extern SDL_Texture* char2IconTexture;       // second character's icon
extern SDL_Texture* countdown3Texture;
extern SDL_Texture* countdown2Texture;
extern SDL_Texture* countdown1Texture;
extern SDL_Texture* countdownGoTexture;
extern SDL_Texture* startTexture;  // loaded but never drawn

// Fonts, open until the process ends
extern TTF_Font* fontTitle72;  // title face, 72 pt
extern TTF_Font* fontBar72;    // bar face, 72 pt
extern TTF_Font* fontBar50;    // bar face, 50 pt
extern TTF_Font* fontBar90;    // bar face, 90 pt
extern TTF_Font* fontBar30;    // bar face, 30 pt: small labels and buttons

// The opaque white every screen clears to; the renderer's draw colour.
inline constexpr SDL_Color clearColour{255, 255, 255, 255};

// Text colours. Their alpha is 0, which the text renderer takes as opaque.
extern const SDL_Color textColour;   // black: text and idle buttons
extern const SDL_Color hoverColour;  // grey: the button under the mouse
extern const SDL_Color titleColour;  // dark red: screen titles

// Start values of the rectangles that the game changes, as the program
// starts with them; resetGameState restores them too.
inline constexpr SDL_Rect startSourceRect = startCharacter.frame;
inline constexpr SDL_Rect startMarkerRect{startCharacter.markerX(), 203, 20, 20};

// Rectangles, in window pixels
extern SDL_Rect playerSourceRect;  // the chosen character's sprite frame
// The characters' frames and icons, as the character table gives them
extern const SDL_Rect char1SourceRect;
extern const SDL_Rect char2SourceRect;
extern const SDL_Rect char1IconRect;  // also the icon's click area
extern const SDL_Rect char2IconRect;
extern SDL_Rect selectionMarkerRect;  // black square on the chosen icon

// The one event buffer every screen polls into
extern SDL_Event event;

// Puts every variable that the game changes back to its start value, as if
// the program had just started: those of core/game_state.h and those here.
// Handles and fonts are left alone.
void resetGameState();
