// The text of a chart file as UTF-8, whatever spreadsheet program wrote it: UTF-8 with or
// without a byte-order mark, GB18030 (and its subsets GBK / code page 936 and GB 2312),
// which programs on Chinese systems write, or UTF-16 / UTF-32 ("Unicode text"). A file is read as
// UTF-8 when its header row is valid UTF-8, else as GB18030; the fields are decoded one by one, so
// a byte sequence the file's encoding does not explain is found in its own field and the file is
// never held decoded as a whole.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace chart {

enum class TextEncoding { kUtf8, kGb18030 };

// True when the bytes are valid UTF-8 (no overlong forms, no surrogates, at most U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// What the first bytes of a file (as many as there are, up to a few kilobytes) say
// before any row is read.
struct FileStart {
  std::size_t bom = 0;  // the length of a leading byte-order mark, to skip
  // "UTF-16LE", "UTF-16BE", "UTF-32LE" or "UTF-32BE" when the file is in one of them (by
  // its byte-order mark, or without one by the NUL bytes of its first line): it is then
  // read through WideToUtf8. null for UTF-8 or GB18030.
  const char* wide = nullptr;
  std::string problem;  // "" or the message for a file that cannot be read (two marks)
};
FileStart ExamineFileStart(std::string_view first_bytes);

// Converts UTF-16 or UTF-32 text to UTF-8 piece by piece. A sequence that is no character
// (a lone surrogate, a value above U+10FFFF) becomes the byte 0xFF, which is no UTF-8, so
// the row it falls in is rejected as the field decoder finds it. Not thread-safe.
class WideToUtf8 {
 public:
  explicit WideToUtf8(const char* encoding);  // one of FileStart::wide's names
  ~WideToUtf8();
  WideToUtf8(const WideToUtf8&) = delete;
  WideToUtf8& operator=(const WideToUtf8&) = delete;

  // Appends the UTF-8 of bytes to out. A character cut at the end of bytes is completed by
  // the next call; at_end says there is none (a cut character is then 0xFF).
  void Convert(std::string_view bytes, bool at_end, std::string& out);

 private:
  struct Converter;
  std::unique_ptr<Converter> c_;
};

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
