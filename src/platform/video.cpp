#include "platform/video.h"

#include "core/window_scale.h"
#include "platform/sdl_state.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr Uint32 desktopFullscreen = SDL_WINDOW_FULLSCREEN_DESKTOP;

// The video driver that the environment names a display for, and its
// variable; null where it names none.
struct NamedDisplay {
    const char* driver;
    const char* variable;
};

NamedDisplay namedDisplay()
{
    if (std::getenv("WAYLAND_DISPLAY")) {
        return {"wayland", "WAYLAND_DISPLAY"};
    }
    if (std::getenv("DISPLAY")) {
        return {"x11", "DISPLAY"};
    }
    return {nullptr, nullptr};
}

// Where no driver was asked for, a start-up that ends on SDL's offscreen or
// dummy driver (or on none) found no display: the game would run unseen.
bool noDisplayFound(bool videoStarted)
{
    if (std::getenv("SDL_VIDEODRIVER")) {
        return false;
    }
    if (!videoStarted) {
        return !namedDisplay().driver;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// Says why no display was found: none is named, or the one named could not
// be opened, with SDL's reason, which asking for its driver alone brings out.
void reportNoDisplay()
{
    const NamedDisplay named = namedDisplay();
    if (!named.driver) {
        std::printf("No display found: start Pivra Lusko in a desktop session "
                    "(DISPLAY or WAYLAND_DISPLAY is not set).\n");
        return;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    const bool opened = SDL_VideoInit(named.driver) == 0;
    std::printf("No display found: the display that %s names (%s) could not be opened: %s\n",
                named.variable, std::getenv(named.variable),
                opened ? "SDL chose no driver for it" : SDL_GetError());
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

bool softwareRenderer()
{
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

bool openWindow()
{
    const bool videoStarted = SDL_Init(SDL_INIT_VIDEO) >= 0;
    if (noDisplayFound(videoStarted)) {
        reportNoDisplay();
        return false;
    }
    if (!videoStarted) {
        std::printf("SDL could not initialize! SDL_ERROR: %s\n", SDL_GetError());
        return false;
    }
    const int scale = windowScale();
    const Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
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
    // and say so.
    TTF_Init();
    return true;
}

// The canvas, the picture at its logical size that presentFrame scales into
// a window with bars. False when the renderer could not make it.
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

// How many times the window holds the picture, in pixels, without bars;
// 0 where it does not hold a whole number of them. Drawing on such a window
// through the logical size gives the pixels the canvas would.
int wholePictureScale()
{
    // In pixels, not in the window's points: a high-DPI screen shows twice
    // as many. (The renderer's output size would be the canvas's while the
    // canvas is its target.)
    int width = 0;
    int height = 0;
    SDL_GetWindowSizeInPixels(window, &width, &height);
    const int scale = width / windowWidth;
    const bool whole = scale >= 1 && width == scale * windowWidth && height == scale * windowHeight;
    return whole ? scale : 0;
}

}  // namespace

bool initVideo()
{
    if (!openWindow()) {
        return false;
    }
    if (!makeCanvas()) {
        std::printf("Renderer could not be created!");
        return false;
    }
    chooseWhereToDraw();
    return true;
}

void chooseWhereToDraw()
{
    // SDL's software renderer scales each copy slowly, so there one scaled
    // copy of the canvas is cheaper than drawing a scaled frame straight.
    const int scale = wholePictureScale();
    const bool straight = scale == 1 || (scale > 1 && !softwareRenderer());
    SDL_Texture* target = straight ? nullptr : canvasTexture;
    if (SDL_GetRenderTarget(renderer) != target) {
        SDL_SetRenderTarget(renderer, target);
    }
}

bool toggleFullscreen()
{
    fullscreen = !fullscreen;
    // Leaving desktop fullscreen gives the window back the size it had.
    return SDL_SetWindowFullscreen(window, fullscreen ? desktopFullscreen : 0u) == 0;
}

void closeVideo()
{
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
