// The process's resident memory as the kernel counts it, for the peak-memory benchmarks.
#pragma once

#include <fstream>
#include <string>

namespace bench {

// A figure of /proc/self/status in megabytes ("VmHWM", "VmRSS"); 0 when unreadable.
inline double StatusMegabytes(const std::string& key) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind(key + ":", 0) == 0) return std::stod(line.substr(key.size() + 1)) / 1024.0;
  }
  return 0;
}

// Starts a new peak (VmHWM) from the present resident size.
inline void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

}  // namespace bench
