// The text of a chart file as UTF-8, whatever spreadsheet program wrote it: UTF-8 with or
// without a byte-order mark, or code page 936 (GBK), which programs on Chinese systems
// write. The bytes count as UTF-8 exactly when they are valid UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace chart {

// True when the bytes are valid UTF-8 (no overlong forms, no surrogates, at most U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

// Code page 936 bytes as UTF-8; a byte pair without a character becomes U+FFFD.
std::string Cp936ToUtf8(std::string_view bytes);

// The file's text as UTF-8 without a byte-order mark.
std::string DecodeChartText(std::string_view bytes);

}  // namespace chart
