/*
 * Picks a chart file's encoding from its bytes and gives the text back as UTF-8. DecodeChartText
 * drops a byte-order mark, keeps the rest when all of it is valid UTF-8, and otherwise converts
 * all of it from code page 936. The choice covers the whole text, so one invalid byte anywhere
 * switches every line.
 */
#include "apps/chart/text_decode.h"

#include <vector>

#include "platform/cp936.h"
#include "platform/utf8.h"

namespace chart {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// The length of the UTF-8 sequence led by b, with the allowed range of its second byte;
// 0 for a byte that cannot lead one.
struct Lead {
  int length;
  unsigned char low, high;
};
// The narrowed ranges reject overlong forms after E0 and F0, surrogates after ED, and values above
// U+10FFFF after F4.
Lead LeadOf(unsigned char b) {
  if (b < 0x80) return {1, 0, 0};
  if (b >= 0xC2 && b <= 0xDF) return {2, 0x80, 0xBF};
  if (b == 0xE0) return {3, 0xA0, 0xBF};
  if (b == 0xED) return {3, 0x80, 0x9F};
  if (b >= 0xE1 && b <= 0xEF) return {3, 0x80, 0xBF};
  if (b == 0xF0) return {4, 0x90, 0xBF};
  if (b >= 0xF1 && b <= 0xF3) return {4, 0x80, 0xBF};
  if (b == 0xF4) return {4, 0x80, 0x8F};
  return {0, 0, 0};
}

// Two-byte code page 936 code (lead << 8 | trail) -> code point, built once from the
// encoding table.
const std::vector<char32_t>& DecodeTable() {
  static const std::vector<char32_t> table = [] {
    std::vector<char32_t> t(0x10000, 0);
    const std::uint16_t* enc = platform::Cp936Table();
    // Going upwards and filling only empty slots keeps the lowest code point when several share a
    // code. A slot left at 0 means no character.
    for (char32_t cp = 0x80; cp < 0x10000; ++cp)
      if (enc[cp] != platform::kCp936None && enc[cp] > 0xFF && t[enc[cp]] == 0) t[enc[cp]] = cp;
    return t;
  }();
  return table;
}

}  // namespace

bool IsValidUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const Lead lead = LeadOf(static_cast<unsigned char>(s[i]));
    // The length test also rejects a sequence cut off by the end of the text.
    if (lead.length == 0 || i + lead.length > s.size()) return false;
    for (int k = 1; k < lead.length; ++k) {
      const auto b = static_cast<unsigned char>(s[i + k]);
      const unsigned char low = k == 1 ? lead.low : 0x80;
      const unsigned char high = k == 1 ? lead.high : 0xBF;
      if (b < low || b > high) return false;
    }
    i += lead.length;
  }
  return true;
}

std::string Cp936ToUtf8(std::string_view s) {
  const std::vector<char32_t>& table = DecodeTable();
  std::string out;
  // A two-byte character usually takes three bytes in UTF-8, hence the factor.
  out.reserve(s.size() * 3 / 2);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      out += static_cast<char>(b);
    } else if (b == 0x80) {
      out += platform::Utf8Of(U'\u20AC');  // the one-byte euro sign
    } else if (i + 1 < s.size()) {
      // Uses up the trail byte even when the pair has no character, so a bad pair gives one
      // U+FFFD. Bytes D6 D0 make 0xD6D0, which is 中.
      const auto code = static_cast<std::size_t>(b << 8 | static_cast<unsigned char>(s[++i]));
      out += platform::Utf8Of(table[code] ? table[code] : U'\uFFFD');
    } else {
      out += platform::Utf8Of(U'\uFFFD');
    }
  }
  return out;
}

std::string DecodeChartText(std::string_view bytes) {
  if (bytes.starts_with(kBom)) bytes.remove_prefix(kBom.size());
  if (IsValidUtf8(bytes)) return std::string(bytes);
  return Cp936ToUtf8(bytes);
}

}  // namespace chart
