#include "apps/kjkm-host/report_text.h"

#include <cstddef>
#include <cstdint>

#include "platform/cp936.h"
#include "rtf/render/rtf_text.h"

namespace kjkm_host {

namespace {

// Whether RTF reads the byte as the start of a control word or group.
constexpr bool IsRtfControl(unsigned char b) { return b == '\\' || b == '{' || b == '}'; }

// The length of the text at i that must go through kxRTF's escaping: an ASCII character
// RTF does not take as it is (a CR LF pair as one), or a character whose code page 936
// second byte RTF would read as a control. 0 when the character at i stays as it is; `next`
// is set to the position after it.
std::size_t EscapedLength(std::string_view text, std::size_t i, std::size_t& next,
                          const std::uint16_t* table) {
  const auto b = static_cast<unsigned char>(text[i]);
  if (b < 0x80) {
    next = i + 1;
    if (IsRtfControl(b) || b == '\t') return 1;
    if (b == '\r') return i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
    return 0;
  }
  next = i;
  const char32_t cp = platform::NextUtf8(text, next);
  if (cp >= 0x10000) return 0;
  const std::uint16_t e = table[cp];
  const bool two_bytes = e != platform::kCp936None && e > 0xFF;
  return two_bytes && IsRtfControl(static_cast<unsigned char>(e & 0xFF)) ? next - i : 0;
}

}  // namespace

void AppendReportText(std::string& out, std::string_view text) {
  const std::uint16_t* table = platform::Cp936Table();
  std::size_t kept_from = 0;  // the start of the text not yet appended
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t next = i;
    const std::size_t escaped = EscapedLength(text, i, next, table);
    if (escaped == 0) {
      i = next;
      continue;
    }
    out.append(text.substr(kept_from, i - kept_from));
    kxRTF::AppendTextToRTF(out, text.substr(i, escaped));
    i += escaped;
    kept_from = i;
  }
  out.append(text.substr(kept_from));
}

}  // namespace kjkm_host
