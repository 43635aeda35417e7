#include "base/video.h"

#include "base/assets.h"
#include "base/audio.h"
#include "base/game_state.h"
#include "base/window_scale.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr Uint32 desktopFullscreen = SDL_WINDOW_FULLSCREEN_DESKTOP;

// In the browser SDL then keeps the canvas's backing store at its CSS size
// times devicePixelRatio, so that a 2x phone shows crisp 2x pixels rather
// than a blurred upscale.
#ifdef __EMSCRIPTEN__
constexpr Uint32 highDpiDrawing = SDL_WINDOW_ALLOW_HIGHDPI;
#else
constexpr Uint32 highDpiDrawing = 0;
#endif

// Where no driver was asked for, a start-up that ends on SDL's offscreen or
// dummy driver (or on none) found no display: the game would run unseen.
bool noDisplayFound(bool videoStarted)
{
    if (std::getenv("SDL_VIDEODRIVER")) {
        return false;
    }
    if (!videoStarted) {
        return !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY");
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// The largest whole multiple of the picture that fits the first display.
int windowScale()
{
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        return 1;
    }
    return startScale(usable.w, usable.h);
}

}  // namespace

bool openWindow()
{
    const bool videoStarted = SDL_Init(SDL_INIT_VIDEO) >= 0;
    if (noDisplayFound(videoStarted)) {
        std::printf("No display found: start Pivra Lusko in a desktop session "
                    "(DISPLAY or WAYLAND_DISPLAY is not set).\n");
        return false;
    }
    if (!videoStarted) {
        std::printf("SDL could not initialize! SDL_ERROR: %s\n", SDL_GetError());
        return false;
    }
    const int scale = windowScale();
    const Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | highDpiDrawing |
                         (fullscreen ? desktopFullscreen : 0u);
    window = SDL_CreateWindow("Pivra Lusko", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                              windowWidth * scale, windowHeight * scale, flags);
    if (!window) {
        std::printf("Window could not be created! SDL_ERROR: %s\n", SDL_GetError());
        return false;
    }
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        std::printf("Renderer could not be created!");
        return false;
    }
    // The picture keeps its logical size and 4:3 shape in a window of any
    // size; SDL maps the pointer back into logical pixels. Nearest-neighbour
    // scaling keeps the pixel art crisp.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_RenderSetLogicalSize(renderer, windowWidth, windowHeight);
    SDL_SetRenderDrawColor(renderer, clearColour.r, clearColour.g, clearColour.b, clearColour.a);
    // A failed TTF_Init does not stop start-up; the fonts then fail to open
    // and say so. The image reader may have started it already, and may be
    // opening the fonts now.
    if (!TTF_WasInit()) {
        TTF_Init();
    }
    return true;
}

bool makeCanvas()
{
    // In the window's own pixel format, so that presenting it converts
    // nothing.
    canvasTexture = SDL_CreateTexture(renderer, SDL_GetWindowPixelFormat(window),
                                      SDL_TEXTUREACCESS_TARGET, windowWidth, windowHeight);
    if (!canvasTexture) {
        return false;
    }
    SDL_SetTextureScaleMode(canvasTexture, SDL_ScaleModeNearest);
    return SDL_SetRenderTarget(renderer, canvasTexture) == 0;
}

bool windowShowsWholePictures()
{
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0) {
        return false;
    }
    const int scale = width / windowWidth;
    return scale >= 1 && width == scale * windowWidth && height == scale * windowHeight;
}

bool initVideo()
{
    if (!openWindow()) {
        return false;
    }
    if (!makeCanvas()) {
        std::printf("Renderer could not be created!");
        return false;
    }
    return true;
}

bool toggleFullscreen()
{
    fullscreen = !fullscreen;
    // Leaving desktop fullscreen gives the window back the size it had.
    return SDL_SetWindowFullscreen(window, fullscreen ? desktopFullscreen : 0u) == 0;
}

void shutDown()
{
    closeAudio();
    releaseAssets();
    if (canvasTexture) {
        SDL_DestroyTexture(canvasTexture);
        canvasTexture = nullptr;
    }
    if (renderer) {
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
    }
    if (window) {
        SDL_DestroyWindow(window);
        window = nullptr;
    }
    SDL_Quit();
}
