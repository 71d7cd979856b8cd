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

namespace {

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
    const DWORD error = GetLastError();
    errno = error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ? EEXIST : EACCES;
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
  // std::rename refuses an existing target on Windows.
  return MoveFileExA(from.c_str(), to.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

void makeBinary(std::FILE* stream) { _setmode(_fileno(stream), _O_BINARY); }

}  // namespace platform
