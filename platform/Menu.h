// platform::Menu ("Menu") — a menu and its items, for popping up at the mouse position.
//
// A Menu owns its items (themselves Menus with a caption, Enabled, Visible and Click).
// PopupMenu shows a menu through the current PopupMenuBackend and raises Click on the
// item the user chose.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Control.h"
#include "platform/ServiceSlot.h"

namespace platform {

class Menu : public Control {
 public:
  explicit Menu(std::string name, int index = -1) : Control("Menu", std::move(name), index) {}

  const std::string& Caption() const { return caption_; }
  void Caption(std::string v) { Assign(caption_, std::move(v)); }
  bool Checked() const { return checked_; }
  void Checked(bool v) { Assign(checked_, v); }

  // Appends an item owned by this menu and returns it; its Container() is this menu.
  Menu& AddItem(std::string name, std::string caption, int index = -1);
  int ItemCount() const { return static_cast<int>(items_.size()); }
  // Item i, 0-based. REQUIRES: 0 <= i < ItemCount(), otherwise std::out_of_range.
  Menu& Item(int i) const;
  // The first item with this caption, or nullptr.
  Menu* FindItem(const std::string& caption) const;

  bool CanFocus() const override { return false; }
  Event<> Click;

 private:
  std::string caption_;
  bool checked_ = false;
  std::vector<std::unique_ptr<Menu>> items_;
};

// Shows a popup menu and answers the user's choice.
class PopupMenuBackend {
 public:
  virtual ~PopupMenuBackend() = default;
  // Shows menu at (x, y), twips in the caller's coordinates, and returns the item chosen
  // (one of menu's items), or nullptr when the user chose none.
  virtual Menu* Choose(Menu& menu, int x, int y) = 0;
};
// Default backend: the user chooses nothing.
template <>
PopupMenuBackend& ServiceSlot<PopupMenuBackend>::Default();

// Pops up menu at (x, y) and, when the user chose a visible, enabled item, raises that
// item's Click before returning. An item the backend answers that is hidden or disabled
// (the user could not have chosen it) is ignored. Returns the item clicked, or nullptr.
Menu* PopupMenu(Menu& menu, int x = 0, int y = 0);

}  // namespace platform
