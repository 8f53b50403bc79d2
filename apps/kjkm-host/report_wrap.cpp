/*
 * Estimates text widths in twips and cuts text into lines, decoding one code point at a time. Both
 * functions feed the code points in order to a WidthMeter, which remembers whether the previous
 * one was wide. A meter therefore serves one run of text and has to start afresh with each line.
 */
#include "apps/kjkm-host/report_wrap.h"

#include "platform/cp936.h"
#include "platform/wide_character.h"

namespace kjkm_host {

namespace {

constexpr int kDigitWidth = kReportEm * 3 / 5;
constexpr int kScriptGap = kReportEm / 4;

// Measures text one character at a time.
class WidthMeter {
 public:
  // The width the character adds to the text measured so far.
  int Add(char32_t cp) {
    const bool wide = platform::IsWideCharacter(cp);
    int w = (cp >= U'0' && cp <= U'9') ? kDigitWidth : kReportEm;
    // The gap is charged to the later character: a wide character followed by "1" measures 180 +
    // (108 + 45) = 333 twips.
    if (!empty_ && wide != wide_) w += kScriptGap;
    empty_ = false;
    wide_ = wide;
    return w;
  }

 private:
  bool empty_ = true;
  bool wide_ = false;
};

}  // namespace

int EstimatedWidth(std::string_view utf8) {
  WidthMeter meter;
  int width = 0;
  for (std::size_t pos = 0; pos < utf8.size();) width += meter.Add(platform::NextUtf8(utf8, pos));
  return width;
}

std::vector<std::string> WrapToWidth(std::string_view utf8, int width) {
  std::vector<std::string> lines;
  WidthMeter meter;
  int used = 0;
  for (std::size_t pos = 0; pos < utf8.size();) {
    const std::size_t from = pos;
    const char32_t cp = platform::NextUtf8(utf8, pos);
    int w = meter.Add(cp);
    if (lines.empty() || (used > 0 && used + w > width)) {
      lines.emplace_back();
      // w may include a gap against the character before the cut, so a fresh meter measures cp
      // again as the first of its line.
      meter = WidthMeter();
      w = meter.Add(cp);
      used = 0;
    }
    used += w;
    if (cp < 0x20)
      lines.back() += ' ';
    else
      lines.back().append(utf8.substr(from, pos - from));
  }
  return lines;
}

}  // namespace kjkm_host
