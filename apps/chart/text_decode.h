// The text of a chart file as UTF-8, whatever spreadsheet program wrote it: UTF-8 with or
// without a byte-order mark, or GB18030 (and its subsets GBK / code page 936 and GB 2312),
// which programs on Chinese systems write. A file is read as UTF-8 when its header row is
// valid UTF-8, else as GB18030; the fields are decoded one by one, so a byte sequence the
// file's encoding does not explain is found in its own field and the file is never held
// decoded as a whole.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace chart {

enum class TextEncoding { kUtf8, kGb18030 };

// True when the bytes are valid UTF-8 (no overlong forms, no surrogates, at most U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// What the first bytes of a file (as many as there are, up to a few kilobytes) say before
// any row is read. bom is set to the length of a leading UTF-8 byte-order mark (0 or 3).
// Answers "" when the file can be read as UTF-8 or GB18030; otherwise the message that
// names what the file is instead: two byte-order marks, UTF-16 or UTF-32 (with a
// byte-order mark, or without one when the first line holds NUL bytes).
std::string FileStartProblem(std::string_view first_bytes, std::size_t& bom);

// Decodes fields of one encoding into UTF-8. Not thread-safe; one per reader.
class FieldDecoder {
 public:
  explicit FieldDecoder(TextEncoding encoding);
  ~FieldDecoder();
  FieldDecoder(const FieldDecoder&) = delete;
  FieldDecoder& operator=(const FieldDecoder&) = delete;

  TextEncoding encoding() const { return encoding_; }

  // Appends the UTF-8 text of bytes to out. Answers true when every byte belongs to a
  // character of the encoding and no character is U+FFFD (which only ever stands for one
  // lost before); otherwise false, with each byte no character explains appended as '?'.
  bool Decode(std::string_view bytes, std::string& out);

 private:
  struct Converter;
  TextEncoding encoding_;
  std::unique_ptr<Converter> converter_;  // GB18030 only
};

}  // namespace chart
