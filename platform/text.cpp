/*
 * Measures, cuts, trims and parses UTF-8 text held as bytes. Two readings of a sequence are used:
 * CharLength, Left and Mid step by SeqLen, which trusts the lead byte alone, while ShownText uses
 * WellFormedAt, which checks each byte of the sequence. The functions keep no state and return new
 * strings or plain values.
 */
#include "platform/text.h"

#include <charconv>

namespace platform {
namespace {

// Byte length of the UTF-8 sequence that starts with lead byte c (1 for invalid bytes).
std::size_t SeqLen(unsigned char c) {
  if (c < 0x80) return 1;
  if ((c >> 5) == 0x6) return 2;
  if ((c >> 4) == 0xE) return 3;
  if ((c >> 3) == 0x1E) return 4;
  return 1;
}

// Byte offset of character index n (0-based), or s.size() when beyond the end.
std::size_t ByteOffset(std::string_view s, std::size_t n) {
  std::size_t i = 0;
  while (n > 0 && i < s.size()) {
    i += SeqLen(static_cast<unsigned char>(s[i]));
    --n;
  }
  // A sequence cut off at the end of s can carry i past the end, so the result is clamped to keep
  // substr in range.
  return i < s.size() ? i : s.size();
}

constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";

bool IsAsciiBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string Trim(std::string_view s) {
  // One loop tests both kinds of blank, so any mixture of ASCII blanks and three-byte ideographic
  // spaces is removed.
  for (;;) {
    if (!s.empty() && IsAsciiBlank(s.front())) {
      s.remove_prefix(1);
    } else if (s.starts_with(kIdeographicSpace)) {
      s.remove_prefix(kIdeographicSpace.size());
    } else {
      break;
    }
  }
  for (;;) {
    if (!s.empty() && IsAsciiBlank(s.back())) {
      s.remove_suffix(1);
    } else if (s.ends_with(kIdeographicSpace)) {
      s.remove_suffix(kIdeographicSpace.size());
    } else {
      break;
    }
  }
  return std::string(s);
}

std::size_t CharLength(std::string_view s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size(); i += SeqLen(static_cast<unsigned char>(s[i]))) ++n;
  return n;
}

std::string Left(std::string_view s, long n) {
  // A negative n must stop here, since the cast to size_t would turn it into a huge count and
  // return the whole text.
  if (n <= 0) return {};
  return std::string(s.substr(0, ByteOffset(s, static_cast<std::size_t>(n))));
}

std::string Mid(std::string_view s, long start, long n) {
  if (start < 1) start = 1;
  // Mid("a中b", 2, 1) skips one character to byte 1, then measures one character in "中b", 3 bytes,
  // and returns "中".
  std::size_t from = ByteOffset(s, static_cast<std::size_t>(start - 1));
  std::string_view rest = s.substr(from);
  if (n < 0) return std::string(rest);
  return std::string(rest.substr(0, ByteOffset(rest, static_cast<std::size_t>(n))));
}

double NumericValue(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && IsAsciiBlank(s[i])) ++i;
  const std::size_t sign = i;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  const std::size_t digits_from = i;
  bool digits = false;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, digits = true;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, digits = true;
  }
  // Past this point at least one digit was read, so s[sign] below is within the text even when
  // there was no sign.
  if (!digits) return 0;
  double d = 0;
  if (i - digits_from <= 15 && s.substr(digits_from, i - digits_from).find('.') == s.npos) {
    // A whole number of up to 15 digits (levels, flags, ids) is exact in a double.
    long long n = 0;
    for (std::size_t k = digits_from; k < i; ++k) n = n * 10 + (s[k] - '0');
    d = static_cast<double>(n);
  } else {  // from_chars: locale-independent, unlike strtod; it takes no '+' sign
    // For "-1.5" this parses "1.5" from digits_from; the sign is applied on return.
    std::from_chars(s.data() + digits_from, s.data() + i, d);
  }
  return s[sign] == '-' ? -d : d;
}

std::string UpperAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

bool IsAllDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

namespace {

// The length of the well-formed UTF-8 sequence at s[i], 0 when there is none.
std::size_t WellFormedAt(std::string_view s, std::size_t i) {
  const auto b = static_cast<unsigned char>(s[i]);
  if (b < 0x80) return 1;
  std::size_t n = 0;
  // The narrower ranges reject overlong forms (after E0 and F0), surrogates (after ED) and values
  // above U+10FFFF (after F4).
  unsigned char lo = 0x80, hi = 0xBF;  // the allowed range of the second byte
  if (b >= 0xC2 && b <= 0xDF) n = 2;
  else if (b >= 0xE0 && b <= 0xEF) n = 3, lo = b == 0xE0 ? 0xA0 : 0x80, hi = b == 0xED ? 0x9F : 0xBF;
  else if (b >= 0xF0 && b <= 0xF4) n = 4, lo = b == 0xF0 ? 0x90 : 0x80, hi = b == 0xF4 ? 0x8F : 0xBF;
  else return 0;
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    const auto c = static_cast<unsigned char>(s[i + k]);
    if (c < (k == 1 ? lo : 0x80) || c > (k == 1 ? hi : 0xBF)) return 0;
  }
  return n;
}

}  // namespace

std::string ShownText(std::string_view s, long max_chars) {
  std::string out;
  long chars = 0;
  for (std::size_t i = 0; i < s.size(); ++chars) {
    // Tested only while bytes remain, so with a limit of 3 "abc" stays whole and "abcd" becomes
    // "abc…". A negative limit never matches and cuts nothing.
    if (chars == max_chars) return out + "…";
    const std::size_t n = WellFormedAt(s, i);
    // A malformed byte is consumed alone, so decoding resumes at the very next byte.
    const std::string_view ch = s.substr(i, n == 0 ? 1 : n);
    const auto b = static_cast<unsigned char>(ch[0]);
    // C1 controls are encoded as C2 80 to C2 9F, hence the look at the second byte.
    const bool control = b < 0x20 || b == 0x7F ||
                         (n == 2 && b == 0xC2 && static_cast<unsigned char>(ch[1]) < 0xA0) ||
                         ch == "\xEF\xBF\xBD";  // U+FFFD stands for a character lost
    if (n == 0 || control)
      out += '?';
    else
      out += ch;
    i += ch.size();
  }
  return out;
}

}  // namespace platform
