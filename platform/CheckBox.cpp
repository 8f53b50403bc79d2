/*
 * Checks and stores the check box's value, raising Changed and then Click when it differs.
 */
#include "platform/CheckBox.h"

#include <stdexcept>

namespace platform {

void CheckBox::Value(int v) {
  if (v != vbUnchecked && v != vbChecked && v != vbGrayed)
    throw std::invalid_argument("CheckBox value must be 0, 1 or 2, not " + std::to_string(v));
  if (Assign(value_, v)) Click.Raise();
}

}  // namespace platform
