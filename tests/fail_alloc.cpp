// Preloaded into a program, fails its k-th allocation, counted from the start
// of the process over malloc, calloc, realloc and the aligned allocators, with
// k from TARVOC_FAIL_ALLOC. With TARVOC_COUNT_ALLOC naming a file instead, it
// fails none and writes there how many there were.
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
}

namespace {

unsigned long gCount = 0;
unsigned long gFailAt = 0;  // 0: none
bool gStarted = false;

// Reads the setting on first use: allocations come before any constructor.
bool failThisOne() {
  if (!gStarted) {
    gStarted = true;
    const char* at = std::getenv("TARVOC_FAIL_ALLOC");
    if (at != nullptr) gFailAt = std::strtoul(at, nullptr, 10);
  }
  return ++gCount == gFailAt;
}

struct Report {
  ~Report() {
    const char* path = std::getenv("TARVOC_COUNT_ALLOC");
    if (path == nullptr) return;
    if (std::FILE* f = std::fopen(path, "w")) {
      std::fprintf(f, "%lu\n", gCount);
      std::fclose(f);
    }
  }
} gReport;

}  // namespace

extern "C" {

void* malloc(std::size_t size) {
  if (failThisOne()) {
    errno = ENOMEM;
    return nullptr;
  }
  return __libc_malloc(size);
}

void* calloc(std::size_t n, std::size_t size) {
  if (failThisOne()) {
    errno = ENOMEM;
    return nullptr;
  }
  return __libc_calloc(n, size);
}

void* realloc(void* p, std::size_t size) {
  if (failThisOne()) {
    errno = ENOMEM;
    return nullptr;
  }
  return __libc_realloc(p, size);
}

void* memalign(std::size_t alignment, std::size_t size) {
  if (failThisOne()) {
    errno = ENOMEM;
    return nullptr;
  }
  return __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) { return memalign(alignment, size); }

int posix_memalign(void** p, std::size_t alignment, std::size_t size) {
  void* q = memalign(alignment, size);
  if (q == nullptr) return ENOMEM;
  *p = q;
  return 0;
}

}  // extern "C"
