#include "atomic_file.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <random>

#include "platform.h"

AtomicFile::~AtomicFile() { discard(); }

void AtomicFile::discard() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  inPlace_ = false;
  if (!tempPath_.empty()) {
    std::remove(tempPath_.c_str());
    platform::forgetTemporaryFile();
  }
  tempPath_.clear();
}

bool AtomicFile::create(const std::string& path, bool textMode) {
  discard();
  // Through symbolic links to the file they reach, so that the links stay.
  if (!platform::resolveLinks(path, &target_)) return false;
  switch (platform::kindOf(target_)) {
    case platform::FileKind::kDevice:
      // Renamed over, a device such as /dev/null would become a plain file.
      file_ = std::fopen(target_.c_str(), textMode ? "w" : "wb");
      inPlace_ = file_ != nullptr;
      return inPlace_;
    case platform::FileKind::kSocket:
      return false;
    default:
      break;
  }
  // Named after the target, so it lands in the same directory and the final
  // rename cannot cross file systems. The clock and an address make the
  // seed: std::random_device may throw, and a taken name is only retried.
  const int local = 0;
  std::mt19937_64 random(
      static_cast<unsigned long long>(
          std::chrono::steady_clock::now().time_since_epoch().count()) ^
      static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(&local)));
  for (int attempt = 0; attempt < 100; ++attempt) {
    // Named before the file exists: should naming it run out of memory,
    // there is no file left without a name to remove it by.
    tempPath_ = target_ + ".tmp" + std::to_string(random() % 100000000);
    file_ = platform::createTemporaryFile(tempPath_, textMode);
    if (file_ != nullptr) {
      // Before any byte is written, so the contents are never more open
      // than the file they replace.
      if (platform::copyPermissions(target_, file_)) return true;
      discard();
      return false;
    }
    tempPath_.clear();
    if (errno != EEXIST) return false;
  }
  return false;
}

bool AtomicFile::commit() {
  if (file_ == nullptr) return false;
  bool ok = std::fflush(file_) == 0 && !std::ferror(file_);
  ok = std::fclose(file_) == 0 && ok;
  file_ = nullptr;
  if (inPlace_) {
    inPlace_ = false;
    return ok;
  }
  ok = ok && platform::replaceFile(tempPath_, target_);
  if (ok) {
    platform::forgetTemporaryFile();
    tempPath_.clear();
  }
  discard();
  return ok;
}
