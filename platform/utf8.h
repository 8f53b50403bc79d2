// Code points of UTF-8 text, for key events that carry one character each.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The code points of s in order; an invalid byte gives one code point of its own value
// (so the count agrees with CharLength).
std::vector<char32_t> CodePoints(std::string_view s);
// The UTF-8 form of one code point; "" for values beyond U+10FFFF.
std::string Utf8Of(char32_t cp);

}  // namespace platform
