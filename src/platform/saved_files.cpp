#include "platform/saved_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include "platform/web_platform.h"
#endif

#include <algorithm>
#include <cerrno>
#include <vector>

namespace {

void (*beforeRenameHook)() = nullptr;

// A file descriptor closed when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int opened) : fd(opened) {}
    ~Descriptor()
    {
        if (fd >= 0) {
            close(fd);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd; }
    // Closes now and tells whether that worked: a failed close can be the
    // first sign of a lost write.
    bool closeNow()
    {
        const int result = close(fd);
        fd = -1;
        return result == 0;
    }

private:
    int fd;
};

std::string parentOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path)
{
    return path.substr(path.rfind('/') + 1);
}

bool writeAll(int fd, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t written = write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Reads until the end or until `wanted` bytes are in; false on a read error.
bool readUpTo(int fd, std::size_t wanted, std::string& text)
{
    // In pieces, so that a small file costs a small buffer whatever the
    // limit (a replay's limit is megabytes, a replay a few hundred bytes).
    char piece[4096];
    text.clear();
    while (text.size() < wanted) {
        const std::size_t asked = std::min(sizeof piece, wanted - text.size());
        const ssize_t count = read(fd, piece, asked);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return false;
        }
        if (count == 0) {
            break;
        }
        text.append(piece, static_cast<std::size_t>(count));
    }
    return true;
}

FileRead unreadable(int error)
{
    FileRead result;
    result.state = FileState::unreadable;
    result.error = error;
    return result;
}

// Writes and flushes the temporary file; 0 or the errno.
int writeTemporary(int fd, std::string_view text)
{
    if (!writeAll(fd, text) || fsync(fd) != 0) {
        return errno;
    }
    return 0;
}

// The rename is on disk only once the folder is; a failure here leaves the
// new file in place all the same, so it is not reported.
void flushFolder(const std::string& folder)
{
    Descriptor fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0) {
        fsync(fd.get());
    }
}

}  // namespace

FileRead readSmallFile(const std::string& path, std::size_t limit)
{
    // Not blocking: a pipe in the file's place must not hang the game.
    Descriptor fd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) {
        return errno == ENOENT ? FileRead{} : unreadable(errno);
    }
    struct stat info {};
    if (fstat(fd.get(), &info) != 0) {
        return unreadable(errno);
    }
    FileRead result;
    if (S_ISDIR(info.st_mode)) {
        result.state = FileState::directory;
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.state = FileState::special;
        return result;
    }
    if (!readUpTo(fd.get(), limit + 1, result.text)) {
        return unreadable(errno);
    }
    result.state = FileState::read;
    if (result.text.size() > limit) {
        result.state = FileState::tooLarge;
        result.text.clear();
    }
    return result;
}

int makeFolder(const std::string& folder)
{
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            return errno;
        }
        if (slash == std::string::npos) {
            break;
        }
    }
    struct stat info {};
    if (stat(folder.c_str(), &info) != 0) {
        return errno;
    }
    return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
}

int replaceFile(const std::string& path, std::string_view text)
{
    const std::string folder = parentOf(path);
    std::string temporary = folder + "/." + nameOf(path) + ".XXXXXX";
    Descriptor fd(mkstemp(temporary.data()));
    if (fd.get() < 0) {
        return errno;
    }
    int error = writeTemporary(fd.get(), text);
    if (error == 0 && !fd.closeNow()) {
        error = errno;
    }
    if (error == 0 && beforeRenameHook) {
        beforeRenameHook();
    }
    if (error == 0 && rename(temporary.c_str(), path.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        unlink(temporary.c_str());
        return error;
    }
    flushFolder(folder);
    afterSavedFileWritten();
    return 0;
}

std::vector<std::string> namesInFolder(const std::string& folder)
{
    std::vector<std::string> names;
    DIR* entries = opendir(folder.c_str());
    if (!entries) {
        return names;
    }
    while (const dirent* entry = readdir(entries)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") {
            names.push_back(name);
        }
    }
    closedir(entries);
    return names;
}

int removeFile(const std::string& path)
{
    if (unlink(path.c_str()) != 0) {
        return errno;
    }
    afterSavedFileWritten();
    return 0;
}

FolderLock::FolderLock(const std::string& folder)
{
    const std::string path = folder + "/.lock";
    descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        failure = errno;
        return;
    }
    int result = 0;
    do {
        result = flock(descriptor, LOCK_EX);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        failure = errno;
        close(descriptor);
        descriptor = -1;
    }
}

FolderLock::~FolderLock()
{
    if (descriptor >= 0) {
        close(descriptor);  // releases the lock
    }
}

void afterSavedFileWritten()
{
#ifdef __EMSCRIPTEN__
    // The browser keeps the files only once they are written through.
    web::syncSavedFiles();
#endif
}

void setBeforeRenameHook(void (*hook)())
{
    beforeRenameHook = hook;
}
