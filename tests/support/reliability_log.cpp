/*
 * Stores events as tab-separated lines and reads them back. A writer process appends with
 * SaveLog::Write, and another process can call ReadLog on the same path once the writer is gone;
 * the file is all they share.
 */
#include "reliability_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace reliability {

void SaveLog::Write(const std::vector<std::string>& fields) const {
  std::string line;
  for (const std::string& f : fields) line += (line.empty() ? "" : "\t") + f;
  line += '\n';
  const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) throw std::runtime_error("cannot open the log " + path_);
  // The whole line goes out in one append, so a short write counts as a failure.
  const bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  if (!written || !synced) throw std::runtime_error("cannot write the log " + path_);
}

std::vector<std::vector<std::string>> ReadLog(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream whole;
  whole << in.rdbuf();
  const std::string text = whole.str();
  std::vector<std::vector<std::string>> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    std::vector<std::string> fields;
    std::size_t f = start;
    // For "a", tab, "b", line feed, end is 3: the tab at 1 yields "a", then find returns npos,
    // which is not below 3, and "b" is added after the loop.
    for (std::size_t tab; (tab = text.find('\t', f)) < end; f = tab + 1)
      fields.push_back(text.substr(f, tab - f));
    fields.push_back(text.substr(f, end - f));
    lines.push_back(std::move(fields));
  }
  return lines;
}

}  // namespace reliability
