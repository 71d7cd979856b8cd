// The few file-system calls that the standard library cannot make portably.
// platform_posix.cpp and platform_windows.cpp implement them.
#ifndef TARVOC_PLATFORM_H_
#define TARVOC_PLATFORM_H_

#include <cstdio>
#include <string>

namespace platform {

// True when `path` names an existing directory.
bool isDirectory(const std::string& path);

// Creates the file `path` for writing, in text or binary mode, failing if
// anything (a file, a directory or a link) already has that name. Returns
// nullptr on failure, with errno set (EEXIST when the name is taken).
std::FILE* createNewFile(const std::string& path, bool textMode);

// Renames `from` to `to`, replacing a file at `to`. Returns false on failure,
// with both names left as they were.
bool replaceFile(const std::string& from, const std::string& to);

}  // namespace platform

#endif  // TARVOC_PLATFORM_H_
