// The parts of the platform layer that both systems share.
#include "platform.h"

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

}  // namespace platform
