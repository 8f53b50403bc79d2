#include "apps/chart/import_plan.h"

#include <algorithm>
#include <unordered_set>

#include "apps/chart/row_values.h"
#include "apps/chart/taken_index.h"
#include "apps/chart/text_decode.h"
#include "control/account/code_checks.h"
#include "control/account/code_rule.h"
#include "host/CodeRuleCalc.h"
#include "platform/text.h"

namespace chart {
namespace {

using QVN_J_RWT::AccountRecord;

constexpr int kCode = 0;  // index of 科目编码 in ChartColumns()

// The settings a new sub-account takes from its parent, as the edit form copies them.
void InheritFrom(const AccountRecord& parent, AccountRecord& rec) {
  // Currency, unit, 核算项目, 是否核算部门 and 是否核算职员 are among the settings not copied; they keep a new
  // record's defaults unless the file gives them.
  rec.科目类别ID = parent.科目类别ID;
  rec.余额方向 = parent.余额方向;
  rec.是否出日记帐 = parent.是否出日记帐;
  rec.是否出银行帐 = parent.是否出银行帐;
  rec.是否结算科目 = parent.是否结算科目;
  rec.是否现金科目 = parent.是否现金科目;
  rec.是否存货科目 = parent.是否存货科目;
  rec.是否往来核算 = parent.是否往来核算;
  rec.是否核算客户 = parent.是否核算客户;
  rec.是否核算供应商 = parent.是否核算供应商;
  rec.是否核算项目 = parent.是否核算项目;
}

bool AllEmpty(const RowView& row) {
  for (const std::string_view f : row.fields)
    for (const char c : f)
      if (c != ' ' && c != '\t') return false;
  return true;
}

}  // namespace

// Walks the rows once, keeping the accounts the file has taken so far by code.
class ImportPlanner::Impl {
 public:
  Impl(const std::vector<std::string>& header, const StoreSnapshot& store, std::string_view rule,
       bool update)
      : pos_(PositionsOf(header)), store_(store), rule_(rule), update_(update) {}

  void Row(const RowView& row) {
    if (AllEmpty(row)) return;
    ++plan_.rows;
    if (auto r = TextProblem(row, pos_)) {
      plan_.rejections.push_back(std::move(*r));
      return;
    }
    const std::string code(CellOf(row, pos_, kCode));
    if (auto r = CheckAndTake(row, code)) plan_.rejections.push_back(std::move(*r));
  }

  void Rejected(Rejection r) {
    ++plan_.rows;
    plan_.rejections.push_back(std::move(r));
  }

  ImportPlan Finish() {
    CheckAgainstParents();
    CheckStoredSubAccounts();
    RejectBelowRejected();
    DropRejectedLate(plan_.inserts, insert_lines_);
    DropRejectedLate(plan_.updates, update_lines_);
    std::stable_sort(plan_.rejections.begin(), plan_.rejections.end(),
                     [](const Rejection& a, const Rejection& b) { return a.line < b.line; });
    return std::move(plan_);
  }

 private:
  std::optional<Rejection> Reject(const RowView& row, const std::string& code,
                                  std::string_view why) const {
    return MakeRejection(row.line, "科目编码", code, why);
  }

  AccountRecord* TakenRecord(const std::string& code) {
    const auto place = taken_.Find(code);
    if (!place) return nullptr;
    return &(place->inserted ? plan_.inserts : plan_.updates)[place->index];
  }

  // The parent's record (taken from the file, else stored), or null.
  const AccountRecord* ParentRecord(const std::string& parent) {
    // The file's version wins over the stored one, so a sub-account inherits values that an
    // earlier row has just updated.
    if (AccountRecord* r = TakenRecord(parent)) return r;
    const auto it = store_.accounts.find(parent);
    return it == store_.accounts.end() ? nullptr : &it->second;
  }

  int32_t BaseOf(const AccountRecord* parent) const {
    // 0 stands for no base known: a first-level account, or a parent whose category is not in the
    // snapshot.
    if (!parent) return 0;
    const auto it = store_.category_base.find(parent->科目类别ID);
    return it == store_.category_base.end() ? 0 : it->second;
  }

  // The name of a category id, for a message ("" when there is none).
  std::string CategoryName(int32_t id) const {
    for (const auto& [name, info] : store_.categories)
      if (info.id == id) return name;
    return {};
  }

  // Rejects the row at line once, whatever else Finish finds in it.
  void RejectOnce(int line, std::string_view column, std::string_view value, std::string_view why) {
    if (rejected_late_.insert(line).second)
      plan_.rejections.push_back(MakeRejection(line, column, value, why));
  }

  // A new account whose parent is a new account rejected late has no parent to go under: it
  // is rejected too (as without a parent), and so are those below it. Parents come before
  // their sub-accounts in the file, so one pass in file order finds them all.
  void RejectBelowRejected() {
    if (rejected_late_.empty()) return;
    std::unordered_set<std::string> dropped;
    for (std::size_t i = 0; i < plan_.inserts.size(); ++i) {
      const std::string& code = plan_.inserts[i].科目编码;
      if (rejected_late_.contains(insert_lines_[i])) {
        dropped.insert(code);
      } else if (dropped.contains(calc_.ParentCode(code, rule_))) {
        RejectOnce(insert_lines_[i], "科目编码", code, QVN_J_RWT::kMsgParentMissing);
        dropped.insert(code);
      }
    }
  }

  // A row that Finish rejected is no longer taken: each row is taken or rejected, once.
  void DropRejectedLate(std::vector<AccountRecord>& list, std::vector<int>& lines) const {
    if (rejected_late_.empty()) return;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (rejected_late_.contains(lines[i])) continue;
      if (kept != i) {  // a record moved onto itself would lose its texts
        list[kept] = std::move(list[i]);
        lines[kept] = lines[i];
      }
      ++kept;
    }
    list.resize(kept);
    lines.resize(kept);
  }

  // An account and its parent as the chart would hold them once written: the same base
  // category, and the account not in use when the parent is not. Blames the account's row.
  void CheckAgainstParents() {
    for (const bool inserted : {true, false}) {
      const auto& list = inserted ? plan_.inserts : plan_.updates;
      const auto& lines = inserted ? insert_lines_ : update_lines_;
      for (std::size_t i = 0; i < list.size(); ++i) {
        const AccountRecord& rec = list[i];
        const std::string parent_code = calc_.ParentCode(rec.科目编码, rule_);
        if (parent_code.empty()) continue;
        const AccountRecord* parent = ParentRecord(parent_code);
        if (!parent) continue;  // none is taken without its parent
        if (BaseOf(parent) != BaseOf(&rec))
          RejectOnce(lines[i], "科目类别", CategoryName(rec.科目类别ID), kMsgOtherBase);
        else if (parent->是否使用 == 0 && rec.是否使用 != 0)
          RejectOnce(lines[i], "是否使用", "1", kMsgParentDisabled);
      }
    }
  }

  // The stored sub-accounts the file leaves as they are, against their parents as the
  // file changes them (or makes them: a new account above stored ones whose codes skip its
  // level). Blames the parent's row.
  void CheckStoredSubAccounts() {
    for (const auto& [code, sub] : store_.accounts) {
      if (taken_.Find(code)) continue;
      const auto parent = taken_.Find(calc_.ParentCode(code, rule_));
      if (!parent) continue;
      const AccountRecord& rec = (parent->inserted ? plan_.inserts : plan_.updates)[parent->index];
      const int line = (parent->inserted ? insert_lines_ : update_lines_)[parent->index];
      if (BaseOf(&rec) != BaseOf(&sub))
        RejectOnce(line, "科目类别", CategoryName(rec.科目类别ID), kMsgSubOtherBase);
      else if (rec.是否使用 == 0 && sub.是否使用 != 0)
        RejectOnce(line, "是否使用", "0", kMsgSubEnabled);
    }
  }

  std::optional<Rejection> CheckAndTake(const RowView& row, const std::string& code) {
    if (code.empty()) return Reject(row, code, kMsgCodeEmpty);
    if (!platform::IsAllDigits(code)) return Reject(row, code, kMsgCodeDigits);
    const QVN_J_RWT::CodeLevelCheck level = QVN_J_RWT::CheckCodeLevel(code, rule_);
    if (level.level == 0) return Reject(row, code, level.message);
    const auto stored = store_.accounts.find(code);
    const bool is_stored = stored != store_.accounts.end();
    if (taken_.Find(code) || (is_stored && !update_))
      return Reject(row, code,
                    level.level == 1 ? QVN_J_RWT::kMsgDuplicateTop : QVN_J_RWT::kMsgDuplicateSub);
    const std::string parent_code = calc_.ParentCode(code, rule_);
    const AccountRecord* parent = parent_code.empty() ? nullptr : ParentRecord(parent_code);
    if (!parent_code.empty() && !parent) return Reject(row, code, QVN_J_RWT::kMsgParentMissing);
    AccountRecord rec;
    if (is_stored) {
      if (stored->second.是否系统科目 == 1) return Reject(row, code, QVN_J_RWT::kMsgSystemAccount);
      rec = stored->second;
    } else {
      rec.科目编码 = code;
      rec.级次 = level.level;
      if (parent) InheritFrom(*parent, rec);
      if (parent && parent->是否使用 == 0) rec.是否使用 = 0;
    }
    if (auto r = ApplyCells(row, pos_, store_, BaseOf(parent), rec)) return r;
    Take(std::move(rec), is_stored, parent_code, row.line);
    return std::nullopt;
  }

  void Take(AccountRecord rec, bool is_stored, const std::string& parent_code, int line) {
    auto& list = is_stored ? plan_.updates : plan_.inserts;
    list.push_back(std::move(rec));
    (is_stored ? update_lines_ : insert_lines_).push_back(line);
    taken_.Add({!is_stored, static_cast<std::uint32_t>(list.size() - 1)});
    if (is_stored || parent_code.empty()) return;
    if (AccountRecord* p = TakenRecord(parent_code)) p->是否明细 = 0;
    const auto sp = store_.accounts.find(parent_code);
    if (sp != store_.accounts.end() && sp->second.是否明细 != 0 &&
        marked_.insert(parent_code).second)
      plan_.parents_to_mark.push_back(parent_code);
  }

  const ColumnPositions pos_;
  const StoreSnapshot& store_;
  std::string_view rule_;
  bool update_;
  ImportPlan plan_;
  host::CodeRuleCalc calc_;
  TakenIndex taken_{plan_.inserts, plan_.updates};
  std::vector<int> insert_lines_, update_lines_;  // the file line of each taken account
  std::unordered_set<std::string> marked_;
  std::unordered_set<int> rejected_late_;  // lines Finish has rejected
};

ImportPlanner::ImportPlanner(const std::vector<std::string>& header, const StoreSnapshot& store,
                             std::string_view rule, bool update)
    : impl_(std::make_unique<Impl>(header, store, rule, update)) {}

ImportPlanner::~ImportPlanner() = default;

void ImportPlanner::Row(const RowView& row) { impl_->Row(row); }

void ImportPlanner::Rejected(Rejection r) { impl_->Rejected(std::move(r)); }

ImportPlan ImportPlanner::Finish() { return impl_->Finish(); }

std::string ShownValue(std::string_view v) { return platform::ShownText(v); }

Rejection MakeRejection(int line, std::string_view column, std::string_view value,
                        std::string_view reason) {
  return {line, std::string(column), ShownValue(value), std::string(reason)};
}

std::string FormatRejection(const Rejection& r) {
  return (r.sheet.empty() ? "" : r.sheet + "!") + std::to_string(r.line) + ":" + r.column + ": " +
         r.value + ": " + r.reason;
}

std::string HeaderProblem(const std::vector<std::string>& header) {
  const ColumnPositions pos = PositionsOf(header);
  for (std::string_view need : {"科目编码", "科目名称", "科目类别"})
    if (pos[ChartColumnIndex(need)] < 0) return "文件的标题行中没有“" + std::string(need) + "”列";
  return {};
}

ImportPlan PlanImport(const ChartTable& table, const StoreSnapshot& store, std::string_view rule,
                      bool update) {
  ImportPlanner planner(table.header, store, rule, update);
  std::vector<std::string_view> fields;
  for (const ChartLine& row : table.rows) {
    fields.assign(row.fields.begin(), row.fields.end());
    planner.Row({row.line, fields});
  }
  return planner.Finish();
}

}  // namespace chart
