// The save log the reliability children keep: one line per event, fields split by tabs,
// each line written with one write() and flushed to the disk (fsync) before the child
// goes on, so a line in the log is a fact the child knew before it was killed.
#pragma once

#include <string>
#include <vector>

namespace reliability {

// Appends to the log file; the file is opened per line, so a killed writer leaves only
// whole lines behind.
class SaveLog {
 public:
  explicit SaveLog(std::string path) : path_(std::move(path)) {}
  // Writes the fields as one tab-separated line and fsyncs it. Throws std::runtime_error
  // when the log cannot be written.
  void Write(const std::vector<std::string>& fields) const;

 private:
  std::string path_;
};

// The whole lines of a log (a last line without its line feed is left out), each split
// into its fields. A missing file has no lines.
std::vector<std::vector<std::string>> ReadLog(const std::string& path);

}  // namespace reliability
