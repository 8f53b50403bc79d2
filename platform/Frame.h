// platform::Frame ("Frame") — a captioned or plain group box. Controls whose Container()
// is the frame are hidden and disabled with it (Control::EffectiveVisible / Enabled) and
// form one option-button group. Like a label it never takes the focus, and Alt + its
// access key moves the focus to the next control in tab order after it.
#pragma once

#include <string>

#include "platform/Control.h"
#include "platform/Font.h"
#include "platform/access_key.h"

namespace platform {

class Frame : public Control, public FontProperties {
 public:
  explicit Frame(std::string name, int index = -1) : Control("Frame", std::move(name), index) {}

  const std::string& Caption() const { return caption_; }
  void Caption(std::string v) { Assign(caption_, std::move(v)); }

  bool CanFocus() const override { return false; }
  char32_t AccessKey() const override { return AccessKeyOf(caption_); }
  bool OnAccessKey() override { return false; }

 private:
  std::string caption_;
};

}  // namespace platform
