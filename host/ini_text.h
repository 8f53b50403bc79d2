// The text of an INI-style status file (internal to ProfileFile): finding an entry and
// setting one. Lines end in LF or CR LF; "[name]" starts a section; "key=value" is an
// entry (blanks around the key do not count, the value is everything after the first
// "="); other lines are kept as they are. Values are escaped (\\, \n, \r) so that one
// entry stays on one line.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace host::detail {

// The unescaped value of key in section, or nullopt when there is none.
std::optional<std::string> IniValue(std::string_view text, std::string_view section,
                                    std::string_view key);
// The text with key in section set to value: the entry's line is replaced, or a line is
// added after the section's last entry, or the section is added at the end.
std::string IniWithValue(std::string_view text, std::string_view section, std::string_view key,
                         std::string_view value);

}  // namespace host::detail
