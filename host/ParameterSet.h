// host::ParameterSet — a set of keyed values, the shape of every "Item(key).Value()" the
// host hands out: the database object's Settings, a system parameter, the design-time
// Parameters a host writes into a control.
//
// Keys are compared exactly. Item(key) on a key that is not there adds it with an empty
// Value, so reading an unset setting gives the empty Value. Not thread-safe.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/Value.h"

namespace host {

// One keyed value.
class ParameterItem {
 public:
  const platform::Value& Value() const { return value_; }
  void Value(platform::Value v) { value_ = std::move(v); }

 private:
  platform::Value value_;
};

class ParameterSet {
 public:
  // True when the key has an item (set or read through Item before).
  bool Exists(std::string_view key) const { return items_.find(key) != items_.end(); }
  // The item of the key, added with an empty Value when missing. The reference stays
  // valid as long as the set.
  ParameterItem& Item(std::string_view key);

 private:
  std::map<std::string, ParameterItem, std::less<>> items_;
};

}  // namespace host
