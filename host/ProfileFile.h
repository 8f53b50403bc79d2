// host::ProfileFile — a status file of keyed entries in sections, an INI-style UTF-8 text:
//
//   [Form]
//   CHECKBOX_Chk=1
//
// Sections and keys are compared exactly; a key outside every section is ignored. Values
// are kept as written: a backslash, a line feed and a carriage return inside a value are
// stored as \\, \n and \r and read back as they were.
//
// Reads never fail: a missing file, section or key (or a value that is not of the kind
// asked for) gives the default. Each write reads the file, changes one entry (adding the
// section and the key at the end when missing) and writes a temporary file beside it that
// is then renamed over the old one, so a failed write leaves the old file whole.
// Made per status call; not thread-safe.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace host {

class ProfileFile {
 public:
  // The path of the file ("" until set).
  const std::string& FileName() const { return file_name_; }
  void FileName(std::string path) { file_name_ = std::move(path); }

  // The value as a whole decimal number in the 32-bit range, else def.
  int32_t ReadLong(std::string_view section, std::string_view key, int32_t def) const;
  // The value as written, else def.
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view def) const;
  // "True" / "1" / "-1" read as true, "False" / "0" as false (letter case aside), else def.
  bool ReadBool(std::string_view section, std::string_view key, bool def) const;

  // Write the entry: a number in decimal, a text as it is, a flag as "True" or "False".
  // Return false when the file could not be written (no folder, no rights); the old file
  // is then unchanged.
  bool WriteLong(std::string_view section, std::string_view key, int32_t value);
  bool WriteString(std::string_view section, std::string_view key, std::string_view value);
  bool WriteBool(std::string_view section, std::string_view key, bool value);

 private:
  std::string file_name_;
};

}  // namespace host
