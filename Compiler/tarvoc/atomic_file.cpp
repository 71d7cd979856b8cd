#include "atomic_file.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <random>

#include "platform.h"

namespace {

// Creates a fresh temporary file named after `path`, so it lands in the same
// directory and the final rename cannot cross file systems.
std::FILE* createTemporary(const std::string& path, bool textMode,
                           std::string* tempPath) {
  std::mt19937_64 random(
      std::random_device{}() ^
      static_cast<unsigned long long>(
          std::chrono::steady_clock::now().time_since_epoch().count()));
  for (int attempt = 0; attempt < 100; ++attempt) {
    *tempPath = path + ".tmp" + std::to_string(random() % 100000000);
    std::FILE* f = platform::createNewFile(*tempPath, textMode);
    if (f != nullptr || errno != EEXIST) return f;
  }
  return nullptr;
}

}  // namespace

bool writeFileAtomically(const std::string& path, const std::string& contents,
                         bool textMode) {
  std::string tempPath;
  std::FILE* f = createTemporary(path, textMode, &tempPath);
  if (f == nullptr) return false;
  bool ok = std::fwrite(contents.data(), 1, contents.size(), f) ==
            contents.size();
  ok = std::fflush(f) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  ok = ok && platform::replaceFile(tempPath, path);
  if (!ok) std::remove(tempPath.c_str());
  return ok;
}
