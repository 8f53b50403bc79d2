/*
 * Turns a compiled-in template text into the same ChartTable an import plans from, so templates
 * pass through the ordinary row checks. TemplateChart drops blank lines, # lines and the
 * template's own header, then splits each remaining line at its tabs and reorders the fields. The
 * header and the rows both take their flag columns from kFlagLetters, which keeps them aligned.
 */
#include "apps/chart/templates.h"

#include <array>

namespace chart {
namespace {

constexpr std::array<std::string_view, 3> kNames = {"enterprise-2006", "small-enterprise-2013",
                                                    "empty"};
// Entry i belongs to kNames[i], so both arrays must keep the same order.
constexpr std::array<TemplateId, 3> kIds = {TemplateId::kEnterprise2006,
                                            TemplateId::kSmallEnterprise2013, TemplateId::kEmpty};

// The flag letters of a template's last column and the columns they set.
struct FlagLetter {
  char letter;
  std::string_view column;
};
constexpr std::array<FlagLetter, 5> kFlagLetters = {{
    {'J', "是否出日记帐"},
    {'B', "是否出银行帐"},
    {'C', "是否现金科目"},
    {'S', "是否结算科目"},
    {'I', "是否存货科目"},
}};

std::vector<std::string> SplitTabs(std::string_view line) {
  std::vector<std::string> out;
  for (;;) {
    const std::size_t tab = line.find('\t');
    // Empty fields are kept so later ones stay in place: "a", tab, tab, "b" gives three fields.
    out.emplace_back(line.substr(0, tab));
    if (tab == std::string_view::npos) return out;
    line.remove_prefix(tab + 1);
  }
}

// A template line (code, name, base, category, direction, flags) in the chart layout.
std::vector<std::string> ChartFields(std::vector<std::string> t) {
  // Pads a short line, so that t[5] exists and a line without flags gives five "0" cells.
  t.resize(6);
  // Leaves out the base, t[2], and puts direction before category as the header does. Flags "JC"
  // then add 1, 0, 1, 0, 0.
  std::vector<std::string> out = {t[0], t[1], t[4], t[3]};
  for (const FlagLetter& f : kFlagLetters)
    out.push_back(t[5].find(f.letter) != std::string::npos ? "1" : "0");
  return out;
}

}  // namespace

std::span<const std::string_view> TemplateNames() { return kNames; }

std::optional<TemplateId> FindTemplate(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return kIds[i];
  return std::nullopt;
}

std::string TemplateNameList() {
  std::string s;
  for (std::string_view n : kNames) s.append(s.empty() ? "" : ", ").append(n);
  return s;
}

ChartTable TemplateChart(TemplateId id) {
  ChartTable t;
  t.header = {"科目编码", "科目名称", "余额方向", "科目类别"};
  for (const FlagLetter& f : kFlagLetters) t.header.emplace_back(f.column);
  std::string_view file = TemplateFile(id);
  bool header_seen = false;
  for (int line = 1; !file.empty(); ++line) {
    const std::size_t nl = file.find('\n');
    std::string_view text = file.substr(0, nl);
    // A last line without a newline uses up the rest, which ends the loop.
    file.remove_prefix(nl == std::string_view::npos ? file.size() : nl + 1);
    if (text.empty() || text.front() == '#') continue;
    if (!header_seen) {
      header_seen = true;  // the template's own header line
      continue;
    }
    t.rows.push_back({line, ChartFields(SplitTabs(text))});
  }
  return t;
}

}  // namespace chart
