// What the end-to-end tests share: the fixture that runs the built tools as
// child processes in fresh temporary directories, and the helpers that
// compare standard output, exit status and every file left behind.
//
// With --windows the same cases run against the Windows build under wine,
// with the Windows expectations where the platforms differ.
#ifndef TARVOC_END_TO_END_H_
#define TARVOC_END_TO_END_H_

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/personality.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <thread>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "first_difference.h"
#include "reference_scans.h"

namespace fs = std::filesystem;


// A file's bytes, kDirectory for a directory, or kLink and the target for a
// symbolic link.
using Files = std::map<std::string, std::string>;
inline const char kDirectory[] = "<directory>";
inline const std::string kLink = "<link> ";

#ifndef TARVOC_WINDOWS_EXE_PATH
#define TARVOC_WINDOWS_EXE_PATH ""
#define TARVOC_WINDOWS_DUMP_EXE_PATH ""
#define TARVOC_WINDOWS_CHECK_EXE_PATH ""
#define TARVOC_WINDOWS_IMPORT_EXE_PATH ""
#define TARVOC_WINDOWS_HOLD_OPEN_PATH ""
#define TARVOC_WINDOWS_CONSOLE_PROBE_PATH ""
#define TARVOC_WINE_PATH ""
#define TARVOC_WINEPREFIX_PATH ""
#endif

inline bool gWindows = false;

inline bool onWindows() { return gWindows; }

// Text as the target platform writes it: LF becomes CR LF on Windows.
inline std::string text(const std::string& s) {
  if (!onWindows()) return s;
  std::string out;
  for (char c : s) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// `path` as a Windows program under wine names it: wine puts the Unix root
// on drive Z:.
inline std::string windowsPath(std::string path) {
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return "Z:" + path;
}

inline std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in),
                     std::istreambuf_iterator<char>());
}

inline void writeFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// The word table format, written out plainly as the reference.
inline std::string tableOf(const std::vector<std::pair<std::string, std::string>>&
                        entries) {
  std::string strings;
  std::string index;
  auto put16 = [](std::string* s, std::size_t v) {
    s->push_back(static_cast<char>(v % 256));
    s->push_back(static_cast<char>(v / 256 % 256));
  };
  const std::size_t base = 3 * entries.size() + 4;
  for (const auto& e : entries) {
    put16(&index, base + strings.size());
    index.push_back(static_cast<char>(e.first.size()));
    strings += e.first + e.second;
  }
  std::string table;
  put16(&table, entries.size());
  put16(&index, base + strings.size());
  return table + index + strings;
}

struct Result {
  std::string out;
  std::string err;  // standard error, unless it was standard output's place
  int status = -1;
  std::string how;  // how the child ended, for failure messages
};

inline std::string describe(int rawStatus) {
  if (WIFEXITED(rawStatus)) return "exited with " + std::to_string(WEXITSTATUS(rawStatus));
  if (WIFSIGNALED(rawStatus)) return "killed by signal " + std::to_string(WTERMSIG(rawStatus));
  return "raw wait status " + std::to_string(rawStatus);
}

enum Platforms { kBoth, kPosixOnly, kWindowsOnly };

struct Case {
  std::string name;
  std::vector<std::string> args;
  Files before;
  std::string out;  // as LF lines; compared as the platform writes them
  int status;
  Files after;  // the whole directory afterwards
  Platforms platforms = kBoth;
};

class EndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tarvoc-e2e-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  void put(const Files& files) {
    for (const auto& f : files) {
      if (f.second.compare(0, kLink.size(), kLink) == 0) {
        fs::create_directories((dir_ / f.first).parent_path());
        fs::create_symlink(f.second.substr(kLink.size()), dir_ / f.first);
      } else if (f.second == kDirectory) {
        fs::create_directories(dir_ / f.first);
      } else {
        fs::create_directories((dir_ / f.first).parent_path());
        writeFile(dir_ / f.first, f.second);
      }
    }
  }

  // Everything in the directory, recursively, by relative path.
  Files files() const {
    Files found;
    for (const auto& e : fs::recursive_directory_iterator(dir_)) {
      // Lexically: fs::relative would resolve links.
      const std::string name = e.path().lexically_relative(dir_).generic_string();
      if (e.is_symlink()) {
        found[name] = kLink + fs::read_symlink(e.path()).string();
      } else {
        found[name] = e.is_directory() ? kDirectory : readFile(e.path());
      }
    }
    return found;
  }

  // Runs `exe` with `args` in the directory. `fileSizeLimit` caps the size
  // of any file the child writes, so writes fail midway. With `stdoutPath`,
  // standard output goes there and Result::out holds standard error.
  Result run(const std::string& exe, const std::vector<std::string>& args,
             const std::string& stdinPath = "/dev/null",
             rlim_t fileSizeLimit = RLIM_INFINITY,
             const std::string& stdoutPath = "") {
    std::vector<std::string> argv;
    if (onWindows()) argv.push_back(TARVOC_WINE_PATH);
    argv.push_back(exe);
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    for (std::string& a : argv) cargv.push_back(&a[0]);
    cargv.push_back(nullptr);

    int pipeFds[2];
    if (pipe(pipeFds) != 0) return Result();
    // Standard error goes beside the directory, for failure messages.
    const std::string errPath = dir_.string() + ".stderr";
    const pid_t pid = fork();
    if (pid == 0) {
      const int in = open(stdinPath.c_str(), O_RDONLY);
      const int other = stdoutPath.empty()
                            ? open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644)
                            : open(stdoutPath.c_str(), O_WRONLY);
      if (in < 0 || other < 0 || chdir(dir_.c_str()) != 0) _exit(120);
      dup2(in, 0);
      dup2(pipeFds[1], stdoutPath.empty() ? 1 : 2);
      dup2(other, stdoutPath.empty() ? 2 : 1);
      close(pipeFds[0]);
      if (onWindows()) {
        // wine maps its shared data at fixed addresses; with the address
        // space randomised, something else sits there now and then and the
        // program never starts ("failed to map the shared user data", exit
        // status 1; a few starts in 10,000 under load).
        personality(ADDR_NO_RANDOMIZE);
        setenv("WINEPREFIX", TARVOC_WINEPREFIX_PATH, 1);
        setenv("WINEDEBUG", "-all", 1);
        // wine decodes arguments and file names in the locale's charset.
        setenv("LC_ALL", "C.UTF-8", 1);
      }
      if (fileSizeLimit != RLIM_INFINITY) {
        signal(SIGXFSZ, SIG_IGN);
        const struct rlimit limit = {fileSizeLimit, fileSizeLimit};
        setrlimit(RLIMIT_FSIZE, &limit);
      }
      execvp(cargv[0], cargv.data());
      _exit(121);
    }
    close(pipeFds[1]);
    Result result;
    int status = 0;
    // A wine server that the child starts inherits the pipe and outlives the
    // child, so the output ends when the child exits, not at end of file.
    // Exit is checked before each drain, so all the child wrote is read.
    fcntl(pipeFds[0], F_SETFL, O_NONBLOCK);
    bool exited = false;
    for (;;) {
      pollfd ready = {pipeFds[0], POLLIN, 0};
      poll(&ready, 1, 20);
      exited = waitpid(pid, &status, WNOHANG) == pid;
      char buffer[4096];
      ssize_t got;
      while ((got = read(pipeFds[0], buffer, sizeof buffer)) > 0) {
        result.out.append(buffer, static_cast<std::size_t>(got));
      }
      if (got == 0 || exited) break;
    }
    if (!exited) waitpid(pid, &status, 0);
    close(pipeFds[0]);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.how = describe(status);
    if (stdoutPath.empty()) {
      result.err = readFile(errPath);
      if (!result.err.empty()) result.how += ", standard error " + ::testing::PrintToString(result.err);
      fs::remove(errPath);
    }
    return result;
  }

  // Makes a character device of the memory driver at `path`: minor 3 is a
  // null device, 7 a full one. False where the test may not (without root,
  // or on a file system mounted nodev).
  static bool makeDevice(const std::string& path, unsigned minor) {
    if (mknod(path.c_str(), S_IFCHR | 0666, makedev(1, minor)) != 0) return false;
    const int fd = open(path.c_str(), O_WRONLY);
    if (fd >= 0) {
      close(fd);
      return true;
    }
    unlink(path.c_str());
    return false;
  }

  // A writer into the FIFO at `fifo`, a thread of ours rather than a shell
  // pipeline whose end hangs on timing: `start`, then `block` again and
  // again, up to 100 MB, so that a reader that reads on still ends; it
  // counts in *written what it wrote after `start`. Join it once the
  // reader has run.
  static std::thread feedFifo(const fs::path& fifo, std::string start, std::string block, std::size_t* written) {
    return std::thread([=] {
      const int fd = open(fifo.c_str(), O_WRONLY);
      if (fd < 0) return;
      if (write(fd, start.data(), start.size()) > 0) {
        for (ssize_t got; *written < 100000000 && (got = write(fd, block.data(), block.size())) > 0;) {
          *written += static_cast<std::size_t>(got);
        }
      }
      close(fd);
    });
  }

  Result tarvoc(const std::vector<std::string>& args,
                const std::string& stdinPath = "/dev/null",
                rlim_t fileSizeLimit = RLIM_INFINITY,
                const std::string& stdoutPath = "") {
    return run(onWindows() ? TARVOC_WINDOWS_EXE_PATH : TARVOC_EXE_PATH, args,
               stdinPath, fileSizeLimit, stdoutPath);
  }

  Result dump(const std::vector<std::string>& args) {
    return run(onWindows() ? TARVOC_WINDOWS_DUMP_EXE_PATH : TARVOC_DUMP_EXE_PATH, args);
  }

  Result check(const std::vector<std::string>& args) {
    return run(onWindows() ? TARVOC_WINDOWS_CHECK_EXE_PATH : TARVOC_CHECK_EXE_PATH, args);
  }

  Result import(const std::vector<std::string>& args) {
    return run(onWindows() ? TARVOC_WINDOWS_IMPORT_EXE_PATH : TARVOC_IMPORT_EXE_PATH, args);
  }

  // Runs `command`, a Windows command line, under wine in a terminal, as
  // a user's console: script itself is no Windows program, so it runs as
  // such, with wine's settings for the wine inside. Result::out is what the
  // terminal showed, its escape sequences left out.
  Result consoleRun(const std::string& command) {
    setenv("WINEPREFIX", TARVOC_WINEPREFIX_PATH, 1);
    setenv("WINEDEBUG", "-all", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    gWindows = false;
    Result result = run("script", {"-qec", std::string("setarch $(uname -m) -R '") + TARVOC_WINE_PATH + "' " + command,
                                   "/dev/null"});
    gWindows = true;
    std::string shown;
    for (std::size_t i = 0; i < result.out.size(); ++i) {
      if (result.out[i] != '\x1b') {
        shown += result.out[i];
        continue;
      }
      // CSI: ESC [, parameters, one final byte from @ to ~.
      if (i + 1 < result.out.size() && result.out[i + 1] == '[') {
        i += 2;
        while (i < result.out.size() && !(result.out[i] >= '@' && result.out[i] <= '~')) ++i;
      }
    }
    result.out = shown;
    return result;
  }

  // Runs each case with tarvoc, or with tarvoc-check.
  void runCases(const std::vector<Case>& cases, bool checker = false);

  fs::path dir_;
};

inline const std::string kUsage =
    "Tarvo midlet compiler. Version 1.1\nUsage:\n  tarvoc <words.txt>\n";
inline const std::string kTypicalList = "cat\tchat\n\ndog\t\tchien\ncat\tchat\n";

// Runs each case in an empty directory. A failure shows the case, how the
// child ended and its whole output, beside the comparisons.
inline void EndToEndTest::runCases(const std::vector<Case>& cases, bool checker) {
  for (const Case& c : cases) {
    if (c.platforms == (onWindows() ? kPosixOnly : kWindowsOnly)) continue;
    fs::remove_all(dir_);
    fs::create_directory(dir_);
    put(c.before);
    const Result result = checker ? check(c.args) : tarvoc(c.args);
    SCOPED_TRACE(c.name + ": " + result.how + ", output " +
                 ::testing::PrintToString(result.out));
    EXPECT_EQ(text(c.out), result.out);
    EXPECT_EQ(c.status, result.status);
    EXPECT_EQ(c.after, files());
  }
}

#endif  // TARVOC_END_TO_END_H_
