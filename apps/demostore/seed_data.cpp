/*
 * Parses the seed text in one pass: lines are cut off the front, cleaned of line ends and
 * comments, split at tabs and added to a table. The first line a table receives becomes its
 * columns, the later ones its rows.
 */
#include "apps/demostore/seed_data.h"

namespace demostore {
namespace {

// Empty fields are kept: "a", two tabs and "b" give three fields, the middle one empty.
std::vector<std::string> SplitTabs(std::string_view line) {
  std::vector<std::string> out;
  std::size_t from = 0;
  for (;;) {
    std::size_t tab = line.find('\t', from);
    out.emplace_back(line.substr(from, tab == std::string_view::npos ? tab : tab - from));
    if (tab == std::string_view::npos) return out;
    from = tab + 1;
  }
}

// Calls f for every line that is neither empty nor a comment, without its line end.
template <class F>
void ForEachLine(std::string_view file, F f) {
  while (!file.empty()) {
    std::size_t nl = file.find('\n');
    std::string_view line = file.substr(0, nl);
    file.remove_prefix(nl == std::string_view::npos ? file.size() : nl + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty() && line.front() != '#') f(line);
  }
}

void AddLine(SeedTable& t, std::string_view line) {
  std::vector<std::string> fields = SplitTabs(line);
  if (t.columns.empty()) {
    t.columns = std::move(fields);
    return;
  }
  // Short rows are padded with "" and extra fields are dropped, so callers can index a row by any
  // column position.
  fields.resize(t.columns.size());
  t.rows.push_back(std::move(fields));
}

}  // namespace

SeedTable ParseTable(std::string_view file) {
  SeedTable t;
  ForEachLine(file, [&](std::string_view line) { AddLine(t, line); });
  return t;
}

std::map<std::string, SeedTable> ParseSections(std::string_view file) {
  std::map<std::string, SeedTable> sections;
  SeedTable* current = nullptr;
  ForEachLine(file, [&](std::string_view line) {
    if (line.front() == '[' && line.back() == ']') {
      // The pointer stays valid while further sections are added, because std::map does not move
      // its elements. Lines before the first section header are skipped.
      current = &sections[std::string(line.substr(1, line.size() - 2))];
    } else if (current) {
      AddLine(*current, line);
    }
  });
  return sections;
}

}  // namespace demostore
