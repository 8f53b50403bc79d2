// Collects the faults a scripted backend reports instead of throwing, so a test can look
// at them.
#pragma once

#include <string>
#include <vector>

#include "platform/ScriptFailure.h"

namespace platform {

struct ScriptFaults {
  std::vector<std::string> seen;
  ScriptFailure Handler() {
    return [this](const std::string& what) { seen.push_back(what); };
  }
};

}  // namespace platform
