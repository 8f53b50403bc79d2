// platform::ControlCollection — the child controls of a form or user control, owned, in
// creation order (the order the status file and IDesignUI's Controls walk).
//
// Controls are created in place with Add<T>(constructor arguments) and live as long as the
// collection; references stay valid. Items are numbered from 1 as in the host's
// collections; range-for visits them in creation order.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/Control.h"
#include "platform/deref_iterator.h"

namespace platform {

class ControlCollection {
 public:
  // owner becomes the Container() of every control added (change it afterwards to put
  // a control into a frame).
  explicit ControlCollection(Control& owner) : owner_(owner) {}
  ControlCollection(const ControlCollection&) = delete;
  ControlCollection& operator=(const ControlCollection&) = delete;

  // Creates a T from args, appends it and returns it (owned by the collection).
  template <class T, class... Args>
  T& Add(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    ref.Container(&owner_);
    items_.push_back(std::move(c));
    return ref;
  }

  int Count() const { return static_cast<int>(items_.size()); }
  // REQUIRES: 1 <= i <= Count(); otherwise throws std::out_of_range.
  Control& Item(int i) const;
  // The first control with this name and index (-1: not in an array), or nullptr.
  Control* Find(const std::string& name, int index = -1) const;

  struct Get {
    Control& operator()(const std::unique_ptr<Control>& c) const { return *c; }
  };
  using Iterator =
      DerefIterator<std::vector<std::unique_ptr<Control>>::const_iterator, Control, Get>;
  Iterator begin() const { return Iterator(items_.begin()); }
  Iterator end() const { return Iterator(items_.end()); }

 private:
  Control& owner_;
  std::vector<std::unique_ptr<Control>> items_;
};

}  // namespace platform
