/*
 * Builds a headless form whose controls and event handlers are all set up by the constructor. The
 * initialiser list adds each control to the form's collection, positions it through Place and
 * binds the returned reference to a member. The body then sets captions, containers and starting
 * values, and connects handlers that write to the form's own counters and key list, which a test
 * reads afterwards.
 */
#include "sample_form.h"

namespace qt_test {

using namespace platform;

SampleForm::SampleForm()
    : Form("FmSample"),
      lblCode(Place(Controls().Add<Label>("Lbl", 0), 195, 450, 990, 180, 0)),
      txtCode(Place(Controls().Add<TextBox>("Txt", 0), 1200, 375, 2235, 285, 1)),
      lblName(Place(Controls().Add<Label>("Lbl", 1), 195, 787, 990, 180, 2)),
      txtName(Place(Controls().Add<TextBox>("Txt", 1), 1200, 705, 2235, 285, 3)),
      frame(Place(Controls().Add<Frame>("Frame1"), 3675, 735, 2115, 600, 8)),
      optDebit(Place(Controls().Add<OptionButton>("opt", 0), 345, 285, 450, 180, 9)),
      optCredit(Place(Controls().Add<OptionButton>("opt", 1), 1215, 285, 450, 180, 10)),
      chk(Place(Controls().Add<CheckBox>("Chk", 12), 375, 1545, 1020, 195, 16)),
      combo(Place(Controls().Add<ComboBox>("Combo", 0), 645, 1140, 1290, 300, 15)),
      cmdFirst(Place(Controls().Add<kxButton>("Cmd", 0), 240, 2025, 345, 345, 42)),
      cmdSave(Place(Controls().Add<kxButton>("Cmd", 5), 3810, 2025, 915, 345, 47)),
      hidden(Place(Controls().Add<Frame>("Frame5"), 5685, -45, 270, 390, 36)),
      txtId(Place(Controls().Add<TextBox>("Txt", 2), 0, 0, 180, 285, 41)) {
  InnerSize(6000, 2600);
  Caption("修改");
  KeyPreview(true);
  lblCode.Caption("科目编码&B：");
  lblName.Caption("科目名称&K：");
  frame.Caption("余额方向&F");
  optDebit.Caption("借");
  optCredit.Caption("贷");
  optDebit.Container(&frame);
  optCredit.Container(&frame);
  optDebit.Value(true);
  chk.Caption("期末调汇");
  combo.AddItem("人民币");
  combo.AddItem("美元");
  cmdFirst.Icon(ButtonIcon::First);
  cmdSave.Caption("存盘(&S)");
  cmdSave.BackColor(RGB(192, 192, 192));
  hidden.Visible(false);
  txtId.Container(&hidden);
  txtId.Text("-1");
  // The key arrives by reference but is just recorded, so the preview leaves it unchanged.
  KeyDown.Connect([this](int& key, int) { preview_keys.push_back(key); });
  cmdSave.Click.Connect([this] { ++saves; });
  cmdFirst.Click.Connect([this] { ++firsts; });
  // The flag is read at every attempt to unload, so a test can refuse one close and allow the next
  // on the same form.
  QueryUnload.Connect([this](int& cancel, int) { cancel = refuse_close ? 1 : 0; });
}

}  // namespace qt_test
