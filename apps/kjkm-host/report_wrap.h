// Fitting a text into a column of the chart report where the word processor does not wrap
// it: the ruled rows of report_layout.h. The width of a text is estimated from its
// characters at the report's 9 pt, never below what a CJK font draws, and a text too wide
// for its column is cut into lines that fit.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kjkm_host {

// The em of the report's 9 pt type, in twips.
inline constexpr int kReportEm = 180;

// An upper estimate in twips of the width of UTF-8 text at 9 pt in a CJK font: a wide
// character (platform/wide_character.h) and any character but an ASCII digit one em, an
// ASCII digit 0.6 em, and a quarter em more where a wide and another character meet (the
// space word processors put between Chinese and Latin text). Never fails.
int EstimatedWidth(std::string_view utf8);

// The text cut between characters into lines of at most `width` twips by EstimatedWidth,
// in order; each line has at least one character, so a character wider than `width` gets
// a line of its own. A control character (tab, line break) becomes a space, as it must not
// move the columns after it. "" gives no line. Never fails on any input.
std::vector<std::string> WrapToWidth(std::string_view utf8, int width);

}  // namespace kjkm_host
