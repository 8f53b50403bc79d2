// Form life cycle: load, modal show through the scripted driver, QueryUnload cancel,
// inner and outer size, Resize and Activate.
#include "platform/Form.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ModalDriver.h"
#include "platform/TextBox.h"
#include "support/scripted_ui.h"

namespace platform {
namespace {

// Records a form's five life-cycle events in one log, so a test can compare their order in a
// single vector. Tests drive the form with Load, Show, UserClose, Hide and Unload; a modal Show
// hands control to the installed driver, which runs the next scripted step before Show returns.
// The two cancel fields are copied into the event's cancel argument each time it is raised, so a
// step can change the answer between two attempts to close. The handlers capture this, so the
// object must not be copied or moved.
struct LoggedForm {
  Form form{"FmBkmAdd"};
  std::vector<std::string> log;
  int cancel_query = 0;
  int cancel_unload = 0;
  std::vector<int> modes;

  LoggedForm() {
    form.Load.Connect([this] { log.push_back("Load"); });
    form.Activate.Connect([this] { log.push_back("Activate"); });
    form.Resize.Connect([this] { log.push_back("Resize"); });
    form.QueryUnload.Connect([this](int& cancel, int mode) {
      log.push_back("QueryUnload");
      modes.push_back(mode);
      cancel = cancel_query;
    });
    form.Unload.Connect([this](int& cancel) {
      log.push_back("Unload");
      cancel = cancel_unload;
    });
  }
};

TEST(FormLife, ModalShowRunsTheScriptedStepUntilTheUserCloses) {
  testing_ui::ScriptedUi ui;
  LoggedForm f;
  f.form.Caption("新增同级");
  bool visible_inside = false;
  // The step is only queued here and runs inside Show below, so the locals it captures by
  // reference are still alive.
  ui.modal.Then([&](Form& shown) {
    visible_inside = shown.Visible() && shown.Modal();
    EXPECT_TRUE(shown.UserClose());
  });
  f.form.Show(vbModal);
  EXPECT_TRUE(visible_inside);
  EXPECT_FALSE(f.form.Visible());
  EXPECT_FALSE(f.form.Loaded());
  EXPECT_FALSE(f.form.Modal());
  // Load, Resize and Activate come before the step runs; QueryUnload and Unload come from the
  // UserClose inside it.
  EXPECT_EQ(f.log,
            (std::vector<std::string>{"Load", "Resize", "Activate", "QueryUnload", "Unload"}));
  EXPECT_EQ(f.modes, (std::vector<int>{vbFormControlMenu}));
  ASSERT_EQ(ui.modal.Shown().size(), 1u);
  // The driver keeps its own record of the caption, which can be read after the form has been
  // unloaded.
  EXPECT_EQ(ui.modal.Shown()[0].caption, "新增同级");
}

TEST(FormLife, QueryUnloadCancelKeepsTheFormShown) {
  testing_ui::ScriptedUi ui;
  LoggedForm f;
  ui.modal.Then([&](Form& shown) {
    // Three attempts follow: the first is stopped by QueryUnload, the second passes it and is
    // stopped by Unload, and the third succeeds. QueryUnload is raised each time, hence three
    // entries in modes.
    f.cancel_query = 1;
    EXPECT_FALSE(shown.UserClose());
    EXPECT_TRUE(shown.Visible());
    EXPECT_TRUE(shown.Loaded());
    f.cancel_query = 0;
    f.cancel_unload = 1;
    EXPECT_FALSE(shown.UserClose());  // Unload's cancel stops it too
    EXPECT_TRUE(shown.Visible());
    f.cancel_unload = 0;
    // Unloading from code reports vbFormCode, where UserClose reports vbFormControlMenu.
    EXPECT_TRUE(Unload(shown));
  });
  f.form.Show(vbModal);
  EXPECT_FALSE(f.form.Visible());
  EXPECT_EQ(f.modes, (std::vector<int>{vbFormControlMenu, vbFormControlMenu, vbFormCode}));
}

TEST(FormLife, HideEndsTheModalShowAndKeepsTheFormLoaded) {
  testing_ui::ScriptedUi ui;
  LoggedForm f;
  ui.modal.Then([](Form& shown) { shown.Hide(); });
  f.form.Show(vbModal);
  EXPECT_TRUE(f.form.Loaded());
  EXPECT_FALSE(f.form.Visible());
  f.log.clear();
  // Each queued step serves one modal show, so the second Show needs a step of its own.
  ui.modal.Then([](Form& shown) { Unload(shown); });
  f.form.Show(vbModal);  // loaded already: no second Load
  // Showing a form that stayed loaded still raises Resize and Activate.
  EXPECT_EQ(f.log, (std::vector<std::string>{"Resize", "Activate", "QueryUnload", "Unload"}));
}

TEST(FormLife, LoadIsRaisedAgainAfterEveryUnload) {
  LoggedForm f;
  Load(f.form);
  Load(f.form);
  EXPECT_TRUE(Unload(f.form));
  EXPECT_TRUE(Unload(f.form));  // not loaded: nothing to ask
  Load(f.form);
  // Five calls leave four entries: the second Load and the second Unload find nothing to do and
  // raise no event, yet that Unload still returns true.
  EXPECT_EQ(f.log, (std::vector<std::string>{"Load", "QueryUnload", "Unload", "Load"}));
}

TEST(FormLife, UnloadForgetsTheFocusedControl) {
  LoggedForm f;
  TextBox& box = f.form.Controls().Add<TextBox>("Txt", 0);
  Load(f.form);
  box.SetFocus();
  Unload(f.form);
  EXPECT_EQ(f.form.ActiveControl(), nullptr);
}

TEST(FormLife, ScriptFaultsAreReported) {
  std::vector<std::string> faults;
  // The callback collects the faults so that the test can inspect their text.
  ScriptedModalDriver driver([&](const std::string& what) { faults.push_back(what); });
  ScopedService<ModalDriver> use(driver);
  Form form("FmX");
  // A fault does not leave the show hanging: Show returns and the form is no longer visible, which
  // lets the second fault be provoked on the same form.
  form.Show(vbModal);  // no step scripted
  EXPECT_FALSE(form.Visible());
  driver.Then([](Form&) {});  // a step that leaves the form open
  form.Show(vbModal);
  EXPECT_FALSE(form.Visible());
  ASSERT_EQ(faults.size(), 2u);
  EXPECT_NE(faults[0].find("no step was scripted"), std::string::npos);
  EXPECT_NE(faults[1].find("still shown"), std::string::npos);
}

TEST(FormLife, ModalShowWithoutADriverFailsClearly) {
  Form form("FmX");
  // The failed show must leave no trace, so both the visible and the modal state are checked after
  // the throw.
  EXPECT_THROW(form.Show(vbModal), ScriptError);
  EXPECT_FALSE(form.Visible());
  EXPECT_FALSE(form.Modal());
}

TEST(FormLife, ModalShowOfAVisibleFormIsRefused) {
  Form form("FmX");
  form.Show();
  // The refusal leaves the modeless show as it was.
  EXPECT_THROW(form.Show(vbModal), std::logic_error);
  EXPECT_TRUE(form.Visible());
}

TEST(FormSize, InnerSizeIsOuterSizeLessTheFrame) {
  LoggedForm f;
  // The inner size is the one given; the outer size is derived by adding the frame constants.
  f.form.InnerSize(6000, 5490);
  EXPECT_EQ(f.form.ScaleWidth(), 6000);
  EXPECT_EQ(f.form.ScaleHeight(), 5490);
  EXPECT_EQ(f.form.Width(), 6000 + Form::kFrameWidth);
  EXPECT_EQ(f.form.Height(), 5490 + Form::kFrameHeight);
  EXPECT_TRUE(f.log.empty());  // not loaded: no Resize
  Load(f.form);
  f.form.Width(9600);
  f.form.Width(9600);  // same size: no second Resize
  EXPECT_EQ(f.form.ScaleWidth(), 9600 - Form::kFrameWidth);
  EXPECT_EQ(f.log, (std::vector<std::string>{"Load", "Resize"}));
  // An outer size of 10 is smaller than the frame, so the inner size stops at 0 instead of going
  // negative.
  f.form.Move(0, 0, 10, 10);
  EXPECT_EQ(f.form.ScaleWidth(), 0);
  EXPECT_EQ(f.form.ScaleHeight(), 0);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// A driver like the desktop host's: it counts the EndModal calls that leave its loop.
class LoopDriver : public ModalDriver {
 public:
  // Must be set before a modal show: RunModal calls it directly, and calling an empty
  // std::function throws.
  std::function<void(Form&)> user;
  int ended = 0;
  void RunModal(Form& form) override { user(form); }
  void EndModal(Form&) override { ++ended; }
};

TEST(FormLife, HidingTellsTheDriverThatRunsTheShow) {
  LoopDriver host;
  ScopedService<ModalDriver> use(host);
  Form form("FmBkmAdd");
  ScriptedModalDriver other;  // installed during the show: must not be told
  host.user = [&](Form& shown) {
    // Makes the other driver the current one at the moment of Hide. The count of 1 on host then
    // shows that the form told the driver that started the show, not whichever is installed now.
    ScopedService<ModalDriver> use_other(other);
    shown.Hide();
  };
  form.Show(vbModal);
  EXPECT_EQ(host.ended, 1);
  form.Show();  // modeless: hiding it ends no modal show
  form.Hide();
  EXPECT_EQ(host.ended, 1);
}

}  // namespace
}  // namespace platform
