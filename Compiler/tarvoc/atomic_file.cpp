#include "atomic_file.h"

#include <cerrno>
#include <chrono>
#include <random>

#include "platform.h"

AtomicFile::~AtomicFile() { discard(); }

void AtomicFile::discard() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  if (!tempPath_.empty()) std::remove(tempPath_.c_str());
  tempPath_.clear();
}

bool AtomicFile::create(const std::string& path, bool textMode) {
  discard();
  path_ = path;
  // Named after the target, so it lands in the same directory and the final
  // rename cannot cross file systems.
  std::mt19937_64 random(
      std::random_device{}() ^
      static_cast<unsigned long long>(
          std::chrono::steady_clock::now().time_since_epoch().count()));
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string tempPath =
        path + ".tmp" + std::to_string(random() % 100000000);
    file_ = platform::createNewFile(tempPath, textMode);
    if (file_ != nullptr) {
      tempPath_ = tempPath;
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

bool AtomicFile::commit() {
  if (file_ == nullptr) return false;
  bool ok = std::fflush(file_) == 0 && !std::ferror(file_);
  ok = std::fclose(file_) == 0 && ok;
  file_ = nullptr;
  ok = ok && platform::replaceFile(tempPath_, path_);
  if (ok) tempPath_.clear();
  discard();
  return ok;
}

bool writeFileAtomically(const std::string& path, const std::string& contents,
                         bool textMode) {
  AtomicFile file;
  if (!file.create(path, textMode)) return false;
  if (std::fwrite(contents.data(), 1, contents.size(), file.stream()) !=
      contents.size()) {
    return false;
  }
  return file.commit();
}
