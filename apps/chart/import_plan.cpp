/*
 * Turns the rows of a chart file into an import plan without writing to the store. PlanImport
 * feeds the rows in file order to a Planner, which checks each code, finds its parent, fills a
 * record through ApplyCells and then either takes the row or adds a rejection. Rows taken earlier
 * count as existing accounts for later ones, so a parent must be stored or come before its
 * sub-accounts in the file.
 */
#include "apps/chart/import_plan.h"

#include <unordered_map>
#include <unordered_set>

#include "apps/chart/row_values.h"
#include "control/account/code_checks.h"
#include "control/account/code_rule.h"
#include "host/CodeRuleCalc.h"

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

bool AllEmpty(const ChartLine& row) {
  for (const std::string& f : row.fields)
    if (f.find_first_not_of(" \t") != std::string::npos) return false;
  return true;
}

// Walks the rows once, keeping the accounts the file has taken so far by code.
class Planner {
 public:
  Planner(const StoreSnapshot& store, std::string_view rule, bool update, ImportPlan& plan)
      : store_(store), rule_(rule), update_(update), plan_(plan) {}

  void Row(const ChartLine& row, const ColumnPositions& pos) {
    const std::string code(CellOf(row, pos, kCode));
    if (auto r = CheckAndTake(row, pos, code)) plan_.rejections.push_back(std::move(*r));
  }

 private:
  // Where a taken account sits: an index into plan_.inserts or plan_.updates. An index stays valid
  // when the vector grows, which a pointer would not.
  struct Taken {
    bool inserted;
    std::size_t index;
  };

  std::optional<Rejection> Reject(const ChartLine& row, const std::string& code,
                                  std::string_view why) const {
    return Rejection{row.line, "科目编码", code, std::string(why)};
  }

  // The pointer holds only until the next push_back on that list, so look it up again after taking
  // a row.
  AccountRecord* TakenRecord(const std::string& code) {
    const auto it = taken_.find(code);
    if (it == taken_.end()) return nullptr;
    auto& list = it->second.inserted ? plan_.inserts : plan_.updates;
    return &list[it->second.index];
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

  std::optional<Rejection> CheckAndTake(const ChartLine& row, const ColumnPositions& pos,
                                        const std::string& code) {
    if (code.empty()) return Reject(row, code, kMsgCodeEmpty);
    const QVN_J_RWT::CodeLevelCheck level = QVN_J_RWT::CheckCodeLevel(code, rule_);
    if (level.level == 0) return Reject(row, code, level.message);
    const auto stored = store_.accounts.find(code);
    const bool is_stored = stored != store_.accounts.end();
    // A code taken twice from the file is rejected even with update. A rejected row is not in
    // taken_, so a later row with the same code is checked afresh.
    if (taken_.contains(code) || (is_stored && !update_))
      return Reject(row, code,
                    level.level == 1 ? QVN_J_RWT::kMsgDuplicateTop : QVN_J_RWT::kMsgDuplicateSub);
    const std::string parent_code = calc_.ParentCode(code, rule_);
    const AccountRecord* parent = parent_code.empty() ? nullptr : ParentRecord(parent_code);
    // Rejecting a new parent also rejects the sub-accounts below it, since it never reaches
    // taken_.
    if (!parent_code.empty() && !parent) return Reject(row, code, QVN_J_RWT::kMsgParentMissing);
    AccountRecord rec;
    if (is_stored) {
      // A system account cannot be updated, but it may still serve as a parent.
      if (stored->second.是否系统科目 == 1) return Reject(row, code, QVN_J_RWT::kMsgSystemAccount);
      rec = stored->second;
    } else {
      rec.科目编码 = code;
      rec.级次 = level.level;
      if (parent) InheritFrom(*parent, rec);
    }
    // The cells go into a local copy, so a rejection here leaves the plan's accounts untouched.
    if (auto r = ApplyCells(row, pos, store_, BaseOf(parent), rec)) return r;
    Take(std::move(rec), is_stored, parent_code);
    return std::nullopt;
  }

  void Take(AccountRecord rec, bool is_stored, const std::string& parent_code) {
    auto& list = is_stored ? plan_.updates : plan_.inserts;
    // The size before push_back is the index the record is about to get.
    taken_[rec.科目编码] = {!is_stored, list.size()};
    list.push_back(std::move(rec));
    if (is_stored || parent_code.empty()) return;
    // The parent may be in the plan, in the store, or in both when the file updates it, so the two
    // cases are handled one after the other.
    if (AccountRecord* p = TakenRecord(parent_code)) p->是否明细 = 0;
    const auto sp = store_.accounts.find(parent_code);
    // marked_ lists each stored parent once: new accounts 100101 and 100102 under a stored detail
    // account 1001 give one entry.
    if (sp != store_.accounts.end() && sp->second.是否明细 != 0 &&
        marked_.insert(parent_code).second)
      plan_.parents_to_mark.push_back(parent_code);
  }

  const StoreSnapshot& store_;
  std::string_view rule_;
  bool update_;
  ImportPlan& plan_;
  host::CodeRuleCalc calc_;
  std::unordered_map<std::string, Taken> taken_;
  std::unordered_set<std::string> marked_;
};

}  // namespace

std::string FormatRejection(const Rejection& r) {
  return std::to_string(r.line) + ":" + r.column + ": " + r.value + ": " + r.reason;
}

std::string HeaderProblem(const ChartTable& table) {
  const ColumnPositions pos = PositionsOf(table.header);
  for (std::string_view need : {"科目编码", "科目名称", "科目类别"})
    if (pos[ChartColumnIndex(need)] < 0) return "文件的标题行中没有“" + std::string(need) + "”列";
  return {};
}

ImportPlan PlanImport(const ChartTable& table, const StoreSnapshot& store, std::string_view rule,
                      bool update) {
  ImportPlan plan;
  const ColumnPositions pos = PositionsOf(table.header);
  Planner planner(store, rule, update, plan);
  for (const ChartLine& row : table.rows) {
    // Blank rows are neither counted nor rejected; spaces and tabs count as blank.
    if (AllEmpty(row)) continue;
    ++plan.rows;
    planner.Row(row, pos);
  }
  return plan;
}

}  // namespace chart
