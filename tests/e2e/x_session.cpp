#include "e2e/x_session.h"

#include "e2e/child_process.h"

#include <signal.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <vector>

// Xlib last: its macros (None, Status, Bool...) would clash with the rest.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

namespace {

// Display numbers this harness tries; the low ones are left to real desktops.
constexpr int firstDisplay = 20;
constexpr int displayCount = 200;
constexpr auto serverStartLimit = std::chrono::seconds(15);
constexpr auto pollInterval = std::chrono::milliseconds(10);

Display* xDisplay(void* connection)
{
    return static_cast<Display*>(connection);
}

// A test may ask about a window that the game has just destroyed; Xlib's
// default handler would end the test program for that.
int ignoreXError(Display*, XErrorEvent*)
{
    return 0;
}

bool pathExists(const std::string& path)
{
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

bool displayLooksFree(int number)
{
    const std::string n = std::to_string(number);
    return !pathExists("/tmp/.X" + n + "-lock") && !pathExists("/tmp/.X11-unix/X" + n);
}

// The pid written in a display's lock file, or -1.
pid_t lockOwner(int number)
{
    std::ifstream lock("/tmp/.X" + std::to_string(number) + "-lock");
    long pid = -1;
    lock >> pid;
    return lock ? static_cast<pid_t>(pid) : -1;
}

bool stillRunning(pid_t pid)
{
    return waitpid(pid, nullptr, WNOHANG) == 0;
}

void stopProcess(pid_t pid)
{
    kill(pid, SIGTERM);
    for (int i = 0; i < 300 && stillRunning(pid); ++i) {
        std::this_thread::sleep_for(pollInterval);
    }
    if (stillRunning(pid)) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

int maskShift(unsigned long mask)
{
    int shift = 0;
    while (mask != 0 && (mask & 1) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

}  // namespace

// The server copies the window into memory shared with the test: a
// screenshot then takes a fraction of a millisecond instead of the tens that
// a copy through the socket takes, so a test sees every frame of a flight.
struct XSession::SharedImage {
    XImage* image = nullptr;
    XShmSegmentInfo segment{};
};

XSession::XSession(const std::string& screen)
{
    XSetErrorHandler(ignoreXError);
    // Tests run side by side, each with its own server: starting from a
    // number that depends on the pid makes them collide less often.
    const int offset = static_cast<int>(getpid() % displayCount);
    for (int i = 0; i < displayCount; ++i) {
        const int number = firstDisplay + (offset + i) % displayCount;
        if (displayLooksFree(number) && startServer(number, screen)) {
            return;
        }
    }
    throw std::runtime_error("no X display could be started (is xvfb installed?)");
}

XSession::~XSession()
{
    dropSharedImage();
    if (connection) {
        XCloseDisplay(xDisplay(connection));
    }
    if (serverPid > 0) {
        stopProcess(serverPid);
    }
}

bool XSession::startServer(int number, const std::string& screen)
{
    const std::string name = ":" + std::to_string(number);
    ChildSetup server;
    server.arguments = {"Xvfb", name, "-screen", "0", screen, "-nolisten", "tcp", "-noreset"};
    for (char** entry = environ; *entry; ++entry) {
        server.environment.push_back(*entry);
    }
    server.orphanSignal = SIGTERM;  // lets it remove its lock file
    const pid_t pid = spawnChild(server);
    if (pid < 0) {
        return false;
    }
    serverPid = pid;
    display = name;
    // Another test may have claimed the same number a moment earlier: the
    // display is ours only if our server holds its lock.
    if (connect(serverStartLimit) && lockOwner(number) == serverPid) {
        return true;
    }
    if (connection) {
        XCloseDisplay(xDisplay(connection));
        connection = nullptr;
    }
    stopProcess(serverPid);
    serverPid = -1;
    return false;
}

bool XSession::connect(std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline && stillRunning(serverPid)) {
        if (Display* opened = XOpenDisplay(display.c_str())) {
            connection = opened;
            return true;
        }
        std::this_thread::sleep_for(pollInterval);
    }
    return false;
}

namespace {

bool isViewableWithTitle(Display* x, Window window, const std::string& title)
{
    char* name = nullptr;
    XWindowAttributes attributes;
    const bool found = XFetchName(x, window, &name) && name && title == name &&
                       XGetWindowAttributes(x, window, &attributes) &&
                       attributes.map_state == IsViewable;
    XFree(name);
    return found;
}

// The window among the children of `under`, or their children: a window
// manager puts each top-level window into a frame of its own.
std::optional<XWindowId> windowTitled(Display* x, Window under, const std::string& title, int depth)
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int childCount = 0;
    std::optional<XWindowId> found;
    if (!XQueryTree(x, under, &root, &parent, &children, &childCount)) {
        return found;
    }
    for (unsigned int i = 0; i < childCount && !found; ++i) {
        if (isViewableWithTitle(x, children[i], title)) {
            found = children[i];
        } else if (depth > 1) {
            found = windowTitled(x, children[i], title, depth - 1);
        }
    }
    XFree(children);
    return found;
}

bool hasProperty(Display* x, Window window, const char* name)
{
    const Atom property = XInternAtom(x, name, False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const bool read = XGetWindowProperty(x, window, property, 0, 1, False, AnyPropertyType, &type,
                                         &format, &items, &after, &data) == Success;
    XFree(data);
    return read && type != 0;
}

}  // namespace

bool XSession::syncWithWindowManager(std::chrono::milliseconds limit)
{
    // A manager tells a window that it has not taken in yet how large its
    // frame would be, when asked, from its event loop; it sets the answer
    // as a property. The request is sent again while there is no answer:
    // one sent before a manager started listening is lost.
    Display* x = xDisplay(connection);
    const Window root = DefaultRootWindow(x);
    const Window probe = XCreateSimpleWindow(x, root, 0, 0, 1, 1, 0, 0, 0);
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = probe;
    message.xclient.message_type = XInternAtom(x, "_NET_REQUEST_FRAME_EXTENTS", False);
    message.xclient.format = 32;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    bool answered = false;
    do {
        XSendEvent(x, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &message);
        XSync(x, False);
        std::this_thread::sleep_for(pollInterval);
        answered = hasProperty(x, probe, "_NET_FRAME_EXTENTS");
    } while (!answered && std::chrono::steady_clock::now() < deadline);
    XDestroyWindow(x, probe);
    XSync(x, False);
    return answered;
}

std::optional<XWindowId> XSession::findWindow(const std::string& title,
                                              std::chrono::milliseconds limit)
{
    // Deep enough for a frame within a frame, as some managers make.
    constexpr int searchDepth = 3;
    Display* x = xDisplay(connection);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    do {
        if (const auto found = windowTitled(x, DefaultRootWindow(x), title, searchDepth)) {
            return found;
        }
        std::this_thread::sleep_for(pollInterval);
    } while (std::chrono::steady_clock::now() < deadline);
    return std::nullopt;
}

bool XSession::waitUntilManaged(XWindowId window, std::chrono::milliseconds limit)
{
    Display* x = xDisplay(connection);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!hasProperty(x, window, "WM_STATE")) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(pollInterval);
    }
    return true;
}

bool XSession::xdotool(const std::string& arguments) const
{
    const std::string command = "DISPLAY=" + display + " xdotool " + arguments;
    return std::system(command.c_str()) == 0;
}

bool XSession::xdotoolScript(const std::string& script) const
{
    const std::string command = "DISPLAY=" + display + " xdotool -";
    FILE* pipe = popen(command.c_str(), "w");
    if (!pipe) {
        return false;
    }
    const bool written = std::fwrite(script.data(), 1, script.size(), pipe) == script.size();
    return pclose(pipe) == 0 && written;
}

void XSession::countKeyPresses(XWindowId window)
{
    Display* x = xDisplay(connection);
    XSelectInput(x, window, KeyPressMask);
    XSync(x, False);
    keyPresses = 0;
}

int XSession::keyPressesCounted(XWindowId window)
{
    Display* x = xDisplay(connection);
    XSync(x, False);
    XEvent pressed;
    while (XCheckWindowEvent(x, window, KeyPressMask, &pressed)) {
        ++keyPresses;
    }
    return keyPresses;
}

bool XSession::requestClose(XWindowId window)
{
    Display* x = xDisplay(connection);
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
    message.xclient.format = 32;
    message.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
    message.xclient.data.l[1] = CurrentTime;
    const bool sent = XSendEvent(x, window, False, NoEventMask, &message) != 0;
    XSync(x, False);
    return sent;
}

void XSession::dropSharedImage()
{
    if (!shared) {
        return;
    }
    XShmDetach(xDisplay(connection), &shared->segment);
    XSync(xDisplay(connection), False);
    XDestroyImage(shared->image);
    shmdt(shared->segment.shmaddr);
    shared.reset();
}

bool XSession::makeSharedImage(int width, int height, void* visual, int depth)
{
    Display* x = xDisplay(connection);
    if (!XShmQueryExtension(x)) {
        return false;
    }
    auto made = std::make_unique<SharedImage>();
    made->image = XShmCreateImage(x, static_cast<Visual*>(visual), static_cast<unsigned>(depth),
                                  ZPixmap, nullptr, &made->segment, static_cast<unsigned>(width),
                                  static_cast<unsigned>(height));
    if (!made->image) {
        return false;
    }
    made->segment.shmid = shmget(
        IPC_PRIVATE, static_cast<size_t>(made->image->bytes_per_line) * static_cast<size_t>(height),
        IPC_CREAT | 0600);
    if (made->segment.shmid < 0) {
        XDestroyImage(made->image);
        return false;
    }
    made->segment.shmaddr = static_cast<char*>(shmat(made->segment.shmid, nullptr, 0));
    made->image->data = made->segment.shmaddr;
    made->segment.readOnly = False;
    const bool attached = XShmAttach(x, &made->segment) != 0;
    XSync(x, False);
    // Marked for removal now, so that the segment goes with the last detach
    // even when the test is killed.
    shmctl(made->segment.shmid, IPC_RMID, nullptr);
    if (!attached) {
        XDestroyImage(made->image);
        shmdt(made->segment.shmaddr);
        return false;
    }
    shared = std::move(made);
    return true;
}

namespace {

Screenshot pixelsOf(XImage* image)
{
    Screenshot shot;
    shot.width = image->width;
    shot.height = image->height;
    shot.pixels.resize(static_cast<size_t>(shot.width) * static_cast<size_t>(shot.height));
    const int redShift = maskShift(image->red_mask);
    const int greenShift = maskShift(image->green_mask);
    const int blueShift = maskShift(image->blue_mask);
    Rgb* out = shot.pixels.data();
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            *out++ = Rgb{static_cast<Uint8>((pixel & image->red_mask) >> redShift),
                         static_cast<Uint8>((pixel & image->green_mask) >> greenShift),
                         static_cast<Uint8>((pixel & image->blue_mask) >> blueShift)};
        }
    }
    return shot;
}

}  // namespace

bool XSession::captureWindow(XWindowId window)
{
    Display* x = xDisplay(connection);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(x, window, &attributes)) {
        return false;
    }
    const bool sizeChanged = shared && (shared->image->width != attributes.width ||
                                        shared->image->height != attributes.height);
    if (sizeChanged) {
        dropSharedImage();
    }
    if (!shared && !makeSharedImage(attributes.width, attributes.height, attributes.visual,
                                    attributes.depth)) {
        return false;
    }
    return XShmGetImage(x, window, shared->image, 0, 0, AllPlanes) != 0;
}

Screenshot XSession::screenshot(XWindowId window)
{
    return captureWindow(window) ? pixelsOf(shared->image) : Screenshot{};
}

namespace {

// Blocks until the process has stopped; false when it has ended instead.
// The report is left for the process's owner to collect.
bool waitUntilStopped(pid_t pid)
{
    siginfo_t info{};
    return waitid(P_PID, static_cast<id_t>(pid), &info, WSTOPPED | WEXITED | WNOWAIT) == 0 &&
           info.si_code == CLD_STOPPED;
}

// Lets the server take at most one frame of the game while the test holds
// the server: the game is stopped while the server is let go. A frame is an
// image request followed by a round trip (SDL waits for the server before it
// draws the next one), so a stopped game has at most one frame waiting.
bool letOneFrameThrough(Display* x, pid_t game)
{
    if (kill(game, SIGSTOP) != 0 || !waitUntilStopped(game)) {
        return false;
    }
    XUngrabServer(x);
    XSync(x, False);
    XGrabServer(x);
    XSync(x, False);
    return kill(game, SIGCONT) == 0;
}

}  // namespace

std::optional<Screenshot> XSession::lastFrameBefore(XWindowId window, pid_t game, SDL_Point spot,
                                                    Rgb colour, std::chrono::milliseconds limit)
{
    // While the test holds the server, the game's frames wait in the server
    // unseen; the game runs on until its next frame waits there too. Between
    // two captures the server is let go once, for at most one frame, so
    // every frame is captured, however long a capture takes.
    Display* x = xDisplay(connection);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::vector<char> kept;
    std::optional<Screenshot> lastBefore;
    XGrabServer(x);
    XSync(x, False);
    while (std::chrono::steady_clock::now() < deadline && captureWindow(window)) {
        XImage* image = shared->image;
        const size_t bytes =
            static_cast<size_t>(image->bytes_per_line) * static_cast<size_t>(image->height);
        const unsigned long pixel = XGetPixel(image, spot.x, spot.y);
        const Rgb seen{
            static_cast<Uint8>((pixel & image->red_mask) >> maskShift(image->red_mask)),
            static_cast<Uint8>((pixel & image->green_mask) >> maskShift(image->green_mask)),
            static_cast<Uint8>((pixel & image->blue_mask) >> maskShift(image->blue_mask))};
        if (seen == colour) {
            if (!kept.empty()) {
                std::memcpy(image->data, kept.data(), bytes);
                lastBefore = pixelsOf(image);
            }
            break;
        }
        kept.assign(image->data, image->data + bytes);
        if (!letOneFrameThrough(x, game)) {
            break;
        }
    }
    XUngrabServer(x);
    XSync(x, False);
    return lastBefore;
}
