// A bare loop for the CPU-share measurement under a real X server: it sets
// up as the game does (window, renderer, faces, images), then draws one
// screen's bare frames, handling no events but taking them from the queue,
// and presents through the game's own presentFrame, so that it runs at the
// game's pace. Runs until its window is closed (or SIGTERM), or for at most
// SECONDS; then prints its frame rate and the renderer it got.
//   pivra-bench-bare-loop clear|mainMenu|options|flight|gameOver SECONDS
#include "bare_scenes.h"
#include "shell/shutdown.h"

#include "platform/assets.h"
#include "platform/frames.h"
#include "platform/sdl_state.h"
#include "platform/video.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct NamedScene {
    const char* name;
    BareScene (*make)();
};

const NamedScene scenes[] = {
    {"clear", makeBareClear},   {"mainMenu", makeBareMainMenu}, {"options", makeBareOptions},
    {"flight", makeBareFlight}, {"gameOver", makeBareGameOver},
};

const NamedScene* sceneNamed(const char* name)
{
    for (const NamedScene& scene : scenes) {
        if (std::strcmp(scene.name, name) == 0) {
            return &scene;
        }
    }
    return nullptr;
}

// False once the window has been closed.
bool takeEvents()
{
    bool open = true;
    SDL_Event taken;
    while (SDL_PollEvent(&taken)) {
        open = open && taken.type != SDL_QUIT;
    }
    return open;
}

}  // namespace

int main(int argc, char* argv[])
{
    const NamedScene* named = argc == 3 ? sceneNamed(argv[1]) : nullptr;
    if (!named) {
        std::printf("usage: %s clear|mainMenu|options|flight|gameOver SECONDS\n", argv[0]);
        return 2;
    }
    const Uint64 runMillis = static_cast<Uint64>(std::atof(argv[2]) * 1000);
    if (!initVideo() || !loadAssets()) {
        shutDown();
        return 1;
    }
    const BareScene scene = named->make();
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    const Uint64 start = SDL_GetTicks64();
    std::size_t frames = 0;
    while (SDL_GetTicks64() - start < runMillis && takeEvents()) {
        drawBareFrame(scene.frames[frames % scene.frames.size()]);
        presentFrame(Screen::mainMenu);  // counted as a frame of some screen; none is read
        ++frames;
    }
    const double seconds = static_cast<double>(SDL_GetTicks64() - start) / 1000.0;
    std::printf("%s: %zu frames in %.1f s, %.1f frames per second, renderer %s\n", named->name,
                frames, seconds, static_cast<double>(frames) / seconds, info.name);
    shutDown();
    return 0;
}
