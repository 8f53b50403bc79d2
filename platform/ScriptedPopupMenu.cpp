/*
 * Choose records the menu before it looks at the queue, so even a popup that fails is found in
 * Popped().
 */
#include "platform/ScriptedPopupMenu.h"

namespace platform {

Menu* ScriptedPopupMenu::Choose(Menu& menu, int x, int y) {
  PoppedMenu popped{menu.Name(), x, y, {}};
  for (int i = 0; i < menu.ItemCount(); ++i) {
    const Menu& item = menu.Item(i);
    popped.items.emplace_back(item.Caption(), item.Visible() && item.Enabled());
  }
  popped_.push_back(std::move(popped));
  if (choices_.empty()) {
    on_failure_("popup menu \"" + menu.Name() + "\" shown, but no choice was scripted");
    return nullptr;
  }
  // The caption is moved out first because pop_front destroys the queue's element.
  const std::string caption = std::move(choices_.front());
  choices_.pop_front();
  // Declining is a scripted answer, so it returns before the lookup and reports no failure.
  if (caption.empty()) return nullptr;
  Menu* item = menu.FindItem(caption);
  if (!item || !item->Visible() || !item->Enabled()) {
    on_failure_("popup menu \"" + menu.Name() + "\" has no item \"" + caption +
                "\" the user could choose");
    return nullptr;
  }
  return item;
}

}  // namespace platform
