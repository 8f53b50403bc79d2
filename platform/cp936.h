// Code page 936 (Simplified Chinese, the GBK form Windows uses) from UTF-8.
//
// The lookup for the Basic Multilingual Plane is built once, on first use, from the C
// library's iconv converter ("CP936", falling back to "GBK") and then shared read-only by
// every thread: no converter call is made per character. Characters beyond the BMP, lone
// surrogates and invalid UTF-8 bytes cannot be encoded.
#pragma once

#include <cstddef>
#include <cstdint>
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

// The table behind Cp936Encode, for converters that look up many characters: entry cp (a
// BMP code point) is 0x00-0xFF for one byte, lead << 8 | trail for two bytes, or
// kCp936None when the character has no form. Built on first use; never null.
inline constexpr std::uint16_t kCp936None = 0xFFFF;
const std::uint16_t* Cp936Table();

// Decodes the UTF-8 character that starts at s[pos] and moves pos past it.
// An invalid or truncated sequence yields U+FFFD and moves pos by one byte.
// REQUIRES: pos < s.size().
char32_t NextUtf8(std::string_view s, std::size_t& pos);

// Called for a character code page 936 cannot encode; appends its replacement to out.
using Cp936Fallback = std::function<void(char32_t code_point, std::string& out)>;

// The whole text in code page 936. Each character without a form goes to `fallback`,
// or becomes "?" when no fallback is given. Never fails on any input.
std::string Utf8ToCp936(std::string_view utf8, const Cp936Fallback& fallback = nullptr);
// The same, appended to out.
void AppendUtf8AsCp936(std::string& out, std::string_view utf8,
                       const Cp936Fallback& fallback = nullptr);

}  // namespace platform
