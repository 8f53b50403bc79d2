#include "host/ini_text.h"

#include <vector>

#include "platform/text.h"

namespace host::detail {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// The lines of the text, each without its line end.
std::vector<std::string_view> Lines(std::string_view text) {
  if (text.starts_with(kBom)) text.remove_prefix(kBom.size());
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return lines;
}

// The name of a section line ("[Form]" -> "Form"), or nullopt for another line.
std::optional<std::string> SectionName(std::string_view line) {
  std::string t = platform::Trim(line);
  if (t.size() < 2 || t.front() != '[' || t.back() != ']') return std::nullopt;
  return platform::Trim(std::string_view(t).substr(1, t.size() - 2));
}

// True when the line is an entry of key; value_at gets the offset of its value.
bool IsEntryOf(std::string_view line, std::string_view key, std::size_t& value_at) {
  std::size_t eq = line.find('=');
  if (eq == std::string_view::npos || platform::Trim(line.substr(0, eq)) != key) return false;
  value_at = eq + 1;
  return true;
}

std::string Escape(std::string_view value) {
  std::string out;
  for (char c : value) {
    if (c == '\\')
      out += "\\\\";
    else if (c == '\n')
      out += "\\n";
    else if (c == '\r')
      out += "\\r";
    else
      out += c;
  }
  return out;
}

std::string Unescape(std::string_view value) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char next = i + 1 < value.size() ? value[i + 1] : '\0';
    if (value[i] == '\\' && (next == '\\' || next == 'n' || next == 'r')) {
      out += next == 'n' ? '\n' : next == 'r' ? '\r' : '\\';
      ++i;
    } else {
      out += value[i];
    }
  }
  return out;
}

// Where an entry of key in section is, or where one would go.
struct Place {
  bool section_found = false;
  std::size_t entry = std::string_view::npos;  // line of the entry
  std::size_t value_at = 0;                    // offset of its value in that line
  std::size_t after_last = 0;                  // line after the section's last non-blank line
};

Place Find(const std::vector<std::string_view>& lines, std::string_view section,
           std::string_view key) {
  Place p;
  bool inside = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (auto name = SectionName(lines[i])) {
      inside = *name == section;
      if (inside && !p.section_found) {
        p.section_found = true;
        p.after_last = i + 1;
      }
      continue;
    }
    if (!inside) continue;
    if (!platform::Trim(lines[i]).empty()) p.after_last = i + 1;
    std::size_t at = 0;
    if (p.entry == std::string_view::npos && IsEntryOf(lines[i], key, at)) {
      p.entry = i;
      p.value_at = at;
    }
  }
  return p;
}

// Lines end in "\n"; a line whose text itself ends in a CR gets "\r\n", because reading
// takes one CR before the line feed as part of the line end and the text must keep its own.
std::string Join(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + (l.ends_with('\r') ? "\r\n" : "\n");
  return out;
}

}  // namespace

std::optional<std::string> IniValue(std::string_view text, std::string_view section,
                                    std::string_view key) {
  const auto lines = Lines(text);
  const Place p = Find(lines, section, key);
  if (p.entry == std::string_view::npos) return std::nullopt;
  return Unescape(lines[p.entry].substr(p.value_at));
}

std::string IniWithValue(std::string_view text, std::string_view section, std::string_view key,
                         std::string_view value) {
  const auto views = Lines(text);
  const Place p = Find(views, section, key);
  std::vector<std::string> lines(views.begin(), views.end());
  std::string entry = std::string(key) + "=" + Escape(value);
  if (p.entry != std::string_view::npos) {
    lines[p.entry] = std::move(entry);
  } else if (p.section_found) {
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(p.after_last), std::move(entry));
  } else {
    lines.push_back("[" + std::string(section) + "]");
    lines.push_back(std::move(entry));
  }
  return Join(lines);
}

}  // namespace host::detail
