// The checks of FmBkmAdd: the code box against the rule and the stored accounts, the
// field checks before a save, and which changes a stored account may take.
#include <cmath>
#include <exception>
#include <string>

#include "control/account/code_checks.h"
#include "control/editform/FmBkmAdd.h"
#include "control/editform/form_services.h"
#include "host/CodeRuleCalc.h"
#include "platform/text.h"

namespace QVN_J_RWT {
namespace {

constexpr std::string_view kMsgCodeEmpty = "科目编码为空！";
constexpr std::string_view kMsgNameEmpty = "科目名称为空！";
constexpr std::string_view kMsgNoCurrency = "无核算外币，请选择！";

}  // namespace

bool FmBkmAdd::IsCanCodeRule() {
  bool ok = false;
  try {
    Progress("正在验证编码规则");
    const std::string code = platform::Trim(Txt(0).Text());
    const auto id = static_cast<int32_t>(std::lround(platform::NumericValue(Txt(2).Text())));
    ok = code.empty() || BmIsTrue(code, id);
    if (!ok) Txt(0).SetFocus();
  } catch (const std::exception& e) {
    Raise(std::string("IsCanCodeRule->") + e.what(), 8);
    ok = false;
  }
  EndProgress();
  return ok;
}

bool FmBkmAdd::BmIsTrue(std::string_view code, int32_t id) {
  try {
    const std::string refusal =
        CodeRefusal(FormDatabase(), FormCodeRuleCalc(), code_rule_, code, id);
    if (refusal.empty()) return true;
    Raise(refusal, 2);
  } catch (const std::exception& e) {
    Raise(std::string("BmIsTrue::") + e.what(), 8);
  }
  return false;
}

bool FmBkmAdd::IsCanSave() {
  try {
    if (!data_changed_) return false;
    const std::string code = platform::Trim(Txt(0).Text());
    Txt(3).Text(std::to_string(FormCodeRuleCalc().CodeLevel(code, code_rule_)));
    if (code.empty()) {
      Raise(std::string(kMsgCodeEmpty), 2);
      Txt(0).SetFocus();
      return false;
    }
    if (code != setup_code_ && code_changed_) {
      if (!IsCanCodeRule()) {
        Txt(0).SetFocus();
        return false;
      }
      // Saving without the new parent's settings would store an account that does not
      // inherit them; the save stops and the code stays marked as changed.
      if (!GetParentInfo()) return false;
      code_changed_ = false;
    } else if (platform::NumericValue(Txt(2).Text()) <= 0 && !IsCanCodeRule()) {
      // A new account's code, proposed or typed, meets the same checks as a changed one.
      return false;
    }
    if (platform::Trim(Txt(1).Text()).empty()) {
      Raise(std::string(kMsgNameEmpty), 2);
      Txt(1).SetFocus();
      return false;
    }
    if (opt(3).Value() && Combo(0).ListIndex() < 0) {
      Raise(std::string(kMsgNoCurrency), 2);
      opt(3).SetFocus();
      return false;
    }
    return true;
  } catch (const std::exception& e) {
    Raise(std::string("IsCanSave->") + e.what(), 2);
    return false;
  }
}

bool FmBkmAdd::IsCanEdit(std::string_view n, int32_t id, std::string& stored_code) {
  edit_refused_ = false;
  try {
    const std::optional<StoredAccount> found = FindStoredAccount(FormDatabase(), id);
    // An account deleted since the form was filled: there is nothing to decide, and the
    // save's update, finding no row, refuses it as a change made by another client.
    if (!found) {
      stored_code.clear();
      return true;
    }
    const StoredAccount& s = *found;
    const EditDecision d = DecideEdit(s, n, FormCodeRuleCalc(), code_rule_);
    if (!d.refusal.empty()) {
      edit_refused_ = true;
      Raise(d.refusal, 2);
      return false;
    }
    if (d.parent_changes) {
      bool in_use = false;
      if (!IsSubjectUse(s.科目编码, in_use)) return false;
      if (in_use) {
        edit_refused_ = true;
        Raise(std::string(InUseRefusal(d.was_top_level)), 2);
        return false;
      }
    }
    stored_code = s.科目编码;
    return true;
  } catch (const std::exception& e) {
    Raise(std::string("IsCanEdit::") + e.what(), 8);
    return false;
  }
}

bool FmBkmAdd::IsSubjectUse(std::string_view code, bool& in_use) {
  if (code.empty()) in_use = false;
  return true;
}

}  // namespace QVN_J_RWT
