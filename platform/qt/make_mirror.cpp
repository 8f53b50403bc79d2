// MakeMirror: the mirror of each control kind the Qt layer knows.
#include "platform/qt/ContainerMirror.h"
#include "platform/qt/button_mirror.h"
#include "platform/qt/grid_mirror.h"
#include "platform/qt/standard_mirrors.h"
#include "platform/qt/tab_mirror.h"

namespace platform::qt {

namespace {

// The test is a dynamic_cast, so a class derived from C matches too. Every instantiation has the
// same signature, which lets them share one table of function pointers.
template <class C, class M>
std::unique_ptr<ControlMirror> Try(Control& control, QWidget* parent, MirrorHost& host) {
  auto* c = dynamic_cast<C*>(&control);
  return c ? std::make_unique<M>(*c, parent, host) : nullptr;
}

}  // namespace

std::unique_ptr<ControlMirror> MakeMirror(Control& control, QWidget* parent, MirrorHost& host) {
  using Maker = std::unique_ptr<ControlMirror> (*)(Control&, QWidget*, MirrorHost&);
  // The first match wins, so a type derived from another one in the table has to stand before its
  // base.
  static constexpr Maker kMakers[] = {
      Try<Label, LabelMirror>,
      Try<Frame, FrameMirror>,
      Try<Shape, ShapeMirror>,
      Try<CheckBox, CheckBoxMirror>,
      Try<OptionButton, OptionButtonMirror>,
      Try<TextBox, TextBoxMirror>,
      Try<ComboBox, ComboBoxMirror>,
      Try<kxButton, ButtonMirror>,
      Try<XTab, TabMirror>,
      Try<VSFlexGrid, GridMirror>,
  };
  for (Maker make : kMakers)
    if (auto m = make(control, parent, host)) return m;
  // A control of no listed type gives null, so callers must test the result.
  return nullptr;
}

}  // namespace platform::qt
