/*
 * Builds menus from owned items and raises Click on the item a popup backend picks, after checking
 * that the pick is usable.
 */
#include "platform/Menu.h"

#include <stdexcept>

namespace platform {

Menu& Menu::AddItem(std::string name, std::string caption, int index) {
  auto item = std::make_unique<Menu>(std::move(name), index);
  item->Caption(std::move(caption));
  item->Container(this);
  // Items are held by pointer, so references returned earlier stay valid when the vector grows.
  items_.push_back(std::move(item));
  Changed.Raise();
  return *items_.back();
}

Menu& Menu::Item(int i) const {
  if (i < 0 || i >= ItemCount())
    throw std::out_of_range("menu item " + std::to_string(i) + " does not exist");
  return *items_[static_cast<std::size_t>(i)];
}

Menu* Menu::FindItem(const std::string& caption) const {
  // Exact match on the stored caption; with duplicates the first one added wins.
  for (const auto& item : items_)
    if (item->Caption() == caption) return item.get();
  return nullptr;
}

namespace {

class NoChoice : public PopupMenuBackend {
 public:
  Menu* Choose(Menu&, int, int) override { return nullptr; }
};

}  // namespace

template <>
PopupMenuBackend& ServiceSlot<PopupMenuBackend>::Default() {
  thread_local NoChoice none;
  return none;
}

Menu* PopupMenu(Menu& menu, int x, int y) {
  Menu* item = ServiceSlot<PopupMenuBackend>::Current().Choose(menu, x, y);
  // The Container test also refuses an item of another menu, including one nested inside menu.
  if (!item || item->Container() != &menu || !item->Visible() || !item->Enabled()) return nullptr;
  item->Click.Raise();
  return item;
}

}  // namespace platform
