// platform::XTab ("XTab") — a tab control: a number of tabs with captions and one active
// tab. Which controls a tab shows is its owner's business (it listens to Click).
//
// Click(previous tab) is raised whenever the active tab changes, by the program (CurrTab)
// or by the user (UserClickTab); making the active tab active again raises nothing.
#pragma once

#include <string>
#include <vector>

#include "platform/Control.h"
#include "platform/Font.h"

namespace platform {

class XTab : public Control, public FontProperties {
 public:
  explicit XTab(std::string name, int index = -1) : Control("XTab", std::move(name), index) {}

  // Number of tabs; new tabs have empty captions. Lowering the count below the active
  // tab makes the last tab active (Click when that changes it). REQUIRES: n >= 0.
  int Tabs() const { return static_cast<int>(captions_.size()); }
  void Tabs(int n);
  // Caption of tab i. REQUIRES: 0 <= i < Tabs(), otherwise std::out_of_range.
  const std::string& TabCaption(int i) const;
  void TabCaption(int i, std::string v);

  // The active tab, 0-based; -1 only while there are no tabs.
  int CurrTab() const { return curr_tab_; }
  // REQUIRES: 0 <= i < Tabs(), otherwise std::invalid_argument and no change.
  void CurrTab(int i);

  // The user clicks tab i: focus, then CurrTab(i); nothing when i is not a tab or the
  // focus step fails (Control::UserTakesFocus).
  void UserClickTab(int i);

  Event<int> Click;  // (the previously active tab)

 private:
  std::vector<std::string> captions_;
  int curr_tab_ = -1;
};

}  // namespace platform
