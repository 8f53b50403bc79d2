/*
 * Turns the compiled-in template files into chart tables and looks templates up by name.
 * TemplateChart walks a file line by line, and SplitTabs and ChartFields bring each account line
 * into the column order of the header it built.
 */
#include "apps/chart/templates.h"

#include <array>

namespace chart {
namespace {

constexpr std::array<TemplateInfo, 3> kTemplates = {{
    {"enterprise-2006", "企业会计准则（2006）", TemplateId::kEnterprise2006},
    {"small-enterprise-2013", "小企业会计准则（2013）", TemplateId::kSmallEnterprise2013},
    {"empty", "空白账套", TemplateId::kEmpty},
}};

// The flag letters of a template's last column and the columns they set.
struct FlagLetter {
  char letter;
  std::string_view column;
};
// The order here sets the order of the flag columns in both the header and the rows. Flags "JC"
// give 1, 0, 1, 0, 0.
constexpr std::array<FlagLetter, 5> kFlagLetters = {{
    {'J', "是否出日记帐"},
    {'B', "是否出银行帐"},
    {'C', "是否现金科目"},
    {'S', "是否结算科目"},
    {'I', "是否存货科目"},
}};

// Empty fields are kept: two tabs in a row give an empty string between them.
std::vector<std::string> SplitTabs(std::string_view line) {
  std::vector<std::string> out;
  for (;;) {
    const std::size_t tab = line.find('\t');
    out.emplace_back(line.substr(0, tab));
    if (tab == std::string_view::npos) return out;
    line.remove_prefix(tab + 1);
  }
}

// A template line (code, name, base, category, direction, flags) in the chart layout.
std::vector<std::string> ChartFields(std::vector<std::string> t) {
  // A line that leaves out trailing columns gets empty ones, so missing flags all read as "0".
  t.resize(6);
  // Direction goes before category to match the header, and the base column is dropped.
  std::vector<std::string> out = {t[0], t[1], t[4], t[3]};
  for (const FlagLetter& f : kFlagLetters)
    out.push_back(t[5].find(f.letter) != std::string::npos ? "1" : "0");
  return out;
}

}  // namespace

std::span<const TemplateInfo> Templates() { return kTemplates; }

std::optional<TemplateId> FindTemplate(std::string_view name) {
  for (const TemplateInfo& t : kTemplates)
    if (t.name == name) return t.id;
  return std::nullopt;
}

std::string TemplateNameList() {
  std::string s;
  for (const TemplateInfo& t : kTemplates) s.append(s.empty() ? "" : ", ").append(t.name);
  return s;
}

ChartTable TemplateChart(TemplateId id) {
  ChartTable t;
  t.header = {"科目编码", "科目名称", "余额方向", "科目类别"};
  for (const FlagLetter& f : kFlagLetters) t.header.emplace_back(f.column);
  std::string_view file = TemplateFile(id);
  bool header_seen = false;
  // Skipped lines are counted too, which keeps the row numbers equal to the file's.
  for (int line = 1; !file.empty(); ++line) {
    const std::size_t nl = file.find('\n');
    std::string_view text = file.substr(0, nl);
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
