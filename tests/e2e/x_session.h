// A private X server for one whole-program test, and the means to drive a
// window on it as a player would: keys and the mouse through xdotool, close
// requests as a window manager sends them, and screenshots.
#pragma once

#include "support/screenshot.h"

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

using XWindowId = unsigned long;

class XSession {
public:
    // Big enough for the 640 x 480 window wherever the server places it, and
    // too small for it at twice its size.
    static constexpr const char* defaultScreen = "800x600x24";

    // Starts Xvfb with a screen of this geometry (width x height x depth) on
    // the first free display it can claim and waits until it accepts
    // connections. Throws std::runtime_error when none will start.
    explicit XSession(const std::string& screen = defaultScreen);
    // Stops the server by its process id.
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    const std::string& displayName() const { return display; }

    // The viewable window with this title, once it appears: a top-level
    // one, or one that a window manager has put in a frame.
    std::optional<XWindowId> findWindow(const std::string& title, std::chrono::milliseconds limit);

    // Waits until a window manager has taken a window in (it gives the
    // window a WM_STATE). False when that does not happen in time.
    bool waitUntilManaged(XWindowId window, std::chrono::milliseconds limit);

    // Returns once a window manager runs and has acted on every request
    // that reached the server before this call, such as a window's request
    // to fill the screen: the manager answers a request of the test's own,
    // which it takes after them. False when none answers in time.
    bool syncWithWindowManager(std::chrono::milliseconds limit);

    // Runs one xdotool command line, e.g. "keydown space", on this display.
    // False when xdotool failed.
    bool xdotool(const std::string& arguments) const;

    // Runs a whole xdotool script, one command a line, in one xdotool process.
    bool xdotoolScript(const std::string& script) const;

    // Counts from now on the key presses that the server sends to the
    // window, its own repeats of a held key included: the server delivers
    // them to this session as it does to the game.
    void countKeyPresses(XWindowId window);
    // The key presses sent to the window since counting began.
    int keyPressesCounted(XWindowId window);

    // What a window manager sends when the player closes the window: a
    // WM_DELETE_WINDOW client message. xdotool can only destroy a window.
    bool requestClose(XWindowId window);

    // The window's content now; empty when the window is gone.
    Screenshot screenshot(XWindowId window);

    // Captures every frame that the game (its process id) shows in the
    // window, until the pixel at a spot shows a colour; returns the last
    // capture before that one. Nothing when the colour does not come within
    // the limit or shows at once. No frame is missed however slow the test
    // is: the game is let through one frame at a time (see x_session.cpp).
    std::optional<Screenshot> lastFrameBefore(XWindowId window, pid_t game, SDL_Point spot,
                                              Rgb colour, std::chrono::milliseconds limit);

private:
    struct SharedImage;

    bool startServer(int number, const std::string& screen);
    bool connect(std::chrono::milliseconds limit);
    bool makeSharedImage(int width, int height, void* visual, int depth);
    bool captureWindow(XWindowId window);  // into the shared image
    void dropSharedImage();

    pid_t serverPid = -1;
    std::string display;
    void* connection = nullptr;  // the Xlib Display, kept out of this header
    std::unique_ptr<SharedImage> shared;
    int keyPresses = 0;  // counted since countKeyPresses
};
