// The report's texts as RTF text: Chinese characters kept for the code page 936 file
// writer, except those whose second byte RTF would read as a control.
#include "apps/kjkm-host/report_text.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/cp936.h"
#include "platform/utf8.h"
#include "rtf/render/rtf_text.h"

namespace kjkm_host {
namespace {

std::string ReportText(std::string_view text) {
  std::string out = "x";  // appends after what is there
  AppendReportText(out, text);
  return out.substr(1);
}

TEST(ReportText, KeepsWhatTheFileWriterEncodesAndEscapesWhatRtfWouldReadAsControls) {
  const struct {
    const char* text;
    const char* rtf;
  } cases[] = {
      {"", ""},
      {"1001 cash", "1001 cash"},
      {"库存现金", "库存现金"},
      {"a\\b{c}d", "a\\\\b\\{c\\}d"},
      {"甲\t乙\r\n丙\r丁\n", "甲\\tab 乙\\par 丙\r丁\n"},
      // Second bytes 0x5C, 0x7B, 0x7D: "乗" is 81 5C, "亄" 81 7B, "亇" 81 7D.
      {"乗", "\\'81\\'5c"},
      {"科目亄亇名", "科目\\'81\\'7b\\'81\\'7d名"},
      // A second byte that is an ASCII letter is harmless: "丂" is 81 40, "丄" 81 43.
      {"丂a丄", "丂a丄"},
      // Code page 936 cannot encode these: left for the writer's Unicode escapes.
      {"ê😀", "ê😀"},
      {"\xff\xfe", "\xff\xfe"},  // invalid UTF-8 stays as it is, as kxRTF keeps it
  };
  for (const auto& c : cases) EXPECT_EQ(ReportText(c.text), c.rtf) << c.text;
}

// The bytes an RTF reader that knows nothing of double-byte characters takes from the
// file's text: "\'hh" is byte hh, "\\" "\{" "\}" the character, "\tab " a tab; any other
// control word, or a group brace, is not text (nullopt).
std::optional<std::string> ReadAsRtfText(std::string_view file) {
  std::string bytes;
  for (std::size_t i = 0; i < file.size(); ++i) {
    const char c = file[i];
    if (c == '{' || c == '}') return std::nullopt;
    if (c != '\\') {
      bytes += c;
      continue;
    }
    const std::string_view rest = file.substr(i + 1);
    if (rest.starts_with("'") && rest.size() >= 3) {
      bytes += static_cast<char>(std::stoi(std::string(rest.substr(1, 2)), nullptr, 16));
      i += 3;
    } else if (rest.starts_with("\\") || rest.starts_with("{") || rest.starts_with("}")) {
      bytes += rest[0];
      i += 1;
    } else if (rest.starts_with("tab ")) {
      bytes += '\t';
      i += 4;
    } else {
      return std::nullopt;
    }
  }
  return bytes;
}

// Every character code page 936 writes in two bytes, in one text: written to the file, a
// reader takes exactly those bytes back, whatever each character's second byte is.
TEST(ReportText, EveryDoubleByteCharacterReadsBackFromTheFileAsItsOwnBytes) {
  const std::uint16_t* table = platform::Cp936Table();
  std::string text;
  int special = 0;
  for (char32_t cp = 0x80; cp < 0x10000; ++cp) {
    if (table[cp] == platform::kCp936None || table[cp] <= 0xFF) continue;
    text += platform::Utf8Of(cp);
    const int trail = table[cp] & 0xFF;
    special += trail == '\\' || trail == '{' || trail == '}';
  }
  text += " \\{}\t";
  ASSERT_GT(special, 100);  // the characters that matter are among them
  const std::string file = platform::Utf8ToCp936(ReportText(text));
  EXPECT_EQ(ReadAsRtfText(file), platform::Utf8ToCp936(text));
  // kxRTF's escaped form reads back the same, at more than twice the size.
  const std::string escaped = platform::Utf8ToCp936(kxRTF::TextToRTF(text));
  EXPECT_EQ(ReadAsRtfText(escaped), platform::Utf8ToCp936(text));
  EXPECT_GT(escaped.size(), 2 * file.size());
}

}  // namespace
}  // namespace kjkm_host
