// The zip container of an XLSX workbook, read an entry at a time with bounded memory: an
// entry is handed over in chunks as it is inflated, and one that would inflate beyond the
// import's limits (a zip bomb) is refused from the sizes the archive declares, before it is
// read, and again while it is read, should the declared sizes lie. Internal to the import.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace chart {

// The most an entry may inflate to (the import's file limit) and the highest compression
// ratio taken for an entry above kRatioFloorBytes: XML of a real sheet packs 5 to 30 times;
// a zip bomb packs a thousand times and more.
inline constexpr std::uint64_t kMaxRatio = 100;
inline constexpr std::uint64_t kRatioFloorBytes = 1ull << 20;

class ZipArchive {
 public:
  // Opens the archive in the file open at fd (read through a duplicate of fd; fd stays the
  // caller's) or in bytes (which must outlive the archive). Null, with error set, for what
  // is no zip archive or cannot be read.
  static std::unique_ptr<ZipArchive> OpenFd(int fd, std::string& error);
  static std::unique_ptr<ZipArchive> OpenBytes(std::string_view bytes, std::string& error);
  ~ZipArchive();
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  // True when the archive holds an entry of that name.
  bool Has(const std::string& name) const;
  // The size the entry declares once inflated (0 for none).
  std::uint64_t Size(const std::string& name) const;

  // Inflates the entry a chunk at a time into sink; sink answers false to stop early.
  // Answers "" or the error: no such entry, an entry over the limits, one that inflates to
  // more than it declares, a damaged or encrypted entry.
  std::string Read(const std::string& name,
                   const std::function<bool(std::string_view chunk)>& sink) const;

 private:
  struct Handle;
  explicit ZipArchive(std::unique_ptr<Handle> handle);
  std::unique_ptr<Handle> handle_;
};

}  // namespace chart
