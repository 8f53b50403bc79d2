// platform::kxButton ("kxButton") — a push button showing either a caption or a 16 x 16
// icon of one of the record-move kinds.
//
// Click is raised by PerformClick and by the user's click, and only while the button is
// enabled (through its containers): a disabled button ignores both.
#pragma once

#include <string>

#include "platform/Color.h"
#include "platform/Control.h"
#include "platform/Font.h"
#include "platform/access_key.h"

namespace platform {

// The icons a kxButton can carry: bar and triangle pictures of the record moves.
enum class ButtonIcon { None, First, Previous, Next, Last };

class kxButton : public Control, public FontProperties {
 public:
  static constexpr int kIconPixels = 16;

  explicit kxButton(std::string name, int index = -1)
      : Control("kxButton", std::move(name), index) {}

  const std::string& Caption() const { return caption_; }
  void Caption(std::string v) { Assign(caption_, std::move(v)); }
  // ButtonIcon::None shows the caption; any other kind shows that icon.
  ButtonIcon Icon() const { return icon_; }
  void Icon(ButtonIcon v) { Assign(icon_, v); }
  Color BackColor() const { return back_color_; }
  void BackColor(Color v) { Assign(back_color_, v); }

  // Raises Click when the button is effectively enabled; returns whether it did.
  bool PerformClick();

  char32_t AccessKey() const override { return AccessKeyOf(caption_); }
  Event<> Click;

 protected:
  void OnUserClick() override { PerformClick(); }

 private:
  std::string caption_;
  ButtonIcon icon_ = ButtonIcon::None;
  Color back_color_ = vbButtonFace;
};

}  // namespace platform
