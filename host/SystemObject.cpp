/*
 * Updates the activation record before raising the event, so handlers see the new form and count,
 * and creates parameters on first request.
 */
#include "host/SystemObject.h"

namespace host {

void FormManager::FormActivated(platform::Form& form) {
  ++activation_count_;
  last_activated_ = &form;
  Activated.Raise(form);
}

ParameterItem& SystemObject::GetParameter(int32_t group, int32_t number) {
  return parameters_[{group, number}];
}

}  // namespace host
