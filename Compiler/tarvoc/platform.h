// The few system calls that the standard library cannot make portably.
// platform_posix.cpp and platform_windows.cpp implement them.
#ifndef TARVOC_PLATFORM_H_
#define TARVOC_PLATFORM_H_

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>

namespace platform {

// True when `path` names an existing directory.
bool isDirectory(const std::string& path);

// The file that writing to `path` reaches: `path` itself unless it is a
// symbolic link, else the end of its chain of links, which need not exist.
// Returns false for a loop, a chain too long to follow, or a name that
// cannot be looked at.
bool resolveLinks(const std::string& path, std::string* target);

// Creates the file `path` for writing, in text or binary mode, failing if
// anything (a file, a directory or a link) already has that name. Returns
// nullptr on failure, with errno set (EEXIST when the name is taken).
//
// Until forgetTemporaryFile(), the file is removed if the process is
// interrupted (SIGINT, SIGTERM, SIGHUP or SIGPIPE; on Windows Ctrl-C,
// Ctrl-Break or a closed console), which then ends as the interruption would
// have ended it.
// One such file at a time.
std::FILE* createTemporaryFile(const std::string& path, bool textMode);

// Ends the cleanup of createTemporaryFile, once the file is renamed or
// removed.
void forgetTemporaryFile();

// Gives the open `file` the permission bits of the file `existing`, if that
// exists. Returns false when they could not be read or set.
bool copyPermissions(const std::string& existing, std::FILE* file);

// Renames `from` to `to`, replacing a file at `to`. Returns false on failure,
// with both names left as they were.
bool replaceFile(const std::string& from, const std::string& to);

// Asks the system to start writing what has been written to `file` so far
// out to its disk, and returns without waiting for it. ext4 writes a file
// out in the rename that makes it replace another; begun early, that work
// runs alongside the writing. Does nothing where there is no such request.
void startWriteOut(std::FILE* file);

// Asks the system to back the untouched memory [p, p + bytes) with large
// pages where it can: filling a big buffer then costs a page fault per 2 MB
// instead of per 4 KB, which on a large list is a good part of the run. Does
// nothing where the system has no such pages, or for a small buffer.
void preferLargePages(void* p, std::size_t bytes);

// Runs job(0) to job(count - 1) at the same time, job(0) on this thread, and
// returns when all have returned. When no thread is free for them (none can
// start, or, where the same threads serve every call, the call comes from
// one of another call's jobs), runs them here, in order. Up to eight jobs get
// a thread each. Those threads take no interruption: it stays with this one,
// whose handling knows the temporary file.
void runAll(std::size_t count, const std::function<void(std::size_t)>& job);

// Runs `first` on a second thread and `second` on this one, as runAll does.
inline void runBoth(const std::function<void()>& first, const std::function<void()>& second) {
  runAll(2, [&](std::size_t k) { k == 0 ? second() : first(); });
}

}  // namespace platform

#endif  // TARVOC_PLATFORM_H_
