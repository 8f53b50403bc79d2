// platform::qt::ControlMirror — the Qt widget that shows one headless control.
//
// The headless control is the truth. Sync() copies its state into the widget (position
// and size in twips / 15, visible and enabled, then what the kind shows); the widget's own
// reactions to the user are held back, and the user's mouse is forwarded to the headless
// User* actions (OnMouse), after which the owner refreshes every mirror. Program changes
// that the control announces through its events (Change, Click, RowColChange, ...) ask
// the owner for a refresh soon (Watch).
//
// A mirror refers to its control and does not own it: the control must outlive the
// mirror. The widget is owned by its Qt parent. Not thread-safe (the GUI thread only).
#pragma once

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <functional>
#include <vector>

#include "platform/Control.h"

namespace platform::qt {

// What a control mirror asks of the mirror of its form or user control.
class MirrorHost {
 public:
  virtual ~MirrorHost() = default;
  // The user's input has been forwarded: bring every mirror up to date now.
  virtual void AfterInput() = 0;
  // The program changed a control: bring the mirrors up to date soon.
  virtual void ChangedByProgram() = 0;
};

class ControlMirror {
 public:
  explicit ControlMirror(MirrorHost& host) : host_(host) {}
  ControlMirror(const ControlMirror&) = delete;
  ControlMirror& operator=(const ControlMirror&) = delete;
  // Disconnects every Watch()ed event.
  virtual ~ControlMirror();

  virtual Control& Source() const = 0;
  virtual QWidget& Widget() const = 0;

  // Geometry, visibility and enabled state, then the kind's own state (SyncKind).
  void Sync();

  // The user's mouse event on one of InputObjects(). Returns true when the event is
  // handled here and must not reach the Qt widget. The default swallows every mouse
  // event and turns a left-button release inside the widget into the control's
  // UserClick().
  virtual bool OnMouse(QObject& target, QMouseEvent& event);
  // A key pressed while the control holds the focus of a user control (keys on a form go
  // to the form instead). Returns true when the key was forwarded to the control; the
  // default forwards nothing, and the key is held back from the widget.
  virtual bool OnKey(QKeyEvent& event) {
    (void)event;
    return false;
  }
  // The objects whose input the owner's filter watches (the widget itself by default).
  virtual std::vector<QObject*> InputObjects() const { return {&Widget()}; }
  // True for widgets drawn below their siblings (the tab control under its grids).
  virtual bool StaysBelow() const { return false; }

 protected:
  virtual void SyncKind() = 0;
  // Where the widget goes: the control's twips rectangle in pixels.
  virtual QRect PixelGeometry() const;
  MirrorHost& Host() const { return host_; }
  // Asks for a refresh whenever event is raised (by program or user).
  template <class E>
  void Watch(E& event) {
    const auto id = event.Connect([this](auto&&...) { host_.ChangedByProgram(); });
    disconnect_.push_back([&event, id] { event.Disconnect(id); });
  }

 private:
  MirrorHost& host_;
  std::vector<std::function<void()>> disconnect_;
};

// Base of the mirrors of one control kind C shown by one widget kind W.
template <class C, class W>
class MirrorOf : public ControlMirror {
 public:
  // Every visible change of the control, and the focus coming to it, asks for a refresh.
  MirrorOf(C& control, W* widget, MirrorHost& host)
      : ControlMirror(host), control_(control), widget_(widget) {
    Watch(control.Changed);
    Watch(control.GotFocus);
  }
  C& Source() const override { return control_; }
  W& Widget() const override { return *widget_; }

 private:
  C& control_;
  W* widget_;
};

}  // namespace platform::qt
