#include "platform.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace platform {

bool isDirectory(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES &&
         (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

FileKind kindOf(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? FileKind::kMissing
                                                                          : FileKind::kUnknown;
  }
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? FileKind::kDirectory : FileKind::kRegular;
}

bool isPlainFile(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES &&
         (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE)) == 0;
}

namespace {

// The console's output code page before the run, 0 when there is none.
UINT gConsoleCodePage = 0;

bool isConsole(DWORD which) {
  DWORD mode;
  return GetConsoleMode(GetStdHandle(which), &mode) != 0;
}

}  // namespace

void startRun() {
  // The report is UTF-8 bytes; a console shows them in its own code page.
  if (!isConsole(STD_OUTPUT_HANDLE) && !isConsole(STD_ERROR_HANDLE)) return;
  gConsoleCodePage = GetConsoleOutputCP();
  if (gConsoleCodePage == CP_UTF8 || !SetConsoleOutputCP(CP_UTF8)) gConsoleCodePage = 0;
}

void endRun() {
  if (gConsoleCodePage != 0) SetConsoleOutputCP(gConsoleCodePage);
  gConsoleCodePage = 0;
}

bool readsToAnEnd(std::FILE* file) {
  const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
  return GetFileType(handle) == FILE_TYPE_DISK;
}

std::size_t sizeOf(std::FILE* file) {
  LARGE_INTEGER size;
  const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
  if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileSizeEx(handle, &size) || size.QuadPart < 0) return 0;
  return static_cast<std::size_t>(size.QuadPart);
}

bool mayWrite(const std::string& path, int* error) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_READONLY) == 0) return true;
  *error = kReadOnlyFile;
  return false;
}

namespace {

// errno's value for a failure that GetLastError() gives as `error`.
int errnoOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
      return ENOENT;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return EBUSY;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_WRITE_PROTECT:
      return EROFS;
    case ERROR_ACCESS_DENIED:
      return EACCES;
    default:
      return EIO;
  }
}

// The volume and index that tell a file apart from every other, through
// any name or link that reaches it.
bool fileIdentity(const std::string& path, BY_HANDLE_FILE_INFORMATION* info) {
  // No access asked: looking needs none, and a directory opens only with
  // backup semantics.
  const HANDLE handle =
      CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  const bool known = GetFileInformationByHandle(handle, info) != 0;
  CloseHandle(handle);
  return known;
}

}  // namespace

bool sameFile(const std::string& a, const std::string& b) {
  BY_HANDLE_FILE_INFORMATION x;
  BY_HANDLE_FILE_INFORMATION y;
  return fileIdentity(a, &x) && fileIdentity(b, &y) &&
         x.dwVolumeSerialNumber == y.dwVolumeSerialNumber &&
         x.nFileIndexHigh == y.nFileIndexHigh && x.nFileIndexLow == y.nFileIndexLow;
}

// Links are not followed here: a replaced link becomes a plain file.
bool resolveLinks(const std::string& path, std::string* target) {
  *target = path;
  return true;
}

namespace {

// The temporary file to remove on interruption, for the handler thread.
char gTemporaryName[8192];
std::atomic<bool> gTemporaryNameSet{false};
std::atomic<bool> gHandlerInstalled{false};

BOOL WINAPI removeTemporary(DWORD event) {
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT ||
      event == CTRL_CLOSE_EVENT) {
    // The file is open with FILE_SHARE_DELETE, so it goes when the process
    // ends and closes it.
    if (gTemporaryNameSet.load()) DeleteFileA(gTemporaryName);
  }
  return FALSE;  // the default handler then ends the process as usual
}

}  // namespace

std::FILE* createTemporaryFile(const std::string& path, bool textMode) {
  if (path.size() >= sizeof gTemporaryName) {
    errno = ENAMETOOLONG;
    return nullptr;
  }
  if (!gHandlerInstalled.exchange(true)) SetConsoleCtrlHandler(removeTemporary, TRUE);
  const HANDLE handle = CreateFileA(
      path.c_str(), GENERIC_WRITE,
      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    errno = errnoOf(GetLastError());
    return nullptr;
  }
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle),
                                 textMode ? _O_TEXT : _O_BINARY);
  if (fd < 0) {
    CloseHandle(handle);
    DeleteFileA(path.c_str());
    return nullptr;
  }
  std::FILE* f = _fdopen(fd, textMode ? "wt" : "wb");
  if (f == nullptr) {
    _close(fd);
    DeleteFileA(path.c_str());
    return nullptr;
  }
  std::memcpy(gTemporaryName, path.c_str(), path.size() + 1);
  gTemporaryNameSet.store(true);
  return f;
}

void forgetTemporaryFile() { gTemporaryNameSet.store(false); }

// Windows files have no permission bits to keep.
bool copyPermissions(const std::string&, std::FILE*) { return true; }

bool replaceFile(const std::string& from, const std::string& to) {
  // The new file comes with attributes of its own: the hidden and system
  // ones of the file it replaces go on it first, and move with it.
  constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  const DWORD attributes = GetFileAttributesA(to.c_str());
  const DWORD kept = attributes == INVALID_FILE_ATTRIBUTES ? 0 : attributes & kKept;
  const DWORD own = GetFileAttributesA(from.c_str());
  if (kept != 0 && own != INVALID_FILE_ATTRIBUTES) SetFileAttributesA(from.c_str(), own | kept);
  // Another process that has the target open, or is replacing it too (a
  // parallel build step), holds it only for a moment.
  const DWORD start = GetTickCount();
  bool moved;
  DWORD error;
  for (;;) {
    moved = MoveFileExA(from.c_str(), to.c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    error = moved ? ERROR_SUCCESS : GetLastError();
    const bool busy = error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
                      error == ERROR_ACCESS_DENIED;
    if (moved || !busy || GetTickCount() - start >= 2000) break;
    Sleep(20);
  }
  // Access to a file of this directory, which took the temporary file, is
  // denied only while another program holds it.
  if (!moved) errno = error == ERROR_ACCESS_DENIED ? EBUSY : errnoOf(error);
  return moved;
}

void makeBinary(std::FILE* stream) { _setmode(_fileno(stream), _O_BINARY); }

}  // namespace platform
