#include "platform.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

namespace platform {

bool isDirectory(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES &&
         (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::FILE* createNewFile(const std::string& path, bool textMode) {
  const int fd = _open(path.c_str(),
                       _O_WRONLY | _O_CREAT | _O_EXCL |
                           (textMode ? _O_TEXT : _O_BINARY),
                       _S_IREAD | _S_IWRITE);
  if (fd < 0) return nullptr;
  std::FILE* f = _fdopen(fd, textMode ? "wt" : "wb");
  if (f == nullptr) _close(fd);
  return f;
}

bool replaceFile(const std::string& from, const std::string& to) {
  // std::rename refuses an existing target on Windows.
  return MoveFileExA(from.c_str(), to.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

// Large pages need a privilege that ordinary accounts lack.
void preferLargePages(void*, std::size_t) {}

}  // namespace platform
