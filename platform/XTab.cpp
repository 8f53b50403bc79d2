/*
 * Keeps the active index in step with the number of captions. Click is raised in one place, the
 * CurrTab setter, which both shrinking and user clicks go through.
 */
#include "platform/XTab.h"

#include <stdexcept>

namespace platform {

void XTab::Tabs(int n) {
  if (n < 0) throw std::invalid_argument("XTab tab count must not be negative");
  if (n == Tabs()) return;
  captions_.resize(static_cast<std::size_t>(n));
  // With 5 tabs and tab 4 active, Tabs(3) ends in CurrTab(2), which raises Click(4).
  const bool active_gone = curr_tab_ >= n && n > 0;
  if (n == 0) {
    curr_tab_ = -1;
  } else if (curr_tab_ < 0) {
    curr_tab_ = 0;
  }
  if (active_gone) {
    CurrTab(n - 1);  // announces the change and raises Click
  } else {
    Changed.Raise();
  }
}

const std::string& XTab::TabCaption(int i) const {
  if (i < 0 || i >= Tabs())
    throw std::out_of_range("XTab tab " + std::to_string(i) + " does not exist");
  return captions_[static_cast<std::size_t>(i)];
}

void XTab::TabCaption(int i, std::string v) {
  // Called only for its range check, which throws before the caption is touched.
  TabCaption(i);
  Assign(captions_[static_cast<std::size_t>(i)], std::move(v));
}

void XTab::CurrTab(int i) {
  if (i < 0 || i >= Tabs())
    throw std::invalid_argument("XTab tab " + std::to_string(i) + " does not exist");
  const int previous = curr_tab_;
  if (Assign(curr_tab_, i)) Click.Raise(previous);
}

void XTab::UserClickTab(int i) {
  if (i >= 0 && i < Tabs() && UserTakesFocus()) CurrTab(i);
}

}  // namespace platform
