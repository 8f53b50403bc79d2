// Registry: reads one value from the system registry for the document's open-after-save
// step. Internal to the library.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Value.h"

namespace kxRTF {

class Registry {
 public:
  // The value SubKeyRef ("" = the key's default value) of key KeyName under the root key
  // handle KeyRoot: a text (without its terminating zero), a 32-bit integer, or an empty
  // value when the key or value is missing or of another type. Never fails.
  platform::Value GetKeyValue(int32_t KeyRoot, const std::string& KeyName,
                              const std::string& SubKeyRef) const;
};

}  // namespace kxRTF
