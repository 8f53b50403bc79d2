// platform::qt::ContainerMirror — the mirrors of all child controls of one form or user
// control, on a surface widget (the dialog, or the widget that hosts a user control).
//
// Each child of a kind the mirror knows gets a widget at its twips position, inside the
// widget of its frame when it sits in one; kinds without a widget of their own (the popup
// Menu) are skipped. Refresh() syncs every child and puts the Qt focus on the widget of
// the headless ActiveControl.
//
// Input: one event filter watches every mirrored widget and the surface. Mouse events go
// to the child's mirror. Keys on a form are routed to the headless form: Tab and Shift+Tab
// move the headless focus (UserTab); other keys become UserKeyDown (key preview and Alt +
// access keys included, and the editing keys of a focused text box) followed by
// UserKeyPress for the characters typed (a text box's copy, cut and paste keys through the
// clipboard: TextBox::UserEditKey); Space clicks a focused check box, option
// button or button. Qt's own mnemonics and shortcuts are held back on a form. On a user control
// keys are held back from the widgets (the host window's shortcuts act before them), except Space,
// which clicks the focused check box, and the keys of the focused control whose mirror takes
// them (ControlMirror::OnKey: the grid). After every
// forwarded input all mirrors are refreshed (mirror_registry.h).
//
// The container must outlive the mirror. Not thread-safe.
#pragma once

#include <QKeyEvent>
#include <QObject>
#include <QWidget>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/ContainerControl.h"
#include "platform/Form.h"
#include "platform/qt/ControlMirror.h"

namespace platform::qt {

class ContainerMirror : public MirrorHost {
 public:
  // Builds the child widgets on surface (which must outlive the mirror's use of it and
  // owns the widgets). form is the container when it is a form (keys are routed to it),
  // nullptr for a user control.
  ContainerMirror(ContainerControl& container, Form* form, QWidget& surface);
  ~ContainerMirror() override;

  void Refresh();
  // The widget that mirrors c, or nullptr.
  QWidget* WidgetOf(const Control& c) const;
  // The mirror of c, or nullptr.
  ControlMirror* MirrorOf(const Control& c) const;
  ContainerControl& Container() const { return container_; }

  void AfterInput() override;
  void ChangedByProgram() override;

 private:
  class InputFilter;
  void Build();
  bool Filter(QObject* watched, QEvent* event);
  bool RouteKey(QObject& watched, QKeyEvent& key);
  void RouteFormKey(QKeyEvent& key);

  ContainerControl& container_;
  Form* form_;
  QWidget& surface_;
  std::vector<std::unique_ptr<ControlMirror>> mirrors_;
  std::unordered_map<const Control*, ControlMirror*> by_control_;
  std::unordered_map<QObject*, ControlMirror*> by_object_;
  std::unique_ptr<QObject> filter_;
};

// The mirror of a control of a kind the Qt layer knows, its widget a child of parent;
// nullptr for other kinds.
std::unique_ptr<ControlMirror> MakeMirror(Control& control, QWidget* parent, MirrorHost& host);

}  // namespace platform::qt
