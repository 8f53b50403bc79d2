// platform::ControlArray<T> — a control array addressed by index, as Txt(0), Chk(12):
// a non-owning map from index to control, visited in ascending index order.
//
// The controls are owned by their form or user control; the array only refers to them
// and must not outlive them. Indexes need not be contiguous (Chk has 0 to 13, 17 to 19).
#pragma once

#include <map>
#include <stdexcept>
#include <string>

#include "platform/deref_iterator.h"

namespace platform {

template <class T>
class ControlArray {
 public:
  // Adds c under its own Index(). REQUIRES: no member with that index yet (otherwise
  // throws std::invalid_argument). Returns c.
  T& Add(T& c) {
    if (!items_.emplace(c.Index(), &c).second)
      throw std::invalid_argument("control array index " + std::to_string(c.Index()) +
                                  " used twice");
    return c;
  }

  // The member with index i; throws std::out_of_range when there is none
  // (VB's "control array element does not exist").
  T& operator()(int i) const {
    auto it = items_.find(i);
    if (it == items_.end())
      throw std::out_of_range("control array element " + std::to_string(i) + " does not exist");
    return *it->second;
  }
  bool Contains(int i) const { return items_.count(i) != 0; }
  int Count() const { return static_cast<int>(items_.size()); }
  // Lowest and highest index. REQUIRES: Count() > 0.
  int LBound() const { return items_.begin()->first; }
  int UBound() const { return items_.rbegin()->first; }

  struct Get {
    T& operator()(const std::pair<const int, T*>& item) const { return *item.second; }
  };
  using Iterator = DerefIterator<typename std::map<int, T*>::const_iterator, T, Get>;
  Iterator begin() const { return Iterator(items_.begin()); }
  Iterator end() const { return Iterator(items_.end()); }

 private:
  std::map<int, T*> items_;
};

}  // namespace platform
