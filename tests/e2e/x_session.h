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
    // Starts Xvfb on the first free display it can claim and waits until it
    // accepts connections. Throws std::runtime_error when none will start.
    XSession();
    // Stops the server by its process id.
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    const std::string& displayName() const { return display; }

    // The viewable top-level window with this title, once it appears.
    std::optional<XWindowId> findWindow(const std::string& title, std::chrono::milliseconds limit);

    // Runs one xdotool command line, e.g. "keydown space", on this display.
    // False when xdotool failed.
    bool xdotool(const std::string& arguments) const;

    // Runs a whole xdotool script, one command a line, in one xdotool process.
    bool xdotoolScript(const std::string& script) const;

    // What a window manager sends when the player closes the window: a
    // WM_DELETE_WINDOW client message. xdotool can only destroy a window.
    bool requestClose(XWindowId window);

    // The window's content now; empty when the window is gone.
    Screenshot screenshot(XWindowId window);

    // Captures the window over and over, as fast as the server copies it,
    // until the pixel at a spot shows a colour; returns the last capture
    // before that one. Nothing when the colour does not come within the
    // limit or shows at once. A frame shown for a few milliseconds is caught.
    std::optional<Screenshot> lastFrameBefore(XWindowId window, SDL_Point spot, Rgb colour,
                                              std::chrono::milliseconds limit);

private:
    struct SharedImage;

    bool startServer(int number);
    bool connect(std::chrono::milliseconds limit);
    bool makeSharedImage(int width, int height, void* visual, int depth);
    bool captureWindow(XWindowId window);  // into the shared image
    void dropSharedImage();

    pid_t serverPid = -1;
    std::string display;
    void* connection = nullptr;  // the Xlib Display, kept out of this header
    std::unique_ptr<SharedImage> shared;
};
