// The one place where kxRTF turns client text and numbers into RTF text. Everything is
// locale-independent and appends to the caller's output.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kxRTF {

// Client text as RTF text: "\" "{" "}" escaped as "\\" "\{" "\}", a tab as "\tab ", a
// CR LF pair as "\par " (a lone CR or LF stays), and each character that code page 936
// writes in two bytes as "\'hh\'hh" (lower-case hexadecimal, 中 -> "\'d6\'d0"). Every other
// character, ASCII and characters code page 936 cannot encode included, stays as it is.
// Never fails.
std::string TextToRTF(std::string_view text);
void AppendTextToRTF(std::string& out, std::string_view text);

// Appends the decimal form of n ("-300", "0").
void AppendNumber(std::string& out, int64_t n);

// Appends a control word followed by a number ("\fs" 24 -> "\fs24").
inline void AppendWord(std::string& out, std::string_view word, int64_t n) {
  out += word;
  AppendNumber(out, n);
}

// Appends the word and number only when n is not 0.
inline void AppendWordIfSet(std::string& out, std::string_view word, int64_t n) {
  if (n != 0) AppendWord(out, word, n);
}

// Appends the RTF Unicode escape of a character that code page 936 cannot encode, as the
// file writer's fallback: "\uN" (N signed 16-bit; two escapes, one per surrogate, for a
// character beyond the BMP), each followed by the two fallback characters "??" that the
// template's \uc2 announces.
void AppendUnicodeEscape(char32_t code_point, std::string& out);

}  // namespace kxRTF
