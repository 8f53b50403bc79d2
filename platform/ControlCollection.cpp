/*
 * Looks up owned controls by position, or by exact name and index.
 */
#include "platform/ControlCollection.h"

#include <stdexcept>

namespace platform {

Control& ControlCollection::Item(int i) const {
  if (i < 1 || i > Count())
    throw std::out_of_range("control collection item " + std::to_string(i) + " does not exist");
  // Item numbers start at 1, so item 1 is items_[0].
  return *items_[static_cast<std::size_t>(i - 1)];
}

Control* ControlCollection::Find(const std::string& name, int index) const {
  for (const auto& c : items_)
    if (c->Name() == name && c->Index() == index) return c.get();
  return nullptr;
}

}  // namespace platform
