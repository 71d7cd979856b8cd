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
    platform::removeFile(tempPath_);
    platform::forgetTemporaryFile();
  }
  tempPath_.clear();
}

void AtomicFile::noteWriteError() {
  if (failure_.ok()) failure_ = Failure::system(errno != 0 ? errno : EIO, target_);
}

Failure AtomicFile::create(const std::string& path, bool textMode) {
  discard();
  failure_ = Failure();
  errno = 0;
  // Through symbolic links to the file they reach, so that the links stay.
  if (!platform::resolveLinks(path, &target_)) return Failure::system(errno != 0 ? errno : ELOOP, path);
  switch (platform::kindOf(target_)) {
    case platform::FileKind::kDevice:
      // Renamed over, a device such as /dev/null would become a plain file.
      file_ = std::fopen(target_.c_str(), textMode ? "w" : "wb");
      inPlace_ = file_ != nullptr;
      return inPlace_ ? Failure() : Failure::system(errno, target_);
    case platform::FileKind::kSocket:
      // What opening one would say.
      return Failure::system(ENXIO, target_);
    case platform::FileKind::kDirectory:
      return Failure::system(EISDIR, target_);
    case platform::FileKind::kRegular: {
      // Renaming would replace what writing would be refused, as copy and
      // cp refuse it.
      const Failure mayWrite = platform::mayWrite(target_);
      if (!mayWrite.ok()) return mayWrite;
      break;
    }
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
    std::string digits = std::to_string(random() % 100000000);
    tempPath_ = target_ + ".tmp" + std::string(8 - digits.size(), '0') + digits;
    file_ = platform::createTemporaryFile(tempPath_, textMode);
    if (file_ != nullptr) {
      // Before any byte is written, so the contents are never more open
      // than the file they replace.
      if (platform::copyPermissions(target_, file_)) return Failure();
      const int error = errno;
      discard();
      return Failure::system(error, target_);
    }
    tempPath_.clear();
    if (errno != EEXIST) return Failure::system(errno, target_);
  }
  return Failure::system(EEXIST, target_);
}

Failure AtomicFile::commit() {
  if (file_ == nullptr) return Failure::system(EBADF, target_);
  errno = 0;
  bool ok = std::fflush(file_) == 0 && !std::ferror(file_);
  if (!ok) noteWriteError();
  if (std::fclose(file_) != 0 && ok) {
    ok = false;
    noteWriteError();
  }
  file_ = nullptr;
  if (inPlace_) {
    inPlace_ = false;
    return ok ? Failure() : failure_;
  }
  if (ok && !platform::replaceFile(tempPath_, target_)) {
    ok = false;
    noteWriteError();
  }
  if (ok) {
    platform::forgetTemporaryFile();
    tempPath_.clear();
  }
  discard();
  return ok ? Failure() : failure_;
}
