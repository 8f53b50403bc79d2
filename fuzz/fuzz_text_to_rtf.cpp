// TextToRTF on arbitrary text, valid UTF-8 or not: the result is well-formed RTF text
// (every backslash starts one of the escapes TextToRTF writes, no bare brace or tab) and
// reading those escapes back gives the input, with each character that code page 936
// writes in two bytes replaced by those two bytes.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "platform/cp936.h"
#include "rtf/render/rtf_text.h"

namespace {

using fuzz::Check;

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;  // upper case is not what TextToRTF writes
}

// Undoes the escapes of TextToRTF; fails on anything it never writes.
std::string ReadBack(std::string_view rtf) {
  std::string out;
  for (std::size_t i = 0; i < rtf.size();) {
    const char c = rtf[i];
    Check(c != '{' && c != '}' && c != '\t', "a bare brace or tab");
    Check(!(c == '\r' && i + 1 < rtf.size() && rtf[i + 1] == '\n'), "a bare CR LF pair");
    if (c != '\\') {
      out += c;
      ++i;
      continue;
    }
    const std::string_view rest = rtf.substr(i + 1);
    if (rest.starts_with("tab ")) {
      out += '\t';
      i += 5;
    } else if (rest.starts_with("par ")) {
      out += "\r\n";
      i += 5;
    } else if (!rest.empty() && (rest[0] == '\\' || rest[0] == '{' || rest[0] == '}')) {
      out += rest[0];
      i += 2;
    } else {
      Check(rest.size() >= 3 && rest[0] == '\'', "a backslash that starts no escape");
      const int high = HexDigit(rest[1]), low = HexDigit(rest[2]);
      Check(high >= 0 && low >= 0, "a hexadecimal escape without two lower-case digits");
      out += static_cast<char>(high * 16 + low);
      i += 4;
    }
  }
  return out;
}

// The input as ReadBack should give it: two-byte characters in code page 936, the rest
// as it was (an undecodable byte is one character of its own).
std::string Expected(std::string_view text) {
  std::string out;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    const char32_t cp = platform::NextUtf8(text, pos);
    const platform::Cp936Bytes bytes = platform::Cp936Encode(cp);
    const bool decoded = cp != 0xFFFD || text.substr(start, pos - start) == "\xEF\xBF\xBD";
    if (decoded && bytes.count == 2) {
      out += static_cast<char>(bytes.byte[0]);
      out += static_cast<char>(bytes.byte[1]);
    } else {
      out += text.substr(start, pos - start);
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string rtf = kxRTF::TextToRTF(text);
  Check(ReadBack(rtf) == Expected(text), "reading the escapes back does not give the input");
  std::string appended = "{\\rtf1 ";
  kxRTF::AppendTextToRTF(appended, text);
  Check(appended == "{\\rtf1 " + rtf, "AppendTextToRTF differs from TextToRTF");
  return 0;
}
