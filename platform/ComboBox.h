// platform::ComboBox ("ComboBox") — a drop-down list the user only picks from: entries
// with a text and a 32-bit item data, and the selected entry (ListIndex, -1 for none).
//
// Click is raised whenever ListIndex changes, by the program or the user. Clear empties
// the list and the selection without raising Click.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Control.h"
#include "platform/Font.h"

namespace platform {

class ComboBox : public Control, public FontProperties {
 public:
  explicit ComboBox(std::string name, int index = -1)
      : Control("ComboBox", std::move(name), index) {}

  // Appends an entry with item data 0.
  void AddItem(std::string text);
  // Removes every entry; ListIndex becomes -1 (no Click).
  void Clear();
  int ListCount() const { return static_cast<int>(items_.size()); }
  // Entry i's text. REQUIRES: 0 <= i < ListCount(), otherwise std::out_of_range.
  const std::string& List(int i) const;
  // Entry i's item data; same requirement.
  std::int32_t ItemData(int i) const;
  void ItemData(int i, std::int32_t v);

  int ListIndex() const { return list_index_; }
  // Selects entry i, or none for -1; then Click when the index changed.
  // REQUIRES: -1 <= i < ListCount(), otherwise std::invalid_argument and no change.
  void ListIndex(int i);
  // The selected entry's text, "" when none is selected.
  std::string Text() const;
  // Selects the first entry whose text equals v ("" selects none). Throws
  // std::invalid_argument when no entry has that text (the list cannot be typed into).
  void Text(const std::string& v);

  // The user picks entry i (-1 is not pickable): focus, then ListIndex(i); nothing when
  // the focus step fails (Control::UserTakesFocus).
  void UserSelect(int i);

  Event<> Click;

 private:
  struct Item {
    std::string text;
    std::int32_t data = 0;
  };
  const Item& At(int i) const;

  std::vector<Item> items_;
  int list_index_ = -1;
};

}  // namespace platform
