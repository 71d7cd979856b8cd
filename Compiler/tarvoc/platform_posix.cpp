#include "platform.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>

namespace platform {

bool isDirectory(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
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

// The temporary file to remove on interruption. The handler may only make
// async-signal-safe calls, so the name is copied here beforehand.
char gTemporaryName[8192];
std::atomic<bool> gTemporaryNameSet{false};
std::atomic<bool> gHandlersInstalled{false};
// SIGPIPE too: a large list's report is written while its cleaned list is,
// and a reader that goes away (tarvoc list | head) ends the run there.
const int kInterruptions[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

extern "C" void removeTemporaryAndEnd(int signal) {
  if (gTemporaryNameSet.load()) unlink(gTemporaryName);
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
  if (path.size() >= sizeof gTemporaryName) {
    errno = ENAMETOOLONG;
    return nullptr;
  }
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
  std::memcpy(gTemporaryName, path.c_str(), path.size() + 1);
  gTemporaryNameSet.store(true);
  return f;
}

void forgetTemporaryFile() { gTemporaryNameSet.store(false); }

bool copyPermissions(const std::string& existing, std::FILE* file) {
  struct stat st;
  // A file that cannot be looked at may have bits to keep: not a new file.
  if (stat(existing.c_str(), &st) != 0) return errno == ENOENT;
  return fchmod(fileno(file), st.st_mode & 07777) == 0;
}

void startWriteOut(std::FILE* file) {
#ifdef SYNC_FILE_RANGE_WRITE
  sync_file_range(fileno(file), 0, 0, SYNC_FILE_RANGE_WRITE);
#else
  (void)file;
#endif
}

bool replaceFile(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}

void preferLargePages(void* p, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
  // Only whole large pages inside the buffer: the advice applies to pages,
  // and the neighbours of the buffer are none of its business.
  constexpr std::uintptr_t kLargePage = std::uintptr_t{1} << 21;
  const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(p);
  const std::uintptr_t first = (start + kLargePage - 1) & ~(kLargePage - 1);
  const std::uintptr_t end = (start + bytes) & ~(kLargePage - 1);
  if (first < end) {
    madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
  }
#else
  (void)p;
  (void)bytes;
#endif
}

namespace {

extern "C" void* serveWorkerJobs(void* worker);

// Worker threads that last the whole run. A thread started per job, or one
// put to sleep between jobs, takes up to milliseconds to run on a virtual
// machine whose processor has gone idle; jobs come a fraction of that
// apart, so it waits for the next one awake, for a while.
class Worker {
 public:
  static constexpr std::size_t kMax = 7;
  // Worker k < kMax, started on first use, or null when no thread can start.
  // Only the call that holds gWorkersBusy asks.
  static Worker* get(std::size_t k) {
    static Worker* workers[kMax] = {};
    static bool tried[kMax] = {};
    if (!tried[k]) {
      tried[k] = true;
      workers[k] = start();
    }
    return workers[k];
  }

  // Runs `job` on the worker and returns; finish() waits for it.
  void begin(const std::function<void()>& job) {
    done_.store(false, std::memory_order_relaxed);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      job_.store(&job, std::memory_order_release);
    }
    wake_.notify_one();
  }
  void finish() {
    while (!done_.load(std::memory_order_acquire)) std::this_thread::yield();
  }

  // The thread's life: runs each job it is given.
  void serve() {
    using Clock = std::chrono::steady_clock;
    for (;;) {
      const Clock::time_point idle = Clock::now();
      const std::function<void()>* job;
      while ((job = job_.load(std::memory_order_acquire)) == nullptr &&
             Clock::now() - idle < std::chrono::milliseconds(2)) {
        std::this_thread::yield();
      }
      if (job == nullptr) {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [this] { return job_.load(std::memory_order_acquire) != nullptr; });
        job = job_.load(std::memory_order_acquire);
      }
      job_.store(nullptr, std::memory_order_relaxed);
      (*job)();
      done_.store(true, std::memory_order_release);
    }
  }

 private:
  static Worker* start() {
    // Never destroyed: the thread may still wait when the process exits.
    Worker* worker = new Worker;
    // The thread starts with the mask it is created under.
    sigset_t all;
    sigset_t before;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &before);
    pthread_t thread;
    const bool started = pthread_create(&thread, nullptr, serveWorkerJobs, worker) == 0;
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    if (!started) {
      delete worker;
      return nullptr;
    }
    pthread_detach(thread);
    return worker;
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::atomic<const std::function<void()>*> job_{nullptr};
  std::atomic<bool> done_{false};
};

extern "C" void* serveWorkerJobs(void* worker) {
  static_cast<Worker*>(worker)->serve();
  return nullptr;
}

// True while a call has the workers, on any thread.
std::atomic<bool> gWorkersBusy{false};

}  // namespace

void runAll(std::size_t count, const std::function<void(std::size_t)>& job) {
  // A call from one of the jobs of a call under way runs its own in turn.
  if (count <= 1 || gWorkersBusy.exchange(true)) {
    for (std::size_t k = 0; k < count; ++k) job(k);
    return;
  }
  // Jobs past the workers run here, after job(0).
  std::function<void()> jobs[Worker::kMax];
  Worker* workers[Worker::kMax] = {};
  const std::size_t handed = count - 1 < Worker::kMax ? count - 1 : Worker::kMax;
  for (std::size_t w = 0; w < handed; ++w) {
    jobs[w] = [&job, w] { job(w + 1); };
    workers[w] = Worker::get(w);
    if (workers[w] != nullptr) workers[w]->begin(jobs[w]);
  }
  job(0);
  for (std::size_t w = 0; w < handed; ++w) {
    if (workers[w] != nullptr) {
      workers[w]->finish();
    } else {
      job(w + 1);
    }
  }
  for (std::size_t k = handed + 1; k < count; ++k) job(k);
  gWorkersBusy.store(false);
}

}  // namespace platform
