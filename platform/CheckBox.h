// platform::CheckBox ("CheckBox") — Value 0 unchecked, 1 checked, 2 grey.
//
// Click is raised whenever Value changes, by the program or the user; assigning the
// current value raises nothing. The user's click turns 1 into 0 and anything else into 1.
#pragma once

#include <string>

#include "platform/Control.h"
#include "platform/Font.h"
#include "platform/access_key.h"

namespace platform {

inline constexpr int vbUnchecked = 0;
inline constexpr int vbChecked = 1;
inline constexpr int vbGrayed = 2;

class CheckBox : public Control, public FontProperties {
 public:
  explicit CheckBox(std::string name, int index = -1)
      : Control("CheckBox", std::move(name), index) {}

  int Value() const { return value_; }
  // REQUIRES: v is 0, 1 or 2; otherwise throws std::invalid_argument and keeps the value.
  void Value(int v);
  const std::string& Caption() const { return caption_; }
  void Caption(std::string v) { Assign(caption_, std::move(v)); }
  char32_t AccessKey() const override { return AccessKeyOf(caption_); }

  Event<> Click;

 protected:
  void OnUserClick() override { Value(value_ == vbChecked ? vbUnchecked : vbChecked); }

 private:
  int value_ = vbUnchecked;
  std::string caption_;
};

}  // namespace platform
