// Character helpers over UTF-8 text. Lengths and positions count characters (code
// points), not bytes, as the account code rules and the forms count them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Removes leading and trailing blanks (space, tab, CR, LF, the ideographic space U+3000).
std::string Trim(std::string_view s);
// Number of characters. Invalid UTF-8 bytes count one each.
std::size_t CharLength(std::string_view s);
// The first n characters (all of s when it is shorter; "" for n <= 0).
std::string Left(std::string_view s, long n);
// From the 1-based character position start, n characters (n < 0: to the end).
// A start beyond the end gives "".
std::string Mid(std::string_view s, long start, long n = -1);
// The leading decimal number of a text, after leading blanks: optional sign, digits,
// optional fraction. Empty or non-numeric text is 0 ("12ab" -> 12, "ab" -> 0, "-1.5" -> -1.5).
double NumericValue(std::string_view s);
// ASCII upper case; other characters stay as they are.
std::string UpperAscii(std::string_view s);
// True when s is non-empty and every character is a decimal digit 0-9.
bool IsAllDigits(std::string_view s);
// A text as a message may show it: at most max_chars characters, then "…" when it was longer;
// a control character (C0, DEL, C1), U+FFFD and a byte that is not well-formed UTF-8 each
// shown as '?', so a stored or read text cannot move a terminal's cursor or title.
std::string ShownText(std::string_view s, long max_chars = 24);

}  // namespace platform
