// The parts of the platform layer that both systems share.
#include "platform.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace platform {

namespace {

// The temporary file to remove on interruption. A POSIX signal handler may
// only make async-signal-safe calls, so the name is copied here beforehand.
char gTemporaryName[8192];
std::atomic<bool> gTemporaryNameSet{false};

}  // namespace

namespace detail {

bool rememberTemporaryFile(const std::string& path) {
  if (path.size() >= sizeof gTemporaryName) return false;
  std::memcpy(gTemporaryName, path.c_str(), path.size() + 1);
  gTemporaryNameSet.store(true);
  return true;
}

const char* temporaryFileToRemove() { return gTemporaryNameSet.load() ? gTemporaryName : nullptr; }

}  // namespace detail

void forgetTemporaryFile() { gTemporaryNameSet.store(false); }

Failure readFile(const std::string& path, std::string* bytes, std::size_t limit,
                 const std::function<bool(std::string_view, std::size_t)>& more) {
  std::FILE* file = nullptr;
  const Failure opened = openToRead(path, &file);
  if (!opened.ok()) return opened;
  // Grown as it fills: a pipe's size is unknown until it ends.
  constexpr std::size_t kBlock = 1 << 16;
  bytes->clear();
  while (bytes->size() <= limit) {
    const std::size_t start = bytes->size();
    // Up to one byte past the limit, which no size overflows.
    const std::size_t want = std::min(kBlock, limit - start) + (limit - start < kBlock);
    bytes->resize(start + want);
    const std::size_t got = std::fread(&(*bytes)[start], 1, want, file);
    bytes->resize(start + got);
    if (got < want || (more && !more(*bytes, start))) break;
  }
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  return failed ? Failure::of(Failure::Cause::kCannotRead, path) : Failure();
}

}  // namespace platform
