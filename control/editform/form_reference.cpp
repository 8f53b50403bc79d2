// InitBaseValue of FmBkmAdd: the code rule, the four lists and the category table read at
// every load, and the dependent fields in their initial disabled state.
#include <exception>
#include <string>
#include <vector>

#include "control/account/reference_data.h"
#include "control/editform/FmBkmAdd.h"
#include "control/editform/form_services.h"

namespace QVN_J_RWT {
namespace {

constexpr std::string_view kHintPrefix = "提示:当前编码规则-->";
constexpr std::string_view kNoItem = "<无>";

void Fill(platform::ComboBox& list, const std::vector<ListEntry>& entries) {
  for (const ListEntry& e : entries) {
    list.AddItem(e.text);
    list.ItemData(list.ListCount() - 1, e.item_data);
  }
}

}  // namespace

const platform::ValueArray* FmBkmAdd::CategoryTable() const {
  return category_table_ ? &*category_table_ : nullptr;
}

bool FmBkmAdd::InitBaseValue() {
  try {
    Lbl(6).Enabled(false);
    Combo(3).Enabled(false);
    Combo(0).Enabled(false);
    for (int i : {12, 3, 4, 5, 17, 18, 19, 11, 6}) Chk(i).Enabled(false);
    code_rule_ = ReadCodeRule();
    Lbl(4).Caption(std::string(kHintPrefix) + code_rule_);
    data_changed_ = false;

    host::Database& db = FormDatabase();
    Combo(0).Clear();
    Fill(Combo(0), ReadCurrencies(db));

    category_table_.reset();
    if (base_) {
      platform::ValueArray rows = ReadCategoryTable(db, *base_);
      if (rows.Rows() > 0) category_table_ = std::move(rows);
    }
    Combo(1).Clear();
    if (!category_table_) return false;
    Fill(Combo(1), CategoryEntries(*category_table_));

    Combo(2).Clear();
    const std::vector<ListEntry> items = ReadAccountingItems(db);
    // "<无>" heads the list with item data -1; the items follow in store order.
    Combo(2).AddItem(std::string(kNoItem));
    Combo(2).ItemData(0, -1);
    Fill(Combo(2), items);
    Combo(2).ListIndex(0);

    Combo(3).Clear();
    Fill(Combo(3), ReadUnits(db));
    return true;
  } catch (const std::exception& e) {
    Raise(std::string("InitBaseValue->") + e.what(), 8);
    return false;
  }
}

}  // namespace QVN_J_RWT
