// The few system calls that the standard library cannot make portably.
// platform_posix.cpp and platform_windows.cpp implement them.
#ifndef TARVOC_PLATFORM_H_
#define TARVOC_PLATFORM_H_

#include <array>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "failure.h"

namespace platform {

// What `path` names, links followed: nothing, a regular file, a directory,
// a device or FIFO (written into in place, as cp does), a socket, or a name
// that cannot be looked at.
enum class FileKind { kMissing, kRegular, kDirectory, kDevice, kSocket, kUnknown };
FileKind kindOf(const std::string& path);

// True when `a` and `b` both name one existing file, through links or other
// names (the same device and inode; on Windows the same volume and file
// index). False when either cannot be looked at.
bool sameFile(const std::string& a, const std::string& b);

// The file that writing to `path` reaches: `path` itself unless it is a
// symbolic link, else the end of its chain of links, which need not exist.
// Returns false for a loop, a chain too long to follow, or a name that
// cannot be looked at.
bool resolveLinks(const std::string& path, std::string* target);

// Sets up and ends the process's run: on POSIX a closed pipe becomes a
// failed write (EPIPE) instead of SIGPIPE; on Windows a console shows UTF-8
// from startRun() until endRun() puts its code page back.
void startRun();
void endRun();

// Opens `path` to read its bytes as they are, into *file. On failure
// *file is nullptr and the failure says why: the system's error (EISDIR for
// a directory, EBUSY for a file another program holds), or, on Windows,
// where only a disk file opens, a device (a console, NUL or a port).
Failure openToRead(const std::string& path, std::FILE** file);

// Reads the file `path` whole into *bytes, or its first `limit` bytes and
// one more, which tells a longer file; `more`, where given, is asked after
// each block (the bytes so far, and where the block starts in them), and
// reading stops where it says no. Fails as openToRead does, or as
// kCannotRead when reading fails part way.
Failure readFile(const std::string& path, std::string* bytes, std::size_t limit = static_cast<std::size_t>(-1),
                 const std::function<bool(std::string_view, std::size_t)>& more = nullptr);

// Removes the file `path`. False when it could not.
bool removeFile(const std::string& path);

// Sets *regular to whether `file` is open on a regular file (on Windows a
// disk file), which comes to an end, and not a FIFO or a device. Fails when
// that cannot be told.
Failure isRegularFile(std::FILE* file, bool* regular);

// No failure when the existing file `path` may be written by this process,
// as opening it for writing would decide (root may write a 0444 file), or
// when there is no such file. Else Windows' read-only attribute, or the
// system's error (EACCES).
Failure mayWrite(const std::string& path);

// Creates the file `path` for writing, in text or binary mode, failing if
// anything (a file, a directory or a link) already has that name. Returns
// nullptr on failure, with errno set (EEXIST when the name is taken).
//
// Until forgetTemporaryFile(), the file is removed if the process is
// interrupted (SIGINT, SIGTERM or SIGHUP; on Windows Ctrl-C,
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

// Renames `from` to `to`, replacing a file at `to` and keeping its hidden
// and system attributes on Windows. Returns false on failure, with errno
// set (EBUSY for a file in use) and both names left as they were. On
// Windows a target that another process has open or is replacing is
// retried for about two seconds.
bool replaceFile(const std::string& from, const std::string& to);

// Fills *table with the character that each byte stands for in the
// single-byte code page `name` (one of export_text's names, such as
// "windows-1252" or "koi8-r"), through the system's converter (iconv;
// MultiByteToWideChar on Windows); U+FFFD for a byte it leaves undefined.
// False when the system has no converter for it.
bool codePageTable(const char* name, std::array<char32_t, 256>* table);

// The system's ANSI code page as one of export_text's names, which Excel
// writes its "Text" exports in on Windows; nullptr elsewhere, and for one
// it has no name for.
const char* systemCodePage();

// Makes `stream` binary: on Windows no longer writes each LF as CR LF.
// Does nothing elsewhere, where streams are binary.
void makeBinary(std::FILE* stream);

// The line end of the platform's text files: LF, or CR LF on Windows. A
// constant, as the report counts it for every piece it holds.
// And the argument that asks a command for its usage where it is the
// custom: "/?" on Windows, where no file can have that name; none elsewhere.
#ifdef _WIN32
inline constexpr std::string_view kLineEnd = "\r\n";
inline constexpr std::string_view kUsageSwitch = "/?";
#else
inline constexpr std::string_view kLineEnd = "\n";
inline constexpr std::string_view kUsageSwitch = "";
#endif

// Where the file-name part of `path` starts: after its last '/', and on
// Windows also '\\' or a drive such as "C:"; 0 when it has no directory part.
std::size_t nameStart(std::string_view path);

// Where `program`'s manual is, as its --help ends: "The manual: man tarvoc",
// or on Windows its HTML page beside the program.
std::string manualHint(const char* program);

// For the platform files alone: the one temporary file's name, kept where an
// interruption's handler can read it. False when the name is too long to
// keep; temporaryFileToRemove() is nullptr when there is none.
namespace detail {
bool rememberTemporaryFile(const std::string& path);
const char* temporaryFileToRemove();
#ifdef _WIN32
// `path` for the wide calls, which alone reach past MAX_PATH: converted from
// the code page that the C library's own calls read names in (UTF-8 where
// the manifest applies), and, where its full path nears the limit, made
// absolute with the prefix that lifts it (\\?\, or \\?\UNC\ for a share).
// Other names keep their meaning as typed (NUL, CON, forward slashes), and
// so does a name that cannot be made absolute.
std::wstring widePath(const std::string& path);
#endif
}  // namespace detail

}  // namespace platform

#endif  // TARVOC_PLATFORM_H_
