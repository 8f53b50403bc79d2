#include "apps/kjkm-host/chart_report.h"

#include <cctype>
#include <cstdio>
#include <stdexcept>
#include <string_view>

#include "apps/chart/store_firm.h"
#include "apps/kjkm-host/report_layout.h"
#include "control/account/base_category.h"
#include "control/account/load_query.h"
#include "control/account/mEmVswz.h"
#include "control/account/stored_level.h"
#include "host/Database.h"
#include "host/Recordset.h"
#include "platform/files.h"
#include "rtf/kxRTF.h"
#include "rtf/render/rtf_text.h"

namespace kjkm_host {

namespace {

using QVN_J_RWT::mEmVswz;

ReportAccount AccountOf(const platform::ValueArray& rows, int r, const QVN_J_RWT::RowLevel& level) {
  auto text = [&](mEmVswz c) { return rows.At(c, r).ToText(); };
  ReportAccount a;
  a.code = text(QVN_J_RWT::SubjectCode);
  a.name = text(QVN_J_RWT::SubjectName);
  a.level = level.level;
  a.direction = text(QVN_J_RWT::Direction);
  a.category = text(QVN_J_RWT::SubjectSortName);
  a.currency_kind = text(QVN_J_RWT::exoCoinName);
  a.disabled = rows.At(QVN_J_RWT::IsUse, r).ToNumber() == 0;
  a.system = rows.At(QVN_J_RWT::IsSystemSubject, r).ToNumber() != 0;
  return a;
}

ReportOutcome OpenInWordProcessor(const std::string& file) {
  const std::string written = "报表已写入 " + file + "，但";
  try {
    if (kxRTF::cRTFDocument::OpenInWord(file)) return {};
    return {ReportFailure::Open, written + "系统中没有登记字处理程序，无法打开它"};
  } catch (const std::exception& e) {
    return {ReportFailure::Open, written + "无法启动字处理程序：" + e.what()};
  }
}

}  // namespace

std::string IndentedName(const ReportAccount& account) {
  std::string indent;
  for (int i = 1; i < account.level; ++i) indent += "\u3000\u3000";
  return indent + account.name;
}

// The RTF goes to the file as kxRTF's Save writes a document: what code page 936 cannot
// encode as Unicode escapes.
std::string WriteChartReportRtf(const std::vector<ReportSection>& sections,
                                const ReportFrame& frame, const std::string& file) {
  try {
    platform::WriteTextFileCp936(file, ChartReportRtf(sections, frame), kxRTF::AppendUnicodeEscape);
    return {};
  } catch (const std::exception& e) {
    return e.what();
  }
}

bool IsPdfFile(const std::string& file) {
  constexpr std::string_view kPdf = ".pdf";
  if (file.size() < kPdf.size()) return false;
  for (std::size_t i = 0; i < kPdf.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(file[file.size() - kPdf.size() + i])) != kPdf[i])
      return false;
  return true;
}

std::vector<ReportSection> ReadChart(host::Database& db, const std::string& code_rule) {
  std::vector<ReportSection> sections;
  std::vector<std::string> wrong_levels;
  host::ReadTransaction read(db);  // the five categories as one commit left them
  if (!read.Error().empty()) throw std::runtime_error(read.Error());
  for (const QVN_J_RWT::BaseCategory& base : QVN_J_RWT::kBaseCategories) {
    ReportSection s{std::string(base.code), std::string(base.caption), {}};
    host::Recordset rs =
        db.CreateCommand(QVN_J_RWT::BuildLoadQuery(std::stoi(s.base_category), false), 1)
            .OpenRecordset();
    if (const std::string error = db.LastError().Description(); !error.empty())
      throw std::runtime_error(error);
    if (!rs.IsBOF()) {
      const platform::ValueArray rows = rs.GetRows(-1);
      for (int r = 0; r < rows.Rows(); ++r) {
        const std::string code = rows.At(QVN_J_RWT::SubjectCode, r).ToText();
        const auto level =
            QVN_J_RWT::LevelOfStoredRow(rows.At(QVN_J_RWT::SubjectLevel, r), code, code_rule);
        if (level.stored_wrong) wrong_levels.push_back(code);
        s.accounts.push_back(AccountOf(rows, r, level));
      }
    }
    sections.push_back(std::move(s));
  }
  if (!wrong_levels.empty())
    std::fprintf(stderr, "%s\n", QVN_J_RWT::WrongLevelNotice(wrong_levels).c_str());
  return sections;
}

ReportFrame ReadReportFrame(host::Database& db, const std::string& code_rule) {
  chart::StoreFirmRead firm = chart::ReadStoreFirm(db);
  if (!firm.error.empty()) throw std::runtime_error(firm.error);
  return {code_rule, std::move(firm.firm.name), std::move(firm.firm.start)};
}

ReportOutcome WriteChartReport(host::Database& db, const std::string& code_rule,
                               const std::string& file, bool open_in_word,
                               const ReportWriter& writer) {
  std::vector<ReportSection> sections;
  ReportFrame frame;
  try {
    sections = ReadChart(db, code_rule);
    frame = ReadReportFrame(db, code_rule);
  } catch (const std::runtime_error& e) {
    return {ReportFailure::Read, std::string("读取科目时出错：") + e.what()};
  }
  if (std::string why = writer(sections, frame, file); !why.empty())
    return {ReportFailure::Write, "无法写入报表文件：" + why};
  if (open_in_word) return OpenInWordProcessor(file);
  return {};
}

}  // namespace kjkm_host
