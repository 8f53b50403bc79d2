// The base category as the control hands it over: a text that must be a whole number
// before it may enter a statement.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace QVN_J_RWT {

// The number of a text that is a whole number (blanks around it allowed, an optional
// minus sign, decimal digits, within 32 bits): " 100" -> 100. Anything else ("", "1e2",
// "100 or 1=1", "10.5") -> std::nullopt.
std::optional<int32_t> ParseWholeNumber(std::string_view text);

}  // namespace QVN_J_RWT
