// A heap counter for the whole process, loaded with LD_PRELOAD: every malloc,
// calloc, realloc and aligned allocation of every thread (the game's, SDL's,
// X's, the services') is counted before glibc serves it. A program that
// finds lexigrove_heap_counts (dlsym) reads the counts; with tracing on, the
// call stack of each allocation goes to standard error, so that a stray one
// can be traced to its caller.
//
//   LD_PRELOAD=liblexigrove_malloc_counter.so program ...
#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void* __libc_valloc(std::size_t size);
void* __libc_pvalloc(std::size_t size);
void __libc_free(void* pointer);
}

namespace {

std::atomic<unsigned long long> gCalls{0};
std::atomic<unsigned long long> gBytes{0};
std::atomic<int> gTracesLeft{0};
thread_local bool tTracing = false;

void Count(std::size_t size) {
  gCalls.fetch_add(1, std::memory_order_relaxed);
  gBytes.fetch_add(size, std::memory_order_relaxed);
  if (gTracesLeft.load(std::memory_order_relaxed) <= 0 || tTracing) return;
  if (gTracesLeft.fetch_sub(1, std::memory_order_relaxed) <= 0) return;
  // backtrace may allocate the first time it runs: that one is not traced again.
  tTracing = true;
  void* frames[24];
  const int depth = backtrace(frames, 24);
  char line[96];
  const int length = std::snprintf(line, sizeof line, "--- allocation of %zu bytes on thread %ld\n", size,
                                   static_cast<long>(gettid()));
  if (length > 0 && write(STDERR_FILENO, line, static_cast<std::size_t>(length)) < 0) errno = 0;
  backtrace_symbols_fd(frames, depth, STDERR_FILENO);
  tTracing = false;
}

}  // namespace

extern "C" {

// The allocations counted since the program started, and their bytes.
__attribute__((visibility("default"))) void lexigrove_heap_counts(unsigned long long* calls,
                                                                  unsigned long long* bytes) {
  if (calls) *calls = gCalls.load(std::memory_order_relaxed);
  if (bytes) *bytes = gBytes.load(std::memory_order_relaxed);
}

// The call stacks of the next `count` allocations go to standard error (0: none).
__attribute__((visibility("default"))) void lexigrove_heap_trace(int count) {
  gTracesLeft.store(count, std::memory_order_relaxed);
}

__attribute__((visibility("default"))) void* malloc(std::size_t size) noexcept {
  Count(size);
  return __libc_malloc(size);
}

__attribute__((visibility("default"))) void* calloc(std::size_t count, std::size_t size) noexcept {
  Count(count * size);
  return __libc_calloc(count, size);
}

__attribute__((visibility("default"))) void* realloc(void* pointer, std::size_t size) noexcept {
  Count(size);
  return __libc_realloc(pointer, size);
}

__attribute__((visibility("default"))) void free(void* pointer) noexcept {
  __libc_free(pointer);
}

__attribute__((visibility("default"))) void* memalign(std::size_t alignment, std::size_t size) noexcept {
  Count(size);
  return __libc_memalign(alignment, size);
}

__attribute__((visibility("default"))) void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
  Count(size);
  return __libc_memalign(alignment, size);
}

__attribute__((visibility("default"))) int posix_memalign(void** out, std::size_t alignment,
                                                          std::size_t size) noexcept {
  if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
  Count(size);
  void* pointer = __libc_memalign(alignment, size);
  if (!pointer && size != 0) return ENOMEM;
  *out = pointer;
  return 0;
}

__attribute__((visibility("default"))) void* valloc(std::size_t size) noexcept {
  Count(size);
  return __libc_valloc(size);
}

__attribute__((visibility("default"))) void* pvalloc(std::size_t size) noexcept {
  Count(size);
  return __libc_pvalloc(size);
}

}  // extern "C"
