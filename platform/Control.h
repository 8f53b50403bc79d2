// platform::Control — what every headless control has: a type name, a name and an
// index within its control array, enabled and visible states, a position and size in
// twips relative to its container, a place in the tab order, the focus and key events,
// and the user's click.
//
// Controls are owned by whoever creates them (a form or a user control, through its
// ControlCollection); the container pointer does not own. The root of a container chain
// (the form or user control whose Container() is nullptr) keeps the focus of everything
// below it. Not thread-safe: controls live on the user-interface thread.
#pragma once

#include <string>
#include <utility>

#include "platform/Event.h"
#include "platform/Value.h"

namespace platform {

class ContainerControl;

class Control : public Object {
 public:
  // type_name is the name the status file uses ("CheckBox", "TextBox", ...); index is
  // the position in a control array, -1 for a control that is not in one.
  Control(std::string type_name, std::string name, int index = -1)
      : type_name_(std::move(type_name)), name_(std::move(name)), index_(index) {}
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  ~Control() override = default;

  const std::string& TypeName() const { return type_name_; }
  const std::string& Name() const { return name_; }
  void Name(std::string v) { name_ = std::move(v); }
  int Index() const { return index_; }

  bool Enabled() const { return enabled_; }
  virtual void Enabled(bool v) { Assign(enabled_, v); }
  bool Visible() const { return visible_; }
  virtual void Visible(bool v) { Assign(visible_, v); }

  // Visible (enabled) and so is every container up to, not including, the root: a hidden
  // or disabled frame hides or disables its content. The root's own state is not looked at.
  bool EffectiveVisible() const;
  bool EffectiveEnabled() const;
  // Both: the user can see and use the control.
  bool Reachable() const { return EffectiveVisible() && EffectiveEnabled(); }

  // Position and size in twips, relative to the container.
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void Left(int v) { Move(v, top_, width_, height_); }
  void Top(int v) { Move(left_, v, width_, height_); }
  void Width(int v) { Move(left_, top_, v, height_); }
  void Height(int v) { Move(left_, top_, width_, v); }
  virtual void Move(int left, int top, int width, int height);

  int TabIndex() const { return tab_index_; }
  void TabIndex(int v) { tab_index_ = v; }

  // The control that contains this one (a frame, a form, a user control), or nullptr.
  Control* Container() const { return container_; }
  void Container(Control* c) { container_ = c; }
  // The top of the container chain when it is a form or user control, else nullptr.
  ContainerControl* Root() const;

  // Whether controls of this kind take the focus at all (labels, frames, shapes do not).
  virtual bool CanFocus() const { return true; }
  // Takes the focus through the root's focus manager: the old focused control gets
  // LostFocus, this one GotFocus. Returns false and changes nothing when the control cannot
  // take the focus (not focusable, not effectively visible or enabled, no root).
  bool SetFocus();
  // True while this control holds the focus of its root.
  bool HasFocus() const;

  // The access key of the caption ("科目编码&B：" -> 'B'), 0 for none (see access_key.h).
  virtual char32_t AccessKey() const { return 0; }
  // What Alt + the access key does when it names this control: by default the user's
  // click (a check box toggles, a button clicks). A control that declines returns false,
  // and the focus moves to the next control in tab order after it (labels, frames).
  virtual bool OnAccessKey() {
    UserClick();
    return true;
  }

  // The focus has just come to the control by the keyboard (Tab, an access key) or as the
  // first control of a form being shown; the default does nothing (a text box selects its
  // text).
  virtual void OnKeyboardFocus() {}

  // The user clicks the control: nothing while it is not Reachable(); otherwise a
  // focusable control takes the focus first (so the old one sees LostFocus before the
  // click), then the kind's own reaction runs (OnUserClick). When a LostFocus or GotFocus
  // handler sends the focus elsewhere (a check that puts the focus back on a text box),
  // the click is lost, as a real click is when a message box takes the mouse.
  void UserClick();

  // Focus and keyboard events. Key events come from the form's keyboard routing
  // (Form::UserKeyDown, UserKeyPress); a handler may set the key to 0 to swallow it.
  Event<> GotFocus;
  Event<> LostFocus;
  Event<int&, int> KeyDown;  // (KeyCode, Shift)
  Event<int&> KeyPress;      // (KeyAscii: the character's code point)

  // Raised after a property the user sees has changed, by the program or by the user
  // (caption, value, text, caret, list, enabled, visible, position and size, ...), before
  // the control's own event about it (Change, Click): a mirror such as the Qt layer
  // re-reads the control. Fonts are not announced; they are set when a form is built.
  Event<> Changed;

 protected:
  // The reaction of this kind to the user's click; the default does nothing.
  virtual void OnUserClick() {}
  // The first step of every user action on the control: false when the control is not
  // Reachable() or a focus handler sent the focus elsewhere (the action is then lost);
  // otherwise a focusable control in a form or user control now holds the focus.
  bool UserTakesFocus();
  // Stores v in field and raises Changed when it differs; returns whether it did.
  template <class T, class V>
  bool Assign(T& field, V&& v) {
    if (field == v) return false;
    field = std::forward<V>(v);
    Changed.Raise();
    return true;
  }

 private:
  std::string type_name_;
  std::string name_;
  int index_;
  bool enabled_ = true;
  bool visible_ = true;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  int tab_index_ = 0;
  Control* container_ = nullptr;
};

}  // namespace platform
