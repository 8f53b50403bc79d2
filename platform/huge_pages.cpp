#include "platform/huge_pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <system_error>

namespace platform {

namespace {

constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;

}  // namespace

void AdviseHugePages(void* data, std::size_t size) {
  const auto begin = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t last = (begin + size) & ~(kHugePage - 1);
  if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

BackgroundPrefault::BackgroundPrefault(void* data, std::size_t size) {
#ifdef MADV_POPULATE_WRITE
  // madvise takes page-aligned starts: from the page that holds data on, a huge page at a
  // time, so that the filling never waits long for the thread's current step.
  const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(data) & ~(page - 1);
  const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(data) + size;
  try {
    thread_ = std::thread([this, first, end] {
      for (std::uintptr_t at = first; at < end && !stop_.load(std::memory_order_relaxed);) {
        const std::uintptr_t next = std::min(end, (at + kHugePage) & ~(kHugePage - 1));
        if (::madvise(reinterpret_cast<void*>(at), next - at, MADV_POPULATE_WRITE) != 0) return;
        at = next;
      }
    });
  } catch (const std::system_error&) {
    // No thread: the pages fault in as they are filled.
  }
#else
  (void)data;
  (void)size;
#endif
}

BackgroundPrefault::~BackgroundPrefault() {
  stop_.store(true, std::memory_order_relaxed);
  if (thread_.joinable()) thread_.join();
}

}  // namespace platform
