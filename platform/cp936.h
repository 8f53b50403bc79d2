// Code page 936 (Simplified Chinese, the GBK form Windows uses) from UTF-8.
//
// The lookup for the Basic Multilingual Plane is built once, on first use, from the C
// library's iconv converter ("CP936", falling back to "GBK") and then shared read-only by
// every thread: no converter call is made per character. Characters beyond the BMP, lone
// surrogates and invalid UTF-8 bytes cannot be encoded.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// The code page 936 form of one character.
struct Cp936Bytes {
  // 1 (ASCII and the one-byte euro sign 0x80), 2 (lead byte 0x81-0xFE), or 0 when the
  // character has no form in code page 936.
  int count = 0;
  unsigned char byte[2] = {0, 0};
};

// The bytes of one Unicode code point. Thread-safe; the first call builds the table
// (throws std::runtime_error when the C library has no code page 936 converter).
Cp936Bytes Cp936Encode(char32_t code_point);

// Decodes the UTF-8 character that starts at s[pos] and moves pos past it.
// An invalid or truncated sequence yields U+FFFD and moves pos by one byte.
// REQUIRES: pos < s.size().
char32_t NextUtf8(std::string_view s, std::size_t& pos);

// Called for a character code page 936 cannot encode; appends its replacement to out.
using Cp936Fallback = std::function<void(char32_t code_point, std::string& out)>;

// The whole text in code page 936. Each character without a form goes to `fallback`,
// or becomes "?" when no fallback is given. Never fails on any input.
std::string Utf8ToCp936(std::string_view utf8, const Cp936Fallback& fallback = nullptr);

}  // namespace platform
