#include "platform.h"

#include <fcntl.h>
#include <iconv.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace platform {

FileKind kindOf(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return errno == ENOENT ? FileKind::kMissing : FileKind::kUnknown;
  if (S_ISREG(st.st_mode)) return FileKind::kRegular;
  if (S_ISDIR(st.st_mode)) return FileKind::kDirectory;
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) || S_ISFIFO(st.st_mode)) return FileKind::kDevice;
  if (S_ISSOCK(st.st_mode)) return FileKind::kSocket;
  return FileKind::kUnknown;
}

bool sameFile(const std::string& a, const std::string& b) {
  struct stat x;
  struct stat y;
  return stat(a.c_str(), &x) == 0 && stat(b.c_str(), &y) == 0 && x.st_dev == y.st_dev &&
         x.st_ino == y.st_ino;
}

bool codePageTable(const char* name, std::array<char32_t, 256>* table) {
  // iconv's own names where they differ from the user's.
  const std::string_view given = name;
  const char* system = given == "mac-roman" ? "MACINTOSH" : name;
  const iconv_t cd = iconv_open("UTF-32LE", system);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  for (unsigned byte = 0; byte < 256; ++byte) {
    char in = static_cast<char>(byte);
    unsigned char out[4];
    char* inp = &in;
    char* outp = reinterpret_cast<char*>(out);
    std::size_t inLeft = 1;
    std::size_t outLeft = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    const bool ok = iconv(cd, &inp, &inLeft, &outp, &outLeft) != static_cast<std::size_t>(-1) && outLeft == 0;
    (*table)[byte] = ok ? static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | static_cast<char32_t>(out[3]) << 24)
                        : U'\xfffd';
  }
  iconv_close(cd);
  return true;
}

void startRun() {
  // A reader of the report that goes away (tarvoc list | head) is a failed
  // write like a full disk: the files are still written and the run says so.
  signal(SIGPIPE, SIG_IGN);
}

void endRun() {}

Failure openToRead(const std::string& path, std::FILE** file) {
  *file = nullptr;
  // A directory opens as a stream here and fails only when read.
  if (kindOf(path) == FileKind::kDirectory) return Failure::system(EISDIR, path);
  errno = 0;
  *file = std::fopen(path.c_str(), "rb");
  if (*file == nullptr) return Failure::system(errno != 0 ? errno : ENOENT, path);
  return Failure();
}

bool removeFile(const std::string& path) { return std::remove(path.c_str()) == 0; }

Failure isRegularFile(std::FILE* file, bool* regular) {
  struct stat st;
  if (fstat(fileno(file), &st) != 0) return Failure::system(errno, std::string());
  *regular = S_ISREG(st.st_mode);
  return Failure();
}

Failure mayWrite(const std::string& path) {
  if (faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 || errno == ENOENT) return Failure();
  return Failure::system(errno, path);
}

bool resolveLinks(const std::string& path, std::string* target) {
  std::string name = path;
  // The system's own limit for a chain is 40 links.
  for (int links = 0; links <= 40; ++links) {
    struct stat st;
    if (lstat(name.c_str(), &st) != 0) {
      // Only a missing name is known not to be a link.
      if (errno != ENOENT) return false;
      *target = name;
      return true;
    }
    if (!S_ISLNK(st.st_mode)) {
      *target = name;
      return true;
    }
    std::string link(static_cast<std::size_t>(st.st_size) + 1, '\0');
    const ssize_t size = readlink(name.c_str(), &link[0], link.size());
    if (size < 0 || static_cast<std::size_t>(size) >= link.size()) return false;
    link.resize(static_cast<std::size_t>(size));
    // A relative link is relative to the directory that holds it.
    const std::size_t slash = name.find_last_of('/');
    if (link[0] != '/' && slash != std::string::npos) {
      link = name.substr(0, slash + 1) + link;
    }
    name = link;
  }
  return false;
}

namespace {

std::atomic<bool> gHandlersInstalled{false};
// SIGXFSZ too: a file size limit stops the run at its next write.
const int kInterruptions[] = {SIGINT, SIGTERM, SIGHUP, SIGXFSZ};

extern "C" void removeTemporaryAndEnd(int signal) {
  if (const char* name = detail::temporaryFileToRemove()) unlink(name);
  struct sigaction byDefault;
  std::memset(&byDefault, 0, sizeof byDefault);
  byDefault.sa_handler = SIG_DFL;
  sigaction(signal, &byDefault, nullptr);
  raise(signal);
}

void installHandlers() {
  if (gHandlersInstalled.exchange(true)) return;
  for (const int signal : kInterruptions) {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    // An interruption that the caller ignores (nohup, a background job)
    // stays ignored.
    if (sigaction(signal, nullptr, &action) == 0 && action.sa_handler == SIG_IGN) continue;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = removeTemporaryAndEnd;
    sigemptyset(&action.sa_mask);
    for (const int other : kInterruptions) sigaddset(&action.sa_mask, other);
    sigaction(signal, &action, nullptr);
  }
}

// Holds off the interruptions while the file and its name change together.
class InterruptionsHeld {
 public:
  InterruptionsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : kInterruptions) sigaddset(&held, signal);
    sigprocmask(SIG_BLOCK, &held, &before_);
  }
  ~InterruptionsHeld() { sigprocmask(SIG_SETMASK, &before_, nullptr); }

 private:
  sigset_t before_;
};

}  // namespace

std::FILE* createTemporaryFile(const std::string& path, bool /*textMode*/) {
  installHandlers();
  InterruptionsHeld held;
  // O_EXCL also refuses a dangling symbolic link, so nothing is written
  // through a link planted under the temporary name.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                        0666);
  if (fd < 0) return nullptr;
  std::FILE* f = fdopen(fd, "wb");
  if (f == nullptr) {
    const int error = errno;
    ::close(fd);
    unlink(path.c_str());
    errno = error;
    return nullptr;
  }
  if (!detail::rememberTemporaryFile(path)) {
    std::fclose(f);
    unlink(path.c_str());
    errno = ENAMETOOLONG;
    return nullptr;
  }
  return f;
}

bool copyPermissions(const std::string& existing, std::FILE* file) {
  struct stat st;
  // A file that cannot be looked at may have bits to keep: not a new file.
  if (stat(existing.c_str(), &st) != 0) return errno == ENOENT;
  return fchmod(fileno(file), st.st_mode & 07777) == 0;
}

bool replaceFile(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

void makeBinary(std::FILE*) {}

const char* systemCodePage() { return nullptr; }

std::size_t nameStart(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string_view::npos ? 0 : slash + 1;
}

std::string manualHint(const char* program) { return std::string("The manual: man ") + program; }

}  // namespace platform
