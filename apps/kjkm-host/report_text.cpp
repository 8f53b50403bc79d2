#include "apps/kjkm-host/report_text.h"

#include <cstddef>
#include <cstdint>

#include "platform/cp936.h"
#include "rtf/render/rtf_text.h"

namespace kjkm_host {

namespace {

// Whether RTF reads the byte as the start of a control word or group.
constexpr bool IsRtfControl(unsigned char b) { return b == '\\' || b == '{' || b == '}'; }

// Whether a character beyond ASCII goes into the report as it is: all do but those code
// page 936 writes in two bytes whose second byte RTF would read as a control.
bool KeptAsItIs(char32_t cp, const std::uint16_t* table) {
  if (cp >= 0x10000) return true;
  const std::uint16_t e = table[cp];
  return e == platform::kCp936None || e <= 0xFF || !IsRtfControl(static_cast<unsigned char>(e));
}

}  // namespace

// ASCII and the characters not kept go through kxRTF's escaping in runs, so a CR LF pair
// stays one line break; the kept characters are copied between those runs.
void AppendReportText(std::string& out, std::string_view text) {
  const std::uint16_t* table = platform::Cp936Table();
  std::size_t escaped_from = 0;  // the start of the run not yet appended
  std::size_t i = 0;
  while (i < text.size()) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    std::size_t next = i;
    if (KeptAsItIs(platform::NextUtf8(text, next), table)) {
      kxRTF::AppendTextToRTF(out, text.substr(escaped_from, i - escaped_from));
      out.append(text.substr(i, next - i));
      escaped_from = next;
    }
    i = next;
  }
  kxRTF::AppendTextToRTF(out, text.substr(escaped_from));
}

}  // namespace kjkm_host
