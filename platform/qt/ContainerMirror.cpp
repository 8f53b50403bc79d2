/*
 * Builds Qt widgets for a container's controls and turns the user's events into actions on the
 * headless objects. Build fills two lookup tables, one from control to mirror and one from watched
 * Qt object to mirror. Filter finds the target of a mouse event in the second, while keys go by
 * the container's ActiveControl, not by the widget they arrived at. Key and text handlers change
 * the headless state first and then call AfterInput, so the widgets are brought up to date from
 * the result.
 */
#include "platform/qt/ContainerMirror.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QInputMethodEvent>

#include "platform/CheckBox.h"
#include "platform/OptionButton.h"
#include "platform/TextBox.h"
#include "platform/kxButton.h"
#include "platform/qt/mirror_registry.h"
#include "platform/qt/qt_convert.h"

namespace platform::qt {

class ContainerMirror::InputFilter : public QObject {
 public:
  explicit InputFilter(ContainerMirror& owner) : owner_(owner) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    return owner_.Filter(watched, event);
  }

 private:
  ContainerMirror& owner_;
};

ContainerMirror::ContainerMirror(ContainerControl& container, Form* form, QWidget& surface)
    : container_(container),
      form_(form),
      surface_(surface),
      filter_(std::make_unique<InputFilter>(*this)) {
  Build();
}

ContainerMirror::~ContainerMirror() {
  // The widgets may outlive the mirror (their parent owns them): stop watching them.
  for (auto& [object, mirror] : by_object_) object->removeEventFilter(filter_.get());
  surface_.removeEventFilter(filter_.get());
}

void ContainerMirror::Build() {
  for (Control& c : container_.Controls()) {
    auto mirror = MakeMirror(c, &surface_, *this);
    if (!mirror) continue;
    // Clicks and Tab must not move the Qt focus on their own; Refresh moves it with setFocus,
    // which works despite this policy.
    mirror->Widget().setFocusPolicy(Qt::NoFocus);
    by_control_[&c] = mirror.get();
    mirrors_.push_back(std::move(mirror));
  }
  // Controls inside a frame go into the frame's widget (frames may come after them).
  for (auto& m : mirrors_) {
    // This needs by_control_ complete, hence the separate pass. A control placed directly on the
    // container finds no mirror here and stays on the surface.
    if (ControlMirror* frame = MirrorOf(*m->Source().Container()))
      m->Widget().setParent(&frame->Widget());
  }
  for (auto& m : mirrors_) {
    // Stacking counts among siblings, so lowering waits until every widget has its final parent.
    if (m->StaysBelow()) m->Widget().lower();
    for (QObject* o : m->InputObjects()) {
      o->installEventFilter(filter_.get());
      by_object_[o] = m.get();
    }
  }
  surface_.installEventFilter(filter_.get());
}

QWidget* ContainerMirror::WidgetOf(const Control& c) const {
  ControlMirror* m = MirrorOf(c);
  return m ? &m->Widget() : nullptr;
}

ControlMirror* ContainerMirror::MirrorOf(const Control& c) const {
  auto it = by_control_.find(&c);
  return it == by_control_.end() ? nullptr : it->second;
}

void ContainerMirror::Refresh() {
  for (auto& m : mirrors_) m->Sync();
  QWidget* focus = nullptr;
  if (Control* active = container_.ActiveControl()) focus = WidgetOf(*active);
  // An invisible widget is skipped, so a refresh before the window is shown sets no focus and
  // another one is needed on show. The hasFocus test avoids setting the focus again on every
  // refresh.
  if (focus && focus->isVisible() && !focus->hasFocus()) focus->setFocus(Qt::OtherFocusReason);
}

void ContainerMirror::AfterInput() { RefreshAllMirrors(); }

void ContainerMirror::ChangedByProgram() { ScheduleMirrorRefresh(); }

bool ContainerMirror::Filter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
      auto it = by_object_.find(watched);
      return it != by_object_.end() &&
             it->second->OnMouse(*watched, static_cast<QMouseEvent&>(*event));
    }
    case QEvent::Wheel: {
      // Only the grid scrolls with the wheel; a tab bar or list would change its value.
      auto it = by_object_.find(watched);
      return it != by_object_.end() && !dynamic_cast<QAbstractScrollArea*>(&it->second->Widget());
    }
    case QEvent::ShortcutOverride:
      if (!form_) return false;
      event->accept();  // the form's routing decides, not Qt's mnemonics
      return true;
    case QEvent::KeyPress:
      return RouteKey(*watched, static_cast<QKeyEvent&>(*event));
    case QEvent::KeyRelease:
      // A form swallows every key release; a user control lets through only those that arrive at
      // the surface itself.
      return watched != &surface_ || form_;
    case QEvent::InputMethod:
      if (!form_) return false;
      form_->UserType(ToUtf8(static_cast<QInputMethodEvent*>(event)->commitString()));
      AfterInput();
      return true;
    default:
      return false;
  }
}

bool ContainerMirror::RouteKey(QObject& watched, QKeyEvent& key) {
  if (form_) {
    RouteFormKey(key);
    AfterInput();
    return true;
  }
  Control* active = container_.ActiveControl();
  if (key.key() == Qt::Key_Space && dynamic_cast<CheckBox*>(active)) {
    active->UserClick();
    AfterInput();
    return true;
  }
  if (ControlMirror* m = active ? MirrorOf(*active) : nullptr; m && m->OnKey(key)) {
    AfterInput();
    return true;
  }
  // The host window's shortcuts have been handled before the key press arrives; the
  // mirrored widgets must not react to the key themselves.
  return &watched != &surface_;
}

void ContainerMirror::RouteFormKey(QKeyEvent& key) {
  Form& form = *form_;
  const int qt_key = key.key();
  if (qt_key == Qt::Key_Tab || qt_key == Qt::Key_Backtab) {
    form.UserTab(qt_key == Qt::Key_Backtab || (key.modifiers() & Qt::ShiftModifier));
    return;
  }
  const int shift = ToShiftMask(key.modifiers());
  if (const int code = ToKeyCode(qt_key)) form.UserKeyDown(code, shift);
  if (shift & (vbAltMask | vbCtrlMask)) return;  // no character is typed with Alt or Ctrl
  // Read after UserKeyDown, which may have moved the focus, for example through an access key.
  Control* active = form.ActiveControl();
  if (qt_key == Qt::Key_Backspace) {
    // The text Qt gives for Backspace, Enter and Escape is a control character that fails the
    // isPrint test below, so their codes are sent explicitly.
    form.UserKeyPress(vbKeyBack);
  } else if (qt_key == Qt::Key_Return || qt_key == Qt::Key_Enter || qt_key == Qt::Key_Escape) {
    form.UserKeyPress(ToKeyCode(qt_key));
  } else if (!key.text().isEmpty() && key.text()[0].isPrint()) {
    form.UserType(ToUtf8(key.text()));
  }
  const bool clickable = dynamic_cast<CheckBox*>(active) || dynamic_cast<OptionButton*>(active) ||
                         dynamic_cast<kxButton*>(active);
  // The click comes after the key press and only if the focus is still where it was, so a handler
  // that moves the focus keeps Space from clicking the control just left.
  if (qt_key == Qt::Key_Space && clickable && active == form.ActiveControl()) active->UserClick();
}

}  // namespace platform::qt
