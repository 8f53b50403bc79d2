// platform::OptionButton ("OptionButton") — one of a group of choices: the option buttons
// with the same Container() form a group in which at most one is selected.
//
// Selecting a button (Value(true), by program or by the user's click) first deselects the
// others of its group without events, then raises Click on it. Selecting the selected
// button again, or deselecting, raises nothing. The group is found through the root's
// collection; a button without a root forms a group of its own.
#pragma once

#include <string>

#include "platform/Control.h"
#include "platform/Font.h"
#include "platform/access_key.h"

namespace platform {

class OptionButton : public Control, public FontProperties {
 public:
  explicit OptionButton(std::string name, int index = -1)
      : Control("OptionButton", std::move(name), index) {}

  bool Value() const { return value_; }
  void Value(bool v);
  const std::string& Caption() const { return caption_; }
  void Caption(std::string v) { Assign(caption_, std::move(v)); }
  char32_t AccessKey() const override { return AccessKeyOf(caption_); }

  Event<> Click;

 protected:
  void OnUserClick() override { Value(true); }

 private:
  bool value_ = false;
  std::string caption_;
};

}  // namespace platform
