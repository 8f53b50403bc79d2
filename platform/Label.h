// platform::Label ("Label") — a static caption. It never takes the focus; Alt + the
// access key of its caption moves the focus to the next control in tab order after it.
#pragma once

#include <string>

#include "platform/Color.h"
#include "platform/Control.h"
#include "platform/Font.h"
#include "platform/access_key.h"

namespace platform {

class Label : public Control, public FontProperties {
 public:
  explicit Label(std::string name, int index = -1) : Control("Label", std::move(name), index) {}

  const std::string& Caption() const { return caption_; }
  void Caption(std::string v) { Assign(caption_, std::move(v)); }
  Color ForeColor() const { return fore_color_; }
  void ForeColor(Color v) { Assign(fore_color_, v); }
  Color BackColor() const { return back_color_; }
  void BackColor(Color v) { Assign(back_color_, v); }

  bool CanFocus() const override { return false; }
  char32_t AccessKey() const override { return AccessKeyOf(caption_); }
  bool OnAccessKey() override { return false; }

 private:
  std::string caption_;
  Color fore_color_ = vbButtonText;
  Color back_color_ = vbButtonFace;
};

}  // namespace platform
