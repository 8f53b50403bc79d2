// The layout of FmBkmAdd: every control with its group and index, caption, container,
// position in twips, tab order and initial state. CreateControls builds them once;
// ApplyDesign puts the design values back at every load, as a freshly loaded window has.
#include <stdexcept>
#include <string>
#include <string_view>

#include "control/editform/FmBkmAdd.h"
#include "platform/Color.h"

namespace QVN_J_RWT {
namespace {

// Builds the window of FmBkmAdd from one constant table and can return it to the same state later.
// The constructor adds the six frames itself, then CreateControls walks the table to add the other
// controls and set the containers, and ApplyDesign walks it again to write positions, captions and
// initial values. A row is tied to its control by group and index, which ControlOf resolves, so
// the controls must exist before ApplyDesign runs. OnLoad calls ApplyDesign again; that adds
// nothing and only overwrites properties.
enum class Kind { Label, Text, Check, Option, Combo, Frame, Button };

// Initial state of a control, where it differs from empty / unchecked / enabled / shown.
enum Initial : unsigned { kNone = 0, kOn = 1, kHidden = 2 };

// One row of kLayout. The rows are filled by position, so moving or inserting a field here means
// changing them too. Row order is not tab order: Chk 17 has tab 54, while Lbl 5 a few rows below
// it has 24.
struct Item {
  Kind kind;
  // Matched exactly by ControlOf, including case: opt is lower case while the other arrays start
  // with a capital.
  std::string_view group;      // control array or frame name
  int index;                   // -1 for the frames
  // Has to be empty or the name of one of the six frames; otherwise FrameNamed throws while the
  // form is being constructed.
  std::string_view container;  // "" for the client area
  std::string_view caption;
  // Left and top count from the container's corner: opt 0 has left 345 although its container
  // Frame1 starts at 3675.
  int left, top, width, height;
  int tab;
  // A set of Initial bits. kHidden is applied to every kind, kOn only to check boxes and options.
  unsigned initial;
  // Read for Button rows only; the others carry kNoIcon.
  platform::ButtonIcon icon;
};

using platform::ButtonIcon;
constexpr ButtonIcon kNoIcon = ButtonIcon::None;

// In creation order; containers before their content.
constexpr Item kLayout[] = {
    {Kind::Label, "Lbl", 4, "", "提示: 当前编码规则为-->23222", 225, 75, 2820, 180, 35, kNone,
     kNoIcon},
    {Kind::Label, "Lbl", 0, "", "科目编码&B：", 195, 450, 990, 180, 0, kNone, kNoIcon},
    {Kind::Text, "Txt", 0, "", "", 1200, 375, 2235, 285, 1, kNone, kNoIcon},
    {Kind::Label, "Lbl", 1, "", "科目名称&K：", 195, 787, 990, 180, 2, kNone, kNoIcon},
    {Kind::Text, "Txt", 1, "", "", 1200, 705, 2235, 285, 3, kNone, kNoIcon},
    {Kind::Label, "Lbl", 3, "", "科目类别&L：", 195, 1125, 990, 180, 4, kNone, kNoIcon},
    {Kind::Combo, "Combo", 1, "", "", 1200, 1035, 2235, 300, 5, kNone, kNoIcon},
    {Kind::Label, "Lbl", 2, "", "助 忆 词&Z：", 3690, 450, 990, 180, 6, kNone, kNoIcon},
    {Kind::Text, "Txt", 4, "", "", 4680, 375, 1110, 285, 7, kNone, kNoIcon},
    {Kind::Frame, "Frame1", -1, "", "余额方向&F", 3675, 735, 2115, 600, 8, kNone, kNoIcon},
    {Kind::Option, "opt", 0, "Frame1", "借", 345, 285, 450, 180, 9, kOn, kNoIcon},
    {Kind::Option, "opt", 1, "Frame1", "贷", 1215, 285, 450, 180, 10, kNone, kNoIcon},
    {Kind::Frame, "Frame2", -1, "", "外币核算&W", 195, 1500, 2250, 1845, 11, kNone, kNoIcon},
    {Kind::Option, "opt", 2, "Frame2", "不核算外币", 375, 315, 1200, 180, 12, kOn, kNoIcon},
    {Kind::Option, "opt", 4, "Frame2", "核算所有币别", 375, 592, 1380, 180, 13, kNone, kNoIcon},
    {Kind::Option, "opt", 3, "Frame2", "核算单一外币", 375, 869, 1380, 180, 14, kNone, kNoIcon},
    {Kind::Combo, "Combo", 0, "Frame2", "", 645, 1140, 1290, 300, 15, kNone, kNoIcon},
    {Kind::Check, "Chk", 12, "Frame2", "期末调汇", 375, 1545, 1020, 195, 16, kNone, kNoIcon},
    {Kind::Frame, "Frame3", -1, "", "辅助核算&O", 2595, 1500, 3195, 3420, 17, kNone, kNoIcon},
    {Kind::Option, "opt", 6, "Frame3", "单一核算项目", 270, 240, 1380, 180, 18, kOn, kNoIcon},
    {Kind::Option, "opt", 5, "Frame3", "多核算项目", 270, 525, 1200, 180, 19, kNone, kNoIcon},
    {Kind::Frame, "Frame4", -1, "Frame3", "", 210, 510, 2400, 1770, 20, kNone, kNoIcon},
    {Kind::Check, "Chk", 3, "Frame4", "往来单位", 1380, 90, 1020, 195, 21, kHidden, kNoIcon},
    {Kind::Check, "Chk", 4, "Frame4", "部门核算", 345, 285, 1020, 195, 22, kNone, kNoIcon},
    {Kind::Check, "Chk", 5, "Frame4", "职员核算", 345, 570, 1020, 195, 23, kNone, kNoIcon},
    {Kind::Check, "Chk", 17, "Frame4", "客户往来", 345, 855, 1020, 195, 54, kNone, kNoIcon},
    {Kind::Check, "Chk", 18, "Frame4", "供应商往来", 345, 1140, 1260, 195, 55, kNone, kNoIcon},
    {Kind::Check, "Chk", 19, "Frame4", "项目核算", 345, 1425, 1020, 195, 56, kNone, kNoIcon},
    {Kind::Label, "Lbl", 5, "Frame3", "核算项目：", 225, 2415, 900, 180, 24, kNone, kNoIcon},
    {Kind::Combo, "Combo", 2, "Frame3", "", 1080, 2340, 1530, 300, 25, kNone, kNoIcon},
    {Kind::Check, "Chk", 6, "Frame3", "往来业务核算", 1635, 2670, 1380, 195, 26, kHidden, kNoIcon},
    {Kind::Check, "Chk", 7, "Frame3", "数量金额辅助核算", 225, 2745, 1740, 195, 27, kNone, kNoIcon},
    {Kind::Label, "Lbl", 6, "Frame3", "计量单位：", 480, 3090, 900, 180, 28, kNone, kNoIcon},
    {Kind::Combo, "Combo", 3, "Frame3", "", 1350, 3015, 1260, 300, 29, kNone, kNoIcon},
    {Kind::Frame, "Frame", -1, "", "", 210, 3345, 2235, 1575, 30, kNone, kNoIcon},
    {Kind::Check, "Chk", 10, "Frame", "日记帐", 375, 210, 840, 195, 31, kNone, kNoIcon},
    {Kind::Check, "Chk", 13, "Frame", "银行帐", 375, 465, 840, 195, 49, kNone, kNoIcon},
    {Kind::Check, "Chk", 9, "Frame", "结算类科目", 375, 735, 1200, 195, 32, kNone, kNoIcon},
    {Kind::Check, "Chk", 8, "Frame", "现金类科目", 375, 1005, 1200, 195, 33, kNone, kNoIcon},
    {Kind::Check, "Chk", 11, "Frame", "存货科目", 375, 1275, 1020, 195, 34, kNone, kNoIcon},
    {Kind::Button, "Cmd", 0, "", "", 240, 5025, 345, 345, 42, kNone, ButtonIcon::First},
    {Kind::Button, "Cmd", 1, "", "", 660, 5025, 345, 345, 43, kNone, ButtonIcon::Previous},
    {Kind::Button, "Cmd", 2, "", "", 1080, 5025, 345, 345, 44, kNone, ButtonIcon::Next},
    {Kind::Button, "Cmd", 3, "", "", 1500, 5025, 345, 345, 45, kNone, ButtonIcon::Last},
    {Kind::Button, "Cmd", 4, "", "增加(&A)", 2805, 5025, 915, 345, 46, kNone, kNoIcon},
    {Kind::Button, "Cmd", 5, "", "存盘(&S)", 3810, 5025, 915, 345, 47, kNone, kNoIcon},
    {Kind::Button, "Cmd", 6, "", "关闭(&X)", 4815, 5025, 915, 345, 48, kNone, kNoIcon},
    {Kind::Frame, "Frame5", -1, "", "", 5685, -45, 270, 390, 36, kHidden, kNoIcon},
    {Kind::Text, "Txt", 2, "Frame5", "", 0, 0, 180, 285, 41, kNone, kNoIcon},
    {Kind::Text, "Txt", 3, "Frame5", "", 0, 0, 195, 225, 40, kNone, kNoIcon},
    {Kind::Check, "Chk", 0, "Frame5", "", 0, 0, 195, 180, 37, kOn, kNoIcon},
    {Kind::Check, "Chk", 1, "Frame5", "", 0, 0, 225, 180, 39, kOn, kNoIcon},
    {Kind::Check, "Chk", 2, "Frame5", "", 0, 0, 195, 180, 38, kNone, kNoIcon},
};

constexpr platform::Color kButtonBack = platform::RGB(192, 192, 192);
constexpr platform::Color kHintColor = platform::RGB(128, 0, 0);

void ApplyItem(platform::Control& c, const Item& it) {
  c.Move(it.left, it.top, it.width, it.height);
  c.TabIndex(it.tab);
  // Enables again what earlier use switched off, such as Cmd 0 to 3 in py_SubProgram. Fields that
  // start disabled are not marked in the table: InitBaseValue disables them, so it has to run
  // after this.
  c.Enabled(true);
  // Txt 2, Txt 3 and Chk 0 to 2 lack kHidden; they are out of sight because their container Frame5
  // has it.
  c.Visible((it.initial & kHidden) == 0);
}

}  // namespace

FmBkmAdd::FmBkmAdd()
    : platform::Form("FmBkmAdd"),
      Frame(Controls().Add<platform::Frame>("Frame")),
      Frame1(Controls().Add<platform::Frame>("Frame1")),
      Frame2(Controls().Add<platform::Frame>("Frame2")),
      Frame3(Controls().Add<platform::Frame>("Frame3")),
      Frame4(Controls().Add<platform::Frame>("Frame4")),
      Frame5(Controls().Add<platform::Frame>("Frame5")) {
  // The order matters: CreateControls uses the frames added in the initialiser list as containers,
  // and ApplyDesign looks its controls up in the arrays that CreateControls fills.
  CreateControls();
  ApplyDesign();
  ConnectEvents();
}

// The host's key handler may still hold this form as its active one; the pointer is cleared here
// so that it does not outlive the form.
FmBkmAdd::~FmBkmAdd() { LeaveKeyHandler(); }

// Finds the control a table row describes. A group that is none of the six arrays is taken as a
// frame name and the index is ignored, which is why frame rows can carry -1.
platform::Control& FmBkmAdd::ControlOf(std::string_view group, int index) {
  if (group == "Txt") return Txt(index);
  if (group == "Chk") return Chk(index);
  if (group == "opt") return opt(index);
  if (group == "Combo") return Combo(index);
  if (group == "Lbl") return Lbl(index);
  if (group == "Cmd") return Cmd(index);
  return FrameNamed(group);
}

// Compares with the names the frames themselves report, so the strings given to Add in the
// constructor and those in kLayout have to agree.
platform::Frame& FmBkmAdd::FrameNamed(std::string_view name) {
  for (platform::Frame* f : {&Frame, &Frame1, &Frame2, &Frame3, &Frame4, &Frame5})
    if (f->Name() == name) return *f;
  throw std::out_of_range("FmBkmAdd: no frame " + std::string(name));
}

// Runs once per form, because each pass would add another set of controls.
void FmBkmAdd::CreateControls() {
  for (const Item& it : kLayout) {
    const std::string name(it.group);
    platform::Control* c = nullptr;
    switch (it.kind) {
      case Kind::Label:
        c = &Lbl.Add(Controls().Add<platform::Label>(name, it.index));
        break;
      case Kind::Text:
        c = &Txt.Add(Controls().Add<platform::TextBox>(name, it.index));
        break;
      case Kind::Check:
        c = &Chk.Add(Controls().Add<platform::CheckBox>(name, it.index));
        break;
      case Kind::Option:
        c = &opt.Add(Controls().Add<platform::OptionButton>(name, it.index));
        break;
      case Kind::Combo:
        c = &Combo.Add(Controls().Add<platform::ComboBox>(name, it.index));
        break;
      case Kind::Button:
        c = &Cmd.Add(Controls().Add<platform::kxButton>(name, it.index));
        break;
      case Kind::Frame:
        // The constructor has already added the frames, so the row only looks one up to set its
        // container, as for Frame4 inside Frame3.
        c = &FrameNamed(it.group);
        break;
    }
    if (!it.container.empty()) c->Container(&FrameNamed(it.container));
  }
}

// Combo boxes keep their entries here and lose only the selection; at load the lists are refilled
// by InitBaseValue, which runs afterwards.
void FmBkmAdd::ApplyDesign() {
  InnerSize(kDesignWidth, kDesignHeight);
  for (const Item& it : kLayout) {
    // The casts below rely on CreateControls having made this control from the same row, so that
    // the row's kind is the control's real type.
    platform::Control& c = ControlOf(it.group, it.index);
    ApplyItem(c, it);
    const std::string caption(it.caption);
    const bool on = (it.initial & kOn) != 0;
    switch (it.kind) {
      case Kind::Label:
        static_cast<platform::Label&>(c).Caption(caption);
        break;
      case Kind::Text:
        static_cast<platform::TextBox&>(c).Text("");
        break;
      case Kind::Check: {
        auto& b = static_cast<platform::CheckBox&>(c);
        b.Caption(caption);
        // Written for both states, so that a box checked during earlier use is cleared again at
        // the next load.
        b.Value(on ? platform::vbChecked : platform::vbUnchecked);
        break;
      }
      case Kind::Option: {
        auto& o = static_cast<platform::OptionButton&>(c);
        o.Caption(caption);
        // Only the chosen option is set; turning the others off is left to the option group. Each
        // group therefore needs one kOn row: opt 0 in Frame1, opt 2 in Frame2 and opt 6 in Frame3.
        if (on) o.Value(true);
        break;
      }
      case Kind::Combo:
        // With -1 nothing is selected, and ItemDataOrNone then gives -1 as the id for the record.
        static_cast<platform::ComboBox&>(c).ListIndex(-1);
        break;
      case Kind::Frame:
        static_cast<platform::Frame&>(c).Caption(caption);
        break;
      case Kind::Button: {
        auto& b = static_cast<platform::kxButton&>(c);
        b.Caption(caption);
        b.Icon(it.icon);
        b.BackColor(kButtonBack);
        break;
      }
    }
  }
  // The hint label is the one control with a font and colour of its own, so these are set outside
  // the table. InitBaseValue later replaces its caption with the rule it has read.
  Lbl(4).FontName("宋体");
  Lbl(4).FontSize(9);
  Lbl(4).FontBold(true);
  Lbl(4).ForeColor(kHintColor);
}

}  // namespace QVN_J_RWT
