// The texts of the chart-of-accounts report as RTF text, for a file written in code page
// 936 (platform::WriteTextFileCp936).
//
// A word processor reads a Chinese character given as its two code page 936 bytes several
// times faster than as two "\'hh" escapes, and the file is a third of the size; so the
// report leaves such characters as they are (UTF-8 here, two bytes in the file). The one
// exception is a character whose second byte is "\", "{" or "}": RTF would read that byte
// as the start of a control word or group, so it is written as escapes.
#pragma once

#include <string>
#include <string_view>

namespace kjkm_host {

// Appends text as RTF text: "\" "{" "}" as "\\" "\{" "\}", a tab as "\tab ", a CR LF pair
// as "\par " (as kxRTF::AppendTextToRTF does); a character that code page 936 writes in two
// bytes stays as it is, unless its second byte is 0x5C, 0x7B or 0x7D, which is written
// "\'hh\'hh" (lower-case hexadecimal). Every other character, those code page 936 cannot
// encode included, stays as it is for the file writer's fallback. Never fails.
void AppendReportText(std::string& out, std::string_view text);

}  // namespace kjkm_host
