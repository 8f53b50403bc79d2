// platform::Form — a top-level window of the program: caption, key preview, the load /
// show / hide / unload life cycle with its events, modal showing through the thread's
// ModalDriver, inner and outer size, the focus of its controls and the keyboard routing.
//
// Life cycle. A form starts unloaded and hidden. Load(form) raises Load once (again only
// after an Unload); Show loads the form if needed, makes it visible, raises Resize and
// Activate, and then, when no control holds the focus, gives it to the first control in tab
// order as the keyboard would (FocusManager::FocusFirst: a text box selects its text).
// Show(vbModal) then hands the form to the current ModalDriver and returns when the form has been
// hidden or unloaded. Unload(form) raises QueryUnload(cancel, mode) and Unload(cancel); a non-zero
// cancel in either stops the unloading and the form stays as it was. An unloaded form is hidden and
// has no focused control; its controls keep their values (a form that needs its design values again
// sets them in its Load handler).
//
// Size. Width and Height are the outer size; ScaleWidth and ScaleHeight the inner size,
// smaller by the frame allowance (kFrameWidth, kFrameHeight). Resize is raised when the
// size of a loaded form changes and each time Show makes it visible.
//
// Keyboard. UserKeyDown and UserKeyPress go first to the form's own KeyDown / KeyPress
// when KeyPreview is true (or when no control has the focus), then, unless a handler set
// the key to 0, to the control that had the focus when the key came (even if the form's
// handler moved the focus); a key left over by the handlers edits that control when it is
// a text box (TextBox::UserEditKey, UserTypeChar). Alt + an access key acts instead of the
// control's KeyDown (FocusManager::AccessKeyPressed).
#pragma once

#include <string>
#include <string_view>

#include "platform/Color.h"
#include "platform/ContainerControl.h"
#include "platform/Font.h"
#include "platform/keys.h"

namespace platform {

class ModalDriver;

class Form : public ContainerControl, public FontProperties {
 public:
  // The window frame: a 4-pixel border on each side and a 20-pixel caption bar at 15
  // twips per pixel.
  static constexpr int kFrameWidth = 120;
  static constexpr int kFrameHeight = 420;

  explicit Form(std::string name);

  const std::string& Caption() const { return caption_; }
  void Caption(std::string v) { Assign(caption_, std::move(v)); }
  bool KeyPreview() const { return key_preview_; }
  void KeyPreview(bool v) { Assign(key_preview_, v); }
  Color BackColor() const { return back_color_; }
  void BackColor(Color v) { Assign(back_color_, v); }

  // Inner size (never below 0).
  int ScaleWidth() const;
  int ScaleHeight() const;
  // Sets the outer size so that the inner size becomes width x height.
  void InnerSize(int width, int height);
  void Move(int left, int top, int width, int height) override;

  bool Loaded() const { return loaded_; }
  // True while the form is shown modally (between Show(vbModal) and its hiding).
  bool Modal() const { return driver_ != nullptr; }
  // Shows the form (see the life cycle above). Show(vbModal) on a form that is already
  // visible throws std::logic_error ("form already displayed") and changes nothing.
  void Show(int modal = vbModeless);
  // Makes the form invisible; ends a modal show. The form stays loaded.
  void Hide();
  // Visible(true) is Show(), Visible(false) is Hide().
  void Visible(bool v) override;
  using Control::Visible;

  // The user's keyboard (see above). shift is vbShiftMask | vbCtrlMask | vbAltMask.
  void UserKeyDown(int key_code, int shift = 0);
  void UserKeyPress(int key_ascii);
  // Each character of the UTF-8 text as one UserKeyPress.
  void UserType(std::string_view text);
  // Pastes text into the focused text box as one change (no key events); nothing when
  // no text box has the focus.
  void UserPaste(std::string_view text);
  // The Tab key (backwards: Shift+Tab): the focus moves on in tab order.
  bool UserTab(bool backwards = false);
  // The user closes the window: Unload(*this, vbFormControlMenu). Returns true when the
  // form was unloaded, false when QueryUnload or Unload cancelled.
  bool UserClose();

  Event<> Load;
  Event<> Activate;
  Event<> Resize;
  Event<int&, int> QueryUnload;  // (Cancel, UnloadMode)
  Event<int&> Unload;            // (Cancel)

 private:
  friend void Load(Form& form);
  friend bool Unload(Form& form, int unload_mode);
  void MakeVisible();

  std::string caption_;
  bool key_preview_ = false;
  Color back_color_ = vbButtonFace;
  bool loaded_ = false;
  ModalDriver* driver_ = nullptr;  // the driver running the modal show, if any
};

// Loads the form: raises Load unless it is loaded already. (Inside a class derived from
// Form write platform::Load(*this): the event member hides the name.)
void Load(Form& form);
// Unloads the form (see Form). Returns true when unloaded or not loaded at all, false
// when a QueryUnload or Unload handler cancelled.
bool Unload(Form& form, int unload_mode = vbFormCode);

}  // namespace platform
