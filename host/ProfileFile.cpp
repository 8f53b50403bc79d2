/*
 * Each read loads and searches the text anew; nothing but the file name is kept between calls. The
 * number and flag readers go through ReadString with an empty default, so a missing entry fails
 * their parse and falls to the caller's own default. The writers meet in WriteString, which loads
 * the whole text, changes one entry in memory and replaces the file.
 */
#include "host/ProfileFile.h"

#include <charconv>
#include <filesystem>
#include <optional>

#include "host/ini_text.h"
#include "platform/files.h"
#include "platform/text.h"

namespace host {
namespace {

// The whole file; "" when it does not exist; nullopt when it exists but cannot be read.
std::optional<std::string> ReadWhole(const std::string& path) {
  std::error_code ec;
  if (path.empty() || !std::filesystem::exists(path, ec)) return std::string();
  try {
    return platform::ReadWholeFile(path);
  } catch (const platform::FileError&) {
    return std::nullopt;
  }
}

// Replaces the file through a temporary file beside it; false when that failed.
bool ReplaceWhole(const std::string& path, const std::string& text) {
  try {
    platform::WriteFileReplacing(path, text);
    return true;
  } catch (const platform::FileError&) {
    return false;
  }
}

bool SameLetters(std::string_view a, std::string_view b) {
  return platform::UpperAscii(a) == platform::UpperAscii(b);
}

}  // namespace

std::string ProfileFile::ReadString(std::string_view section, std::string_view key,
                                    std::string_view def) const {
  std::optional<std::string> text = ReadWhole(file_name_);
  if (!text) return std::string(def);
  std::optional<std::string> value = detail::IniValue(*text, section, key);
  return value ? std::move(*value) : std::string(def);
}

int32_t ProfileFile::ReadLong(std::string_view section, std::string_view key, int32_t def) const {
  const std::string text = platform::Trim(ReadString(section, key, ""));
  const char* first = text.data();
  const char* last = first + text.size();
  // from_chars reads a minus sign but no plus, so a leading plus is stepped over: "+7" gives 7.
  if (first != last && *first == '+') ++first;
  int32_t n = 0;
  auto [end, ec] = std::from_chars(first, last, n);
  // "12ab" stops at the a and "3000000000" overflows int32_t; both give def.
  return ec == std::errc() && end == last && first != last ? n : def;
}

bool ProfileFile::ReadBool(std::string_view section, std::string_view key, bool def) const {
  const std::string text = platform::Trim(ReadString(section, key, ""));
  if (SameLetters(text, "True") || text == "1" || text == "-1") return true;
  if (SameLetters(text, "False") || text == "0") return false;
  return def;
}

bool ProfileFile::WriteString(std::string_view section, std::string_view key,
                              std::string_view value) {
  // ReadWhole would take an empty name for a file that does not exist yet, so it is refused here.
  if (file_name_.empty()) return false;
  std::optional<std::string> text = ReadWhole(file_name_);
  // A file that exists but cannot be read must stop the write: taken as empty, it would be
  // replaced by this single entry.
  if (!text) return false;
  return ReplaceWhole(file_name_, detail::IniWithValue(*text, section, key, value));
}

bool ProfileFile::WriteLong(std::string_view section, std::string_view key, int32_t value) {
  return WriteString(section, key, std::to_string(value));
}

bool ProfileFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  return WriteString(section, key, value ? "True" : "False");
}

}  // namespace host
