/*
 * Funnels clicks from code and from OnUserClick through one enabled check before raising Click.
 */
#include "platform/kxButton.h"

namespace platform {

bool kxButton::PerformClick() {
  if (!EffectiveEnabled()) return false;
  Click.Raise();
  return true;
}

}  // namespace platform
