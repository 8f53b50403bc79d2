/*
 * Turns the key down of Enter into a focus move.
 */
#include "host/KeyHandler.h"

#include "platform/Form.h"
#include "platform/keys.h"

namespace host {

bool KeyHandler::HandleKey(int16_t& kind, int16_t key) const {
  if (kind != kKeyDown || key != platform::vbKeyReturn || !form_) return false;
  form_->Focus().Cycle(false);
  // Written through the reference, so the caller sees the key as used.
  kind = 0;
  return true;
}

}  // namespace host
