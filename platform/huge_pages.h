// Asking the system to back a large buffer with huge pages, so that filling it takes a
// few hundred page faults instead of tens of thousands.
#pragma once

#include <cstddef>

namespace platform {

// Advises huge pages for the whole 2 MB pages inside [data, data + size) of memory that
// is not touched yet (pages already in use keep their size). Only an advice: a system
// without huge pages, or a buffer too small to hold one, is left as it is. Never fails.
void AdviseHugePages(void* data, std::size_t size);

}  // namespace platform
