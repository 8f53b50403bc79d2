// Checking the rows of a chart file against a store before anything is written, and what
// the checks leave to write. Every row is checked; a row is taken whole or rejected with
// the first reason found (the column, the value and why, worded as the edit form words
// its refusals). The checks take rows one at a time, as a reader hands them over, and keep
// only the accounts taken, so a reader need not hold the file.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "apps/chart/chart_table.h"
#include "apps/chart/store_snapshot.h"
#include "control/account/account_record.h"

namespace chart {

// The reasons of this file's own checks (the code checks use the edit form's messages).
inline constexpr std::string_view kMsgCodeEmpty = "科目编码为空！";
inline constexpr std::string_view kMsgNameEmpty = "科目名称为空！";
inline constexpr std::string_view kMsgNoCurrency = "无核算外币，请选择！";
inline constexpr std::string_view kMsgDirection = "余额方向只能是借或贷";
inline constexpr std::string_view kMsgNoCategory = "一级科目须指定科目类别";
inline constexpr std::string_view kMsgUnknownCategory = "没有这个科目类别";
inline constexpr std::string_view kMsgAmbiguousCategory = "科目类别名称不唯一";
inline constexpr std::string_view kMsgOtherBase = "科目类别与上级科目不属同一基类";
inline constexpr std::string_view kMsgUnknownKind = "没有这个币别种类";
inline constexpr std::string_view kMsgUnknownCurrency = "没有这个外币";
inline constexpr std::string_view kMsgUnknownItem = "没有这个核算项目";
inline constexpr std::string_view kMsgUnknownUnit = "没有这个计量单位";
inline constexpr std::string_view kMsgFlag = "只能是0或1";
inline constexpr std::string_view kMsgCodeDigits = "科目编码只能由数字0-9组成";
inline constexpr std::string_view kMsgEncoding = "无效的字符编码";
inline constexpr std::string_view kMsgControl = "含有控制字符";
inline constexpr std::string_view kMsgLeadingBreak = "不能以回车或换行开头";
inline constexpr std::string_view kMsgTooLong = "超过32767个字符";
inline constexpr std::string_view kMsgSubOtherBase = "科目类别与下级科目不属同一基类";
inline constexpr std::string_view kMsgParentDisabled = "上级科目已停用，下级科目不能使用";
inline constexpr std::string_view kMsgSubEnabled = "停用的科目下不能有使用中的下级科目";

// The longest name or mnemonic, in UTF-16 units: what the edit form's text box takes (and
// no more than a spreadsheet cell holds).
inline constexpr std::size_t kMaxTextLength = 32767;

// One rejected row.
struct Rejection {
  int line = 0;        // the file line where the row starts
  std::string column;  // the header of the column at fault
  std::string value;   // the cell as read (trimmed), as ShownValue shows it
  std::string reason;
  std::string sheet = {};  // the workbook's sheet the row is on ("" for a CSV file)
};

// A value as a message may show it: at most 24 characters and then "…", each control
// character (C0, DEL, C1), U+FFFD and each byte that is no UTF-8 shown as '?'.
std::string ShownValue(std::string_view value);

// The rejection of the row at line, its value shown as ShownValue shows it.
Rejection MakeRejection(int line, std::string_view column, std::string_view value,
                        std::string_view reason);

// "LINE:COLUMN: VALUE: REASON", or "SHEET!LINE:COLUMN: VALUE: REASON" for a row of a
// workbook's sheet.
std::string FormatRejection(const Rejection& r);

struct ImportPlan {
  // New accounts in file order (a parent before its sub-accounts), 科目ID not yet given;
  // 级次 from the code, 是否明细 0 exactly when a row of the file is below it.
  std::vector<QVN_J_RWT::AccountRecord> inserts;
  // Stored accounts the file changes (only with update), with their stored 科目ID, 级次
  // and 是否明细.
  std::vector<QVN_J_RWT::AccountRecord> updates;
  // Stored detail accounts that get a sub-account from the file: 是否明细 becomes 0.
  std::vector<std::string> parents_to_mark;
  std::vector<Rejection> rejections;
  std::size_t rows = 0;  // data rows read (rows whose cells are all empty are skipped)
};

// "" when the header has the columns every file needs (科目编码, 科目名称, 科目类别);
// otherwise a message naming the missing one.
std::string HeaderProblem(const std::vector<std::string>& header);

// Checks rows one by one, in file order, against a store. A code already stored is
// rejected as a duplicate unless update is true; then the file's cells replace the stored
// values (code, 级次 and 是否明细 stay). A new sub-account starts from what its parent
// (stored, or earlier in the file) passes on, as the edit form gives it (and is disabled
// when the parent is), a new first-level account from a new account's defaults; the file's
// non-empty cells then replace those; a cell's one leading "'" (what the CSV export puts
// before a text a spreadsheet would take for a formula) is not part of its text. 是否明细,
// 级次 and the columns this system always writes empty or 0 are not read. When the rows are
// done, Finish checks the chart they make as a whole: every account in its parent's base
// category, and no account in use below a disabled one (stored sub-accounts included: a row
// that moves or disables a stored account with sub-accounts the file leaves as they are is
// rejected). The store, rule and header must outlive the planner.
// REQUIRES: HeaderProblem(header) is "".
class ImportPlanner {
 public:
  ImportPlanner(const std::vector<std::string>& header, const StoreSnapshot& store,
                std::string_view rule, bool update);
  ~ImportPlanner();
  ImportPlanner(const ImportPlanner&) = delete;
  ImportPlanner& operator=(const ImportPlanner&) = delete;

  // Checks one row (a row whose cells are all empty is skipped).
  void Row(const RowView& row);
  // Counts a row that a reader rejected itself (one it could not decode).
  void Rejected(Rejection r);
  // The plan, rejections in line order. REQUIRES: called once, last.
  ImportPlan Finish();

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

// An ImportPlanner over every row of a table (a template's chart).
// REQUIRES: HeaderProblem(table.header) is "".
ImportPlan PlanImport(const ChartTable& table, const StoreSnapshot& store, std::string_view rule,
                      bool update);

}  // namespace chart
