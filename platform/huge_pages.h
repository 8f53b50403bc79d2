// Asking the system to back a large buffer with huge pages, so that filling it takes a
// few hundred page faults instead of tens of thousands, and to fault a buffer's pages in
// ahead of the code that fills it.
#pragma once

#include <atomic>
#include <cstddef>
#include <thread>

namespace platform {

// Advises huge pages for the whole 2 MB pages inside [data, data + size) of memory that
// is not touched yet (pages already in use keep their size). Only an advice: a system
// without huge pages, or a buffer too small to hold one, is left as it is. Never fails.
void AdviseHugePages(void* data, std::size_t size);

// Faults in the pages of [data, data + size), from its start on, on a thread of its own,
// so that the system's clearing of fresh pages for a buffer that is being filled from its
// start runs beside the filling instead of inside it. The memory's content is not read or
// written (MADV_POPULATE_WRITE); a range that stops being mapped only ends the work. The
// thread is stopped and joined when the object goes. Only a help: on a system that cannot
// do it, or when no thread can be started, nothing happens. Never fails.
class BackgroundPrefault {
 public:
  BackgroundPrefault(void* data, std::size_t size);
  ~BackgroundPrefault();
  BackgroundPrefault(const BackgroundPrefault&) = delete;
  BackgroundPrefault& operator=(const BackgroundPrefault&) = delete;

 private:
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace platform
