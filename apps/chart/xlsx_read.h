// Reading a chart from an XLSX workbook, in the form the XLSX export writes it (one sheet
// per base category, each with a header row, or one sheet holding every account): each
// sheet's header row (its first row with a non-empty cell) names its columns as a CSV
// header does, and its rows below are handed to the import's planner as they are parsed,
// so memory grows with the accounts taken, not with the file. Sheets are read in the
// workbook's order; cells are placed by their reference (A1…), so a gap is an empty cell.
//
// A cell's text: a shared or inline string (rich text runs joined, phonetic runs left
// out, _xHHHH_ escapes decoded), a formula's cached result, a number as its text exactly as
// stored ("1001" stays "1001"), a boolean as "1" or "0". A date (a date cell, or a number
// whose style has a date format) or an error value in a column the import reads rejects its
// row. Refused before much is read: what is no zip archive, has no workbook or no
// worksheet, an entry that would inflate beyond the import's limits (xlsx_zip.h), and a
// workbook with more than kMaxEmptyCells empty cells and rows.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "apps/chart/import_plan.h"
#include "apps/chart/store_snapshot.h"

namespace chart {

class ZipArchive;

// The most empty cells (and rows without any cell) a workbook may hold: a chart has none
// to speak of, and a sheet of a million of them is a file to refuse, not to walk.
inline constexpr std::size_t kMaxEmptyCells = 200000;

inline constexpr std::string_view kMsgDateCell = "是日期，科目表中没有日期";
inline constexpr std::string_view kMsgErrorCell = "是公式的错误值";

class XlsxChartReader {
 public:
  // Told how far the sheets are read: bytes inflated of all the sheets'.
  using Progress = std::function<void(std::size_t done, std::size_t total)>;

  // Opens the workbook in the file open at fd (fd stays the caller's) or in bytes (which
  // must outlive the reader), reading its sheet list, styles and shared strings. Null, with
  // error set, for a workbook that cannot be read.
  static std::unique_ptr<XlsxChartReader> OpenFd(int fd, std::string& error);
  static std::unique_ptr<XlsxChartReader> OpenBytes(std::string_view bytes, std::string& error);
  ~XlsxChartReader();
  XlsxChartReader(const XlsxChartReader&) = delete;
  XlsxChartReader& operator=(const XlsxChartReader&) = delete;

  // The header the planner is made with: rows are handed over in this column order,
  // whatever order each sheet has.
  static const std::vector<std::string>& PlannerHeader();

  // Hands every row of every sheet to planner (made with PlannerHeader()), numbered through
  // the workbook (Locate tells them back). Answers "" or the error (a sheet without a
  // needed column, a damaged part, too many empty cells), which leaves the planner's rows
  // incomplete. REQUIRES: called once.
  std::string Feed(ImportPlanner& planner, const Progress& progress = {});

  // Gives each rejection of the plan its sheet and its line in that sheet.
  void Locate(std::vector<Rejection>& rejections) const;

 private:
  class Impl;
  static std::unique_ptr<XlsxChartReader> Open(std::unique_ptr<ZipArchive> zip, std::string& error);
  explicit XlsxChartReader(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// What importing the workbook in bytes would plan against a store's snapshot and rule,
// without a store: the plan (rejections located), or an empty plan with error set.
ImportPlan PlanChartXlsx(std::string_view bytes, const StoreSnapshot& store, std::string_view rule,
                         bool update, std::string& error);

}  // namespace chart
