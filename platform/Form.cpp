/*
 * Takes a window through loading, showing, hiding and unloading, and routes keystrokes to the
 * focused control. Show and Visible(true) both reach MakeVisible, which loads before it shows;
 * UserClose and Unload both reach Hide, which also ends a modal show. Two fields link these paths:
 * loaded_ gates Load, Unload and the Resize of a move, while driver_ is set just for the time
 * RunModal is running.
 */
#include "platform/Form.h"

#include <algorithm>
#include <stdexcept>

#include "platform/ModalDriver.h"
#include "platform/TextBox.h"
#include "platform/utf8.h"

namespace platform {

Form::Form(std::string name) : ContainerControl("Form", std::move(name)) {
  Control::Visible(false);
}

int Form::ScaleWidth() const { return std::max(0, Width() - kFrameWidth); }
int Form::ScaleHeight() const { return std::max(0, Height() - kFrameHeight); }

void Form::InnerSize(int width, int height) {
  Move(Left(), Top(), width + kFrameWidth, height + kFrameHeight);
}

void Form::Move(int left, int top, int width, int height) {
  // Compared before the base call, since afterwards Width() and Height() would already give the
  // new size.
  const bool resized = width != Width() || height != Height();
  ContainerControl::Move(left, top, width, height);
  if (resized && loaded_) Resize.Raise();
}

void Form::MakeVisible() {
  platform::Load(*this);
  Control::Visible(true);
  Resize.Raise();
  Activate.Raise();
  if (!ActiveControl()) Focus().FocusFirst();
}

void Form::Show(int modal) {
  if (modal != vbModal) {
    if (!Visible()) MakeVisible();
    return;
  }
  if (Visible()) throw std::logic_error("form \"" + Name() + "\" already displayed");
  MakeVisible();
  ModalDriver& driver = ServiceSlot<ModalDriver>::Current();
  driver_ = &driver;
  // Clears driver_ even when RunModal throws; otherwise Modal() would stay true after the show has
  // ended.
  struct EndOfShow {
    Form& f;
    ~EndOfShow() { f.driver_ = nullptr; }
  } end_of_show{*this};
  driver.RunModal(*this);
}

void Form::Hide() {
  if (!Visible()) return;
  // Cleared before EndModal, so the driver finds the form already hidden and a nested Hide returns
  // at once.
  Control::Visible(false);
  if (driver_) driver_->EndModal(*this);
}

void Form::Visible(bool v) {
  if (v) {
    Show();
  } else {
    Hide();
  }
}

void Form::UserKeyDown(int key_code, int shift) {
  Control* target = ActiveControl();
  if (key_preview_ || !target) KeyDown.Raise(key_code, shift);
  if (key_code == 0) return;
  // Tested before the null check on target, so access keys work even when no control has the
  // focus.
  if ((shift & vbAltMask) && Focus().AccessKeyPressed(static_cast<char32_t>(key_code))) return;
  if (!target) return;
  target->KeyDown.Raise(key_code, shift);
  if (auto* box = dynamic_cast<TextBox*>(target); box && key_code != 0)
    box->UserEditKey(key_code, shift);
}

void Form::UserKeyPress(int key_ascii) {
  Control* target = ActiveControl();
  if (key_preview_ || !target) KeyPress.Raise(key_ascii);
  if (key_ascii == 0 || !target) return;
  target->KeyPress.Raise(key_ascii);
  if (key_ascii == 0) return;
  if (auto* box = dynamic_cast<TextBox*>(target))
    box->UserTypeChar(static_cast<char32_t>(key_ascii));
}

void Form::UserType(std::string_view text) {
  for (char32_t ch : CodePoints(text)) UserKeyPress(static_cast<int>(ch));
}

void Form::UserPaste(std::string_view text) {
  if (auto* box = dynamic_cast<TextBox*>(ActiveControl())) box->UserPaste(text);
}

bool Form::UserTab(bool backwards) { return Focus().Cycle(backwards); }

bool Form::UserClose() { return platform::Unload(*this, vbFormControlMenu); }

void Load(Form& form) {
  if (form.loaded_) return;
  // Set before the event, so a Load handler that calls Load or Show on this form does not raise
  // Load again.
  form.loaded_ = true;
  form.Load.Raise();
}

bool Unload(Form& form, int unload_mode) {
  if (!form.loaded_) return true;
  int cancel = 0;
  form.QueryUnload.Raise(cancel, unload_mode);
  if (cancel != 0) return false;
  form.Unload.Raise(cancel);
  if (cancel != 0) return false;
  form.Hide();
  form.Focus().Reset();
  form.loaded_ = false;
  return true;
}

}  // namespace platform
