// The status file of the control: saving and restoring the check box Chk.
#include <filesystem>

#include "host/ProfileFile.h"
#include "support/listctl_fixture.h"

namespace {

using testsupport::KjkmFixture;
namespace fs = std::filesystem;

class KjkmStatus : public KjkmFixture {
 protected:
  void SetUp() override {
    KjkmFixture::SetUp();
    // Init without Refresh is enough, since these cases look at the check box and not at account
    // rows.
    ASSERT_TRUE(ctl->Init(system, 0));
  }
  fs::path StatusFile() const { return home.path() / "selfbb" / (ctl->Name() + ".txt"); }
  // Number of files below the host's path.
  int FilesBelowHome() const {
    // Folders are not counted, so an empty selfbb folder still gives 0. The host's path itself
    // must exist, or the iterator throws.
    int n = 0;
    for (const auto& e : fs::recursive_directory_iterator(home.path())) n += e.is_regular_file();
    return n;
  }
};

TEST_P(KjkmStatus, SavedCheckBoxStateComesBack) {
  ctl->Chk.Value(0);
  ctl->DoSaveFormStatus();
  ASSERT_TRUE(fs::exists(StatusFile()));
  host::ProfileFile file;
  file.FileName(StatusFile().string());
  // The default 7 is no state the test stores, so a missing key cannot pass for the saved 0.
  EXPECT_EQ(file.ReadLong("Form", "CHECKBOX_Chk", 7), 0);
  // Changed after saving, so the 0 expected below can come only from the file.
  ctl->Chk.Value(1);
  ctl->DoGetFormStatus();
  EXPECT_EQ(ctl->Chk.Value(), 0);
}

TEST_P(KjkmStatus, SaveThenRestoreWithoutChangeKeepsEveryControl) {
  ctl->DoSaveFormStatus();
  ctl->DoGetFormStatus();
  EXPECT_EQ(ctl->Chk.Value(), 1);
  EXPECT_EQ(ctl->Chk.Caption(), "显示取消使用科目");
}

TEST_P(KjkmStatus, WithoutAFileEveryControlStaysAsItIs) {
  // Both states are tried because a restore that fell back to a fixed default would still pass
  // with one of them.
  for (int state : {0, 1}) {
    ctl->Chk.Value(state);
    ctl->DoGetFormStatus();
    EXPECT_EQ(ctl->Chk.Value(), state);
  }
  EXPECT_FALSE(fs::exists(StatusFile()));
}

TEST_P(KjkmStatus, ANameThatWouldLeaveTheFolderIsRefused) {
  for (const char* name : {"../escaped", "a/b", "a\\b", ".."}) {
    ctl->Name(name);
    ctl->Chk.Value(0);
    ctl->DoSaveFormStatus();
    // Had the name been accepted, the restore would bring back the 0 saved just before.
    ctl->Chk.Value(1);
    ctl->DoGetFormStatus();
    EXPECT_EQ(ctl->Chk.Value(), 1) << name;
  }
  // From selfbb, "../escaped" leads to escaped.txt directly in the host's path, which this count
  // catches; the next check covers one folder further up.
  EXPECT_EQ(FilesBelowHome(), 0);
  EXPECT_FALSE(fs::exists(home.path().parent_path() / "escaped.txt"));
}

INSTANTIATE_TEST_SUITE_P(Stores, KjkmStatus, testsupport::EveryStore(), testsupport::StoreCaseName);

}  // namespace
