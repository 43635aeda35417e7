// The saved files on disk: reading a small file without trusting it, and
// replacing one so that a crash or a full disk never leaves half a file.
// All file access of the saved files goes through here, so that a build
// without a plain file system changes this file alone. The one program-wide
// variable here is the tests' hook before a rename (setBeforeRenameHook).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

enum class FileState {
    read,        // text holds the whole file
    missing,     // no such file: normal before the first save
    directory,   // a directory stands in the file's place
    tooLarge,    // longer than the limit; text is left empty
    special,     // a pipe, a device or a socket
    unreadable,  // cannot be opened or read, or is no regular file; see error
};

struct FileRead {
    FileState state = FileState::missing;
    std::string text;
    int error = 0;  // errno of the failed step, when unreadable
};

// Reads a file of at most `limit` bytes; never reads more than limit + 1.
FileRead readSmallFile(const std::string& path, std::size_t limit);

// Makes a folder and its missing parents, each private to the user (0700, as
// the XDG rules ask). 0 when the folder is there, else the errno.
int makeFolder(const std::string& folder);

// Puts `text` in place of the file at `path`, all or nothing: writes a
// temporary file in the same folder, flushes it to disk, renames it over the
// old one and flushes the folder. 0 on success, else the errno of the failed
// step, and the old file is untouched.
int replaceFile(const std::string& path, std::string_view text);

// The names of the entries of a folder, without "." and ".."; empty when it
// cannot be read.
std::vector<std::string> namesInFolder(const std::string& folder);

// Removes a file; 0 or the errno.
int removeFile(const std::string& path);

// An exclusive lock on the folder's ".lock" file, held while the object
// lives; copies of the game that save into the folder take turns.
class FolderLock {
public:
    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool held() const { return descriptor >= 0; }
    int error() const { return failure; }  // errno when not held

private:
    int descriptor = -1;
    int failure = 0;
};

// Runs after every saved file has been renamed into place. Does nothing on
// the desktop; a build that keeps its files in other storage syncs it here.
void afterSavedFileWritten();

// Tests only: a function that runs in replaceFile after the temporary file is
// written and flushed, just before the rename; nullptr for none.
void setBeforeRenameHook(void (*hook)());
