// New codes and parent defaults of FmBkmAdd: the proposed code of a new account and what
// it takes over from its parent.
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

#include "control/account/base_number.h"
#include "control/account/new_code.h"
#include "control/account/parent_defaults.h"
#include "control/account/thread_objects.h"
#include "control/editform/FmBkmAdd.h"
#include "control/editform/form_services.h"
#include "host/CodeRuleCalc.h"
#include "host/Database.h"
#include "platform/MousePointer.h"
#include "platform/text.h"

namespace QVN_J_RWT {
namespace {

// Which check box takes which parent flag, in the order they are applied.
struct FlagBox {
  std::string_view column;
  int box;
};
constexpr FlagBox kParentFlags[] = {
    {"是否出日记帐", 10}, {"是否出银行帐", 13},   {"是否结算科目", 9},
    {"是否现金科目", 8},  {"是否存货科目", 11},   {"是否往来核算", 6},
    {"是否核算客户", 17}, {"是否核算供应商", 18}, {"是否核算项目", 19}};

// The integer value of a stored flag as a check box takes it. A null flag is an error,
// as is a value the box cannot hold (CheckBox::Value throws for it).
int FlagValue(const platform::Value& v) {
  if (v.IsNull() || v.IsEmpty()) throw std::invalid_argument("无效使用 Null");
  return v.ToInt();
}

// Calls the database's EndQuery when the lookup ends, on every way out.
struct EndQueryOnExit {
  host::Database* db = nullptr;
  ~EndQueryOnExit() {
    if (db) db->EndQuery();
  }
};

}  // namespace

bool FmBkmAdd::NextBm(std::string_view sOldBm, std::string_view sSubjectSort, std::string& sNewBm,
                      bool bIsSub) {
  try {
    const auto base = ParseWholeNumber(sSubjectSort);
    if (!base) throw std::invalid_argument("基类编号必须是整数");
    NewCode next = NextCode(FormDatabase(), FormCodeRuleCalc(), code_rule_, sOldBm, *base, bIsSub);
    if (!next.refusal.empty()) {
      Raise(next.refusal, 2);
      return false;
    }
    sNewBm = std::move(next.code);
    return true;
  } catch (const std::exception& e) {
    Raise(std::string("-->NextBm::") + e.what(), 2);
    return false;
  }
}

void FmBkmAdd::GetNewBm(std::string_view c) {
  platform::MousePointer(platform::vbHourglass);
  Message.Raise("正在取新的编码");
  try {
    // The code and its parent's settings from one commit of the store (without a store,
    // NextBm says so).
    std::optional<host::ReadTransaction> read;
    if (host::Database* db = ThreadDatabase()) read.emplace(*db);
    std::string code;
    const std::string base = base_ ? std::to_string(*base_) : std::string();
    if (NextBm(c, base, code, Caption() == kModeSub)) {
      Txt(0).Text(code);
      Txt(3).Text(
          std::to_string(FormCodeRuleCalc().CodeLevel(platform::Trim(Txt(0).Text()), code_rule_)));
      GetParentInfo();
    }
  } catch (const std::exception&) {
    // A proposal that cannot be made leaves the fields as they were.
  }
  EndProgress();
}

bool FmBkmAdd::GetParentInfo() {
  EndQueryOnExit end;
  try {
    host::Database& db = FormDatabase();
    end.db = &db;
    if (platform::NumericValue(Txt(3).Text()) <= 1) {
      Combo(1).ListIndex(0);
      return true;
    }
    const std::string parent = FormCodeRuleCalc().ParentCode(Txt(0).Text(), code_rule_);
    const auto attrs = ReadParentAttributes(db, parent);
    if (!attrs) return true;
    const auto category =
        static_cast<int32_t>(platform::NumericValue(attrs->At("科目类别ID").ToText()));
    int entry = -1;
    for (int i = 0; i < Combo(1).ListCount() && entry < 0; ++i)
      if (Combo(1).ItemData(i) == category) entry = i;
    Combo(1).ListIndex(entry);
    opt(attrs->At("余额方向").ToText() == "借" ? 0 : 1).Value(true);
    for (const FlagBox& f : kParentFlags) Chk(f.box).Value(FlagValue(attrs->At(f.column)));
    return true;
  } catch (const std::exception& e) {
    Raise(std::string("取上级科目信息时出错->") + e.what(), 8);
    return false;
  }
}

}  // namespace QVN_J_RWT
