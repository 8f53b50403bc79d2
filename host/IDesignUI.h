// host::IDesignUI — what the host's designer reads from and writes into a control: its
// child controls and a set of design parameters.
#pragma once

#include <memory>

#include "host/ParameterSet.h"

namespace platform {
class ControlCollection;
}

namespace host {

class IDesignUI {
 public:
  virtual ~IDesignUI() = default;

  // The control's child controls in creation order (owned by the control).
  virtual const platform::ControlCollection& Controls() const = 0;
  // The design parameters the control offers the host (may be null).
  virtual std::shared_ptr<ParameterSet> Parameters() = 0;
  // Design parameters from the host: the control reads the keys it knows (Exists, then
  // Item(key).Value()) and ignores the rest. The set may be null.
  virtual void Parameters(std::shared_ptr<ParameterSet> parameters) = 0;
};

}  // namespace host
