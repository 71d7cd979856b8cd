#include "platform.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

namespace platform {

namespace detail {

std::wstring widePath(const std::string& path) {
  std::wstring wide;
  const int size = MultiByteToWideChar(CP_ACP, 0, path.data(), static_cast<int>(path.size()), nullptr, 0);
  if (size > 0) {
    wide.resize(static_cast<std::size_t>(size));
    MultiByteToWideChar(CP_ACP, 0, path.data(), static_cast<int>(path.size()), &wide[0], size);
  }
  if (wide.compare(0, 4, L"\\\\?\\") == 0 || wide.compare(0, 4, L"\\\\.\\") == 0) return wide;
  // A short name in a deep folder passes the limit too: its full path
  // decides.
  const DWORD full = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (full == 0) return wide;
  std::wstring absolute(full, L'\0');
  const DWORD written = GetFullPathNameW(wide.c_str(), full, &absolute[0], nullptr);
  if (written == 0 || written >= full) return wide;
  absolute.resize(written);
  // Room for the temporary name's suffix below the limit.
  constexpr std::size_t kLong = MAX_PATH - 20;
  if (absolute.size() < kLong || absolute.compare(0, 4, L"\\\\.\\") == 0) return wide;
  if (absolute.compare(0, 2, L"\\\\") == 0) return L"\\\\?\\UNC\\" + absolute.substr(2);
  return L"\\\\?\\" + absolute;
}

}  // namespace detail

namespace {

using detail::widePath;

DWORD attributesOf(const std::string& path) { return GetFileAttributesW(widePath(path).c_str()); }

// True when `path` names a device: one that every folder holds (CON, NUL,
// COM1, ...), whose full name is \\.\NAME, or any name in the device space
// \\.\, such as a named pipe (\\.\pipe\NAME). Such a name need not open at
// all (CON does not without a console), and looking at a pipe's attributes
// would take up its one instance.
bool isDevice(const std::wstring& path) {
  if (path.compare(0, 4, L"\\\\.\\") == 0) return true;
  wchar_t full[16];
  const DWORD size = GetFullPathNameW(path.c_str(), 16, full, nullptr);
  return size > 4 && size < 16 && std::wstring(full, 4) == L"\\\\.\\";
}

}  // namespace

FileKind kindOf(const std::string& path) {
  const DWORD attributes = attributesOf(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? FileKind::kMissing
                                                                          : FileKind::kUnknown;
  }
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? FileKind::kDirectory : FileKind::kRegular;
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

Failure isRegularFile(std::FILE* file, bool* regular) {
  *regular = GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)))) == FILE_TYPE_DISK;
  return Failure();
}

Failure mayWrite(const std::string& path) {
  const DWORD attributes = attributesOf(path);
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_READONLY) == 0) return Failure();
  return Failure::of(Failure::Cause::kReadOnlyFile, path);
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
      CreateFileW(widePath(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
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

Failure openToRead(const std::string& path, std::FILE** file) {
  *file = nullptr;
  const std::wstring wide = widePath(path);
  if (isDevice(wide)) return Failure::of(Failure::Cause::kIsDevice, path);
  if (kindOf(path) == FileKind::kDirectory) return Failure::system(EISDIR, path);
  // Shared as an editor shares it: another program may have the list open.
  const HANDLE handle = CreateFileW(wide.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error == ERROR_PIPE_BUSY) return Failure::of(Failure::Cause::kIsDevice, path);
    return Failure::system(errnoOf(error), path);
  }
  // A console, NUL, a port or a pipe would wait for input, or never end.
  if (GetFileType(handle) != FILE_TYPE_DISK) {
    CloseHandle(handle);
    return Failure::of(Failure::Cause::kIsDevice, path);
  }
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
  if (fd < 0) {
    CloseHandle(handle);
    return Failure::system(EMFILE, path);
  }
  *file = _fdopen(fd, "rb");
  if (*file == nullptr) {
    const int error = errno;
    _close(fd);
    return Failure::system(error, path);
  }
  return Failure();
}

bool removeFile(const std::string& path) { return DeleteFileW(widePath(path).c_str()) != 0; }

// Links are not followed here: a replaced link becomes a plain file.
bool resolveLinks(const std::string& path, std::string* target) {
  *target = path;
  return true;
}

namespace {

std::atomic<bool> gHandlerInstalled{false};

BOOL WINAPI removeTemporary(DWORD event) {
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT ||
      event == CTRL_CLOSE_EVENT) {
    // The file is open with FILE_SHARE_DELETE, so it goes when the process
    // ends and closes it.
    if (const char* name = detail::temporaryFileToRemove()) DeleteFileW(widePath(name).c_str());
  }
  return FALSE;  // the default handler then ends the process as usual
}

}  // namespace

std::FILE* createTemporaryFile(const std::string& path, bool textMode) {
  const std::wstring wide = widePath(path);
  if (!gHandlerInstalled.exchange(true)) SetConsoleCtrlHandler(removeTemporary, TRUE);
  const HANDLE handle = CreateFileW(
      wide.c_str(), GENERIC_WRITE,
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
    DeleteFileW(wide.c_str());
    return nullptr;
  }
  std::FILE* f = _fdopen(fd, textMode ? "wt" : "wb");
  if (f == nullptr) {
    _close(fd);
    DeleteFileW(wide.c_str());
    return nullptr;
  }
  if (!detail::rememberTemporaryFile(path)) {
    std::fclose(f);
    DeleteFileW(wide.c_str());
    errno = ENAMETOOLONG;
    return nullptr;
  }
  return f;
}

// Windows files have no permission bits to keep.
bool copyPermissions(const std::string&, std::FILE*) { return true; }

bool replaceFile(const std::string& from, const std::string& to) {
  // The new file comes with attributes of its own: the hidden and system
  // ones of the file it replaces go on it first, and move with it.
  constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  const std::wstring wideFrom = widePath(from);
  const std::wstring wideTo = widePath(to);
  const DWORD attributes = GetFileAttributesW(wideTo.c_str());
  const DWORD kept = attributes == INVALID_FILE_ATTRIBUTES ? 0 : attributes & kKept;
  const DWORD own = GetFileAttributesW(wideFrom.c_str());
  if (kept != 0 && own != INVALID_FILE_ATTRIBUTES) SetFileAttributesW(wideFrom.c_str(), own | kept);
  // Another process that has the target open, or is replacing it too (a
  // parallel build step), holds it only for a moment.
  const DWORD start = GetTickCount();
  bool moved;
  DWORD error;
  for (;;) {
    moved = MoveFileExW(wideFrom.c_str(), wideTo.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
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

bool codePageTable(const char* name, std::array<char32_t, 256>* table) {
  static const struct {
    const char* name;
    UINT codePage;
  } kPages[] = {{"windows-1250", 1250}, {"windows-1251", 1251}, {"windows-1252", 1252}, {"windows-1253", 1253},
                {"windows-1254", 1254}, {"windows-1255", 1255}, {"windows-1256", 1256}, {"windows-1257", 1257},
                {"windows-1258", 1258}, {"iso-8859-1", 28591},  {"iso-8859-2", 28592},  {"iso-8859-3", 28593},
                {"iso-8859-4", 28594},  {"iso-8859-5", 28595},  {"iso-8859-6", 28596},  {"iso-8859-7", 28597},
                {"iso-8859-8", 28598},  {"iso-8859-9", 28599},  {"iso-8859-11", 874},
                {"iso-8859-13", 28603}, {"iso-8859-15", 28605},
                {"koi8-r", 20866},      {"koi8-u", 21866},      {"cp437", 437},         {"cp850", 850},
                {"cp866", 866},         {"mac-roman", 10000}};
  UINT codePage = 0;
  for (const auto& page : kPages) {
    if (std::strcmp(page.name, name) == 0) codePage = page.codePage;
  }
  if (codePage == 0 || !IsValidCodePage(codePage)) return false;
  for (unsigned byte = 0; byte < 256; ++byte) {
    const char in = static_cast<char>(byte);
    wchar_t out[2];
    const int n = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, &in, 1, out, 2);
    (*table)[byte] = n == 1 ? static_cast<char32_t>(out[0]) : U'\xfffd';
  }
  // ISO-8859-11 is Windows' Thai code page without its letters in the C1
  // range. Windows has no ISO-8859-10, -14 or -16.
  if (codePage == 874) {
    for (unsigned byte = 0x80; byte < 0xa0; ++byte) (*table)[byte] = U'\xfffd';
  }
  return true;
}

void makeBinary(std::FILE* stream) { _setmode(_fileno(stream), _O_BINARY); }

const char* systemCodePage() {
  static const struct {
    UINT codePage;
    const char* name;
  } kPages[] = {{1250, "windows-1250"}, {1251, "windows-1251"}, {1252, "windows-1252"}, {1253, "windows-1253"},
                {1254, "windows-1254"}, {1255, "windows-1255"}, {1256, "windows-1256"}, {1257, "windows-1257"},
                {1258, "windows-1258"}, {874, "iso-8859-11"}};
  const UINT acp = GetACP();
  for (const auto& page : kPages) {
    if (page.codePage == acp) return page.name;
  }
  return nullptr;
}

std::size_t nameStart(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  if (slash != std::string_view::npos) return slash + 1;
  return path.size() >= 2 && path[1] == ':' ? 2 : 0;
}

std::string manualHint(const char* program) {
  return std::string("The manual: ") + program + ".html, beside the program.";
}

}  // namespace platform
