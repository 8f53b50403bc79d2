/*
 * Reads one registry value and passes on texts and numbers only; a result of another kind becomes
 * empty.
 */
#include "rtf/render/registry_key.h"

#include "platform/registry.h"

namespace kxRTF {

platform::Value Registry::GetKeyValue(int32_t KeyRoot, const std::string& KeyName,
                                      const std::string& SubKeyRef) const {
  platform::Value v = platform::ReadRegistryValue(KeyRoot, KeyName, SubKeyRef);
  if (v.IsText() || v.IsNumber()) return v;
  return {};
}

}  // namespace kxRTF
