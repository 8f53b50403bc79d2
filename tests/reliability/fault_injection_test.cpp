// Every store-changing command under every injected fault: each statement the command
// runs failing in turn, the commit failing, the id allocation failing. Whatever fails,
// the store afterwards is exactly as before the command (when it answered false) or
// exactly as after an undisturbed run (when it answered true); the grid shows the store
// after the next Refresh; the edit form keeps its fields and its data-changed mark; and
// the user is shown the store's own text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/demostore/demo_store.h"
#include "control/account/load_query.h"
#include "control/account/mEmVswz.h"
#include "control/account/store_query.h"
#include "control/account/thread_objects.h"
#include "control/editform/FmBkmAdd.h"
#include "control/editform/grid_row_mapping.h"
#include "platform/ValueArray.h"
#include "support/editform_form.h"
#include "support/grid_tree_checker.h"
#include "support/listctl_fixture.h"
#include "support/reliability_faults.h"
#include "support/reliability_store.h"

namespace {

using reliability::FaultAt;
using reliability::FaultPlan;

// The fields and marks of the form that a failed save must leave as they were.
struct FormState {
  std::vector<std::string> texts;
  bool data_changed = false;
  friend bool operator==(const FormState&, const FormState&) = default;
};

FormState StateOf(const QVN_J_RWT::FmBkmAdd& f) {
  FormState s;
  for (int i = 0; i <= 4; ++i) s.texts.push_back(f.Txt(i).Text());
  s.data_changed = f.DataChanged();
  return s;
}

// "" when the dumps are equal, else the first line where they differ.
std::string FirstDifference(const std::string& got, const std::string& want) {
  std::size_t g = 0, w = 0;
  while (g < got.size() || w < want.size()) {
    const std::size_t ge = std::min(got.find('\n', g), got.size());
    const std::size_t we = std::min(want.find('\n', w), want.size());
    if (got.compare(g, ge - g, want, w, we - w) != 0)
      return "store has [" + got.substr(g, ge - g) + "], expected [" + want.substr(w, we - w) + "]";
    g = ge + 1;
    w = we + 1;
  }
  return "";
}

// One run of a command: what it answered and what it raised.
struct Outcome {
  bool ok = false;
  std::string before;  // the store dump once the command was prepared
  std::vector<std::string> errors;
  std::optional<FormState> form_before, form_after;
};

class FaultInjection : public testsupport::KjkmFixture {
 protected:
  // A command: prepare runs before the faults are installed, act is the command itself.
  struct Command {
    std::string name;
    std::function<void()> prepare;
    std::function<bool()> act;
    // act installs plan_ itself, around the part of it that is the command.
    bool act_sets_faults = false;
    // The control repairs its tree in place: it must show the store before any Refresh.
    bool control_repairs_grid = false;
  };

  void SetUp() override {
    KjkmFixture::SetUp();
    InitAndRefresh();
  }

  // The demo store again, shown afresh in tab 0 (资产类).
  void ResetStore() {
    for (const char* t : {"qvnkjkm", "qvnbz", "qvnjldw", "qvnkmlb", "qvnhsbbzl", "qvnhshm", "qvnxtsz"})
      Exec(std::string("drop table ") + t);
    ASSERT_EQ(demostore::CreateDemoStore(*db), "");
    ASSERT_TRUE(ctl->Refresh());
    ChooseTab(0);
    errors.clear();
    form.reset();
  }

  // A fresh edit form with its ErrMessages recorded.
  QVN_J_RWT::FmBkmAdd& NewForm() {
    form = std::make_unique<QVN_J_RWT::FmBkmAdd>();
    recorder = {};
    recorder.Connect(*form);
    form->py_SubLb("100");
    return *form;
  }
  // The form as the control sets it up to edit the account shown in tab 0.
  QVN_J_RWT::FmBkmAdd& EditForm(const std::string& code) {
    QVN_J_RWT::FmBkmAdd& f = NewForm();
    QVN_J_RWT::FillFormFromRow(f, ctl->VS(0), RowOf(code, 0), *QVN_J_RWT::Thread().ValueConverter);
    f.py_SubProgram({.pbNew = false, .pnNewNext = false, .psBm = code});
    return f;
  }

  Outcome Run(const Command& c, std::shared_ptr<FaultPlan> plan) {
    ResetStore();
    c.prepare();
    Outcome out;
    out.before = reliability::DumpStore(*db);
    if (form) out.form_before = StateOf(*form);
    plan_ = plan;
    if (c.act_sets_faults) {
      out.ok = c.act();
    } else {
      const reliability::ScopedFaults faults(*db, plan);
      out.ok = c.act();
    }
    if (form) out.form_after = StateOf(*form);
    for (const auto& e : errors) out.errors.push_back(e.msg);
    for (const auto& e : recorder.errors) out.errors.push_back(e.msg);
    return out;
  }

  // The grid of tab 0 after Refresh shows exactly the rows the load query gives.
  void ExpectGridShowsStore(const std::string& what) {
    ASSERT_TRUE(ctl->Refresh()) << what;
    platform::VSFlexGrid& g = ctl->VS(0);
    const platform::ValueArray rows =
        QVN_J_RWT::QueryRows(*db, QVN_J_RWT::BuildLoadQuery(100, false));
    ASSERT_EQ(g.Rows() - 1, rows.Rows()) << what;
    for (int r = 0; r < rows.Rows(); ++r) {
      const int row = RowOf(rows.At(QVN_J_RWT::SubjectCode, r).ToText(), 0);
      ASSERT_GT(row, 0) << what;
      for (int col : {QVN_J_RWT::SubjectName, QVN_J_RWT::IsUse, QVN_J_RWT::IsMx})
        EXPECT_EQ(g.Cell(row, col).ToText(), rows.At(col, r).ToText()) << what << " column " << col;
    }
    EXPECT_TRUE(testsupport::GridTreeAgrees(g)) << what;
  }

  // The tree of tab 0 as the control left it: one row per account of the base category,
  // each with the stored name and in-use flag.
  void ExpectGridInPlace(const std::string& what) {
    platform::VSFlexGrid& g = ctl->VS(0);
    const platform::ValueArray rows =
        QVN_J_RWT::QueryRows(*db, QVN_J_RWT::BuildLoadQuery(100, false));
    ASSERT_EQ(g.Rows() - 1, rows.Rows()) << what << ", before Refresh";
    for (int r = 0; r < rows.Rows(); ++r) {
      const int row = RowOf(rows.At(QVN_J_RWT::SubjectCode, r).ToText(), 0);
      ASSERT_GT(row, 0) << what << ", before Refresh";
      EXPECT_EQ(g.Cell(row, QVN_J_RWT::SubjectName).ToText(),
                rows.At(QVN_J_RWT::SubjectName, r).ToText())
          << what << ", before Refresh";
      // The control writes a saved form's flags as booleans, the store holds 0 or 1.
      EXPECT_EQ(g.Cell(row, QVN_J_RWT::IsUse).ToNumber(), rows.At(QVN_J_RWT::IsUse, r).ToNumber())
          << what << ", before Refresh";
    }
    EXPECT_TRUE(testsupport::GridTreeAgrees(g)) << what << ", before Refresh";
  }

  // A failed save leaves every field as it was, and the data-changed mark set, also after
  // a failure inside IsCanEdit (only a refusal by the rules drops the change).
  static void ExpectFormKept(const FormState& before, const FormState& after,
                             const std::string& what) {
    EXPECT_EQ(after.texts, before.texts) << what << ": the fields changed";
    EXPECT_EQ(after.data_changed, before.data_changed) << what;
  }

  // Runs the command undisturbed, then under every fault it can meet; returns how many
  // faults made it fail.
  int CheckEveryFault(const Command& c) {
    auto counting = std::make_shared<FaultPlan>();
    const Outcome clean = Run(c, counting);
    EXPECT_TRUE(clean.ok) << c.name << " fails without a fault: "
                          << (clean.errors.empty() ? "" : clean.errors.front());
    const std::string success = reliability::DumpStore(*db);
    std::vector<std::pair<std::string, std::shared_ptr<FaultPlan>>> plans;
    for (int n = 1; n <= static_cast<int>(counting->Statements().size()); ++n)
      plans.emplace_back(
          "statement " + std::to_string(n) + " (" + counting->Statements()[n - 1] + ")",
          std::make_shared<FaultPlan>(FaultAt::kStatement, n));
    if (counting->Commits() > 0)
      plans.emplace_back("commit", std::make_shared<FaultPlan>(FaultAt::kCommit));
    if (counting->NewIds() > 0)
      plans.emplace_back("NewId", std::make_shared<FaultPlan>(FaultAt::kNewId));
    int failures = 0;
    for (const auto& [point, plan] : plans) {
      const std::string what = c.name + ", failing " + point;
      const Outcome out = Run(c, plan);
      const std::string after = reliability::DumpStore(*db);
      EXPECT_TRUE(plan->Fired()) << what;
      if (out.ok) {
        EXPECT_EQ(FirstDifference(after, success), "") << what << ": answered true";
      } else {
        ++failures;
        EXPECT_EQ(FirstDifference(after, out.before), "") << what << ": answered false";
        bool shown = false;
        for (const std::string& e : out.errors)
          shown = shown || e.find(reliability::kInjectedError) != std::string::npos;
        EXPECT_TRUE(shown) << what << ": the store's text was not shown";
        if (out.form_before) ExpectFormKept(*out.form_before, *out.form_after, what);
      }
      if (c.control_repairs_grid) ExpectGridInPlace(what);
      ExpectGridShowsStore(what);
    }
    std::printf("fault injection: %s on %s under %s: %zu faults injected, %d answered false\n",
                c.name.c_str(), testsupport::EngineName(GetParam().engine), GetParam().driver,
                plans.size(), failures);
    return failures;
  }

  std::unique_ptr<QVN_J_RWT::FmBkmAdd> form;
  testsupport::FormRecorder recorder;
  std::shared_ptr<FaultPlan> plan_;  // the plan of the run under way
};

TEST_P(FaultInjection, SavingANewSubAccount) {
  const Command c{"FileSave of a new sub-account",
                  [&] {
                    QVN_J_RWT::FmBkmAdd& f = NewForm();
                    f.py_SubProgram({.pbNew = true, .pnNewNext = true, .psBm = "1002"});
                    f.Txt(1).Text("注入'测试");
                  },
                  [&] { return form->FileSave(); }};
  EXPECT_GT(CheckEveryFault(c), 0);
}

TEST_P(FaultInjection, SavingAnEditedAccountKeepingItsCode) {
  const Command c{"FileSave of an edit without a code change",
                  [&] { EditForm("100201").Txt(1).Text("改名'后"); },
                  [&] { return form->FileSave(); }};
  EXPECT_GT(CheckEveryFault(c), 0);
}

TEST_P(FaultInjection, SavingAnEditedAccountWithANewCode) {
  const Command c{"FileSave of an edit with a code change",
                  [&] {
                    QVN_J_RWT::FmBkmAdd& f = EditForm("100202");
                    f.Txt(0).Text("100199");
                    f.Txt(1).Text("移到库存现金下");
                  },
                  [&] { return form->FileSave(); }};
  EXPECT_GT(CheckEveryFault(c), 0);
}

TEST_P(FaultInjection, DeletingTheLastSubAccountOfAParent) {
  const Command c{"FileDelete of a last sub-account",
                  [&] {
                    Exec("delete from qvnkjkm where 科目编码='100201'");  // 100202 is left alone
                    ASSERT_TRUE(ctl->Refresh());
                    Select("100202");
                    ui.boxes.Expect({"", platform::vbYes, 68, "提示："});
                  },
                  [&] { return ctl->FileDelete(); }, false, true};
  EXPECT_GT(CheckEveryFault(c), 0);
}

TEST_P(FaultInjection, DisablingASubtree) {
  const Command c{"FileUse disabling 1002 with its sub-accounts", [&] { Select("1002"); },
                  [&] {
                    ctl->FileUse();
                    return errors.empty();
                  },
                  false, true};
  EXPECT_GT(CheckEveryFault(c), 0);
}

// The same save through the control: the host's next-new command opens the form on 1002,
// the user types a name and clicks the save button while the fault is set, then closes
// the form, answering No when asked to save. The control's tree must show the store.
TEST_P(FaultInjection, SavingANewSubAccountThroughTheControl) {
  bool saved = false;
  const Command c{"the save button of the form FileNewNext opens", [&] { Select("1002"); },
                  [&] {
                    saved = false;
                    ui.modal.Then([&](platform::Form& shown) {
                      auto& f = static_cast<QVN_J_RWT::FmBkmAdd&>(shown);
                      f.Txt(1).Text("经控件'保存");
                      {
                        const reliability::ScopedFaults faults(*db, plan_);
                        f.Cmd(5).UserClick();
                      }
                      saved = !f.DataChanged();
                      if (!saved)
                        ui.boxes.Expect("数据在关闭之前未保存，是否保存？", platform::vbNo);
                      f.Cmd(6).UserClick();
                    });
                    ctl->FileNewNext();
                    return saved;
                  },
                  true, true};
  EXPECT_GT(CheckEveryFault(c), 0);
}

INSTANTIATE_TEST_SUITE_P(Stores, FaultInjection, testsupport::EveryStore(),
                         testsupport::StoreCaseName);

}  // namespace
