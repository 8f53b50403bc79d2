#include "host/KeyHandler.h"

#include "platform/Form.h"
#include "platform/keys.h"

namespace host {

bool KeyHandler::HandleKey(int16_t& KeyCode, int16_t /*Shift*/) const {
  if (KeyCode != platform::vbKeyReturn || !form_) return false;
  form_->Focus().Cycle(false);
  KeyCode = 0;
  return true;
}

}  // namespace host
