// The field model of FmBkmAdd: how the controls' states become the stored values.
#include "control/account/account_record.h"
#include "control/editform/FmBkmAdd.h"
#include "platform/text.h"

namespace QVN_J_RWT {
namespace {

// 1 when the box is checked, else 0 (a grey box counts as 0).
int32_t Flag(const platform::CheckBox& b) { return b.Value() == platform::vbChecked ? 1 : 0; }

// Item data of the selected entry, -1 when nothing is selected.
int32_t ItemDataOrNone(const platform::ComboBox& c) {
  return c.ListIndex() < 0 ? -1 : c.ItemData(c.ListIndex());
}

int32_t NumberOf(const platform::TextBox& t) {
  return static_cast<int32_t>(platform::NumericValue(t.Text()));
}

}  // namespace

AccountRecord FmBkmAdd::ReadFields() const {
  AccountRecord r;
  r.科目ID = NumberOf(Txt(2));
  r.科目编码 = platform::Trim(Txt(0).Text());
  r.科目名称 = platform::Trim(Txt(1).Text());
  r.助忆词 = platform::Trim(Txt(4).Text());
  r.余额方向 = opt(0).Value() ? "借" : "贷";
  r.科目类别ID = ItemDataOrNone(Combo(1));
  r.核算币别种类ID = opt(2).Value() ? 0 : (opt(3).Value() ? 1 : 111);
  r.币种ID = ItemDataOrNone(Combo(0));
  r.是否明细 = Flag(Chk(0));
  r.是否使用 = Flag(Chk(1));
  r.级次 = NumberOf(Txt(3));
  r.是否系统科目 = Flag(Chk(2));
  r.是否期末调汇 = Flag(Chk(12));
  r.核算项目ID = ItemDataOrNone(Combo(2));
  r.是否数量金额辅助核算 = Flag(Chk(7));
  r.数量单位ID = ItemDataOrNone(Combo(3));
  r.是否往来核算 = Flag(Chk(6));
  r.是否存货科目 = Flag(Chk(11));
  r.是否结算科目 = Flag(Chk(9));
  r.是否出日记帐 = Flag(Chk(10));
  r.是否现金科目 = Chk(8).Visible() ? Flag(Chk(8)) : 0;
  r.是否多核算 = opt(5).Value() ? 1 : 0;
  r.是否核算往来单位 = Flag(Chk(3));
  r.是否核算部门 = Flag(Chk(4));
  r.是否核算职员 = Flag(Chk(5));
  r.是否出银行帐 = Flag(Chk(13));
  r.是否核算客户 = Flag(Chk(17));
  r.是否核算供应商 = Flag(Chk(18));
  r.是否核算项目 = Flag(Chk(19));
  return r;
}

}  // namespace QVN_J_RWT
