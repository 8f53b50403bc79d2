// host::ValueConverter — the truth value of a cell or field as the system reads flags.
// A service: one per UI thread, stateless.
#pragma once

#include "platform/Value.h"

namespace host {

class ValueConverter {
 public:
  // True for: the boolean true; a non-zero number; the texts "1", "-1", "true", "True";
  // a text that is a number other than zero (blanks around it allowed, "2", " 0.5 ").
  // False for everything else: empty, null, false, 0, "0", "", "False", "abc", "12ab",
  // an object.
  bool IsTrue(const platform::Value& value) const;
};

}  // namespace host
