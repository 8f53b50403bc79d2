/*
 * Keeps the entries and the selected index of a pick-only list. Selecting by text or by the user
 * ends in ListIndex(i), which checks the new index and raises Changed, then Click, if it differs.
 * Clear resets the index directly and so raises only Changed.
 */
#include "platform/ComboBox.h"

#include <stdexcept>

namespace platform {

const ComboBox::Item& ComboBox::At(int i) const {
  if (i < 0 || i >= ListCount())
    throw std::out_of_range("ComboBox entry " + std::to_string(i) + " does not exist");
  return items_[static_cast<std::size_t>(i)];
}

void ComboBox::AddItem(std::string text) {
  items_.push_back({std::move(text), 0});
  Changed.Raise();
}

void ComboBox::Clear() {
  if (items_.empty()) return;
  items_.clear();
  list_index_ = -1;
  Changed.Raise();
}

const std::string& ComboBox::List(int i) const { return At(i).text; }

std::int32_t ComboBox::ItemData(int i) const { return At(i).data; }

void ComboBox::ItemData(int i, std::int32_t v) {
  // Called only for its range check, which throws before the write below.
  At(i);
  items_[static_cast<std::size_t>(i)].data = v;
}

void ComboBox::ListIndex(int i) {
  if (i < -1 || i >= ListCount())
    throw std::invalid_argument("ComboBox ListIndex " + std::to_string(i) + " out of range");
  if (Assign(list_index_, i)) Click.Raise();
}

std::string ComboBox::Text() const { return list_index_ < 0 ? std::string() : List(list_index_); }

void ComboBox::Text(const std::string& v) {
  if (v.empty()) {
    ListIndex(-1);
    return;
  }
  // Duplicates resolve to the first match: with entries A, B, B, the text B selects index 1.
  for (int i = 0; i < ListCount(); ++i) {
    if (items_[static_cast<std::size_t>(i)].text == v) {
      ListIndex(i);
      return;
    }
  }
  throw std::invalid_argument("ComboBox has no entry \"" + v + "\"");
}

void ComboBox::UserSelect(int i) {
  if (i >= 0 && i < ListCount() && UserTakesFocus()) ListIndex(i);
}

}  // namespace platform
