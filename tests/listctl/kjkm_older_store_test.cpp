// A store made before the row version and the operation log (SQLite, as older programs left
// it): the control loads it without versions, and its first change of any kind (the popup's
// 停用, a delete, a save in the edit form) gives the store the version and the log first, in
// the same transaction, instead of failing on the missing column.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "control/account/schema.h"
#include "control/account/sql_literal.h"
#include "control/account/store_query.h"
#include "host/operation_log.h"
#include "support/form_typing.h"
#include "support/listctl_fixture.h"

namespace {

using QVN_J_RWT::FmBkmAdd;
using QVN_J_RWT::SqlText;

class KjkmOlderStore : public testsupport::KjkmFixture {
 protected:
  testsupport::TestStore::Place StorePlace() const override {
    return testsupport::TestStore::Place::File;
  }
  void SetUp() override {
    KjkmFixture::SetUp();
    // Takes the store back to its older shape: no log, no version.
    const platform::ValueArray triggers =
        QVN_J_RWT::QueryRows(*db, "select name from sqlite_master where type='trigger'");
    for (int r = 0; r < triggers.Rows(); ++r)
      Exec("drop trigger \"" + triggers.At(0, r).ToText() + "\"");
    Exec("drop table qvnczrz");
    Exec("drop table qvnczhj");
    Exec("alter table qvnkjkm drop column 版本");
    ASSERT_FALSE(QVN_J_RWT::StoreHasRowVersion(*db));
    InitAndRefresh();
    ASSERT_TRUE(errors.empty()) << errors.front().msg;
  }
  void ExpectUpgradedAndLogged(const std::string& code) {
    EXPECT_TRUE(QVN_J_RWT::StoreHasRowVersion(*db));
    EXPECT_TRUE(host::HasOperationLog(*db));
    EXPECT_GE(Scalar("select count(*) from qvnczrz where 编码=" + SqlText(code)).ToInt(), 1);
    EXPECT_TRUE(host::VerifyOperationLog(*db).intact);
  }
};

TEST_P(KjkmOlderStore, ThePopupsDisableUpgradesTheStoreAndIsLogged) {
  Select("1101");
  ctl->FileUse();
  EXPECT_TRUE(errors.empty()) << errors.front().msg;
  EXPECT_EQ(Scalar("select 是否使用 from qvnkjkm where 科目编码='1101'").ToInt(), 0);
  ExpectUpgradedAndLogged("1101");
}

TEST_P(KjkmOlderStore, ADeleteUpgradesTheStoreAndIsLogged) {
  Select("1101");
  ui.boxes.Expect({"", platform::vbYes, 68, "提示："});
  EXPECT_TRUE(ctl->FileDelete());
  EXPECT_EQ(Scalar("select count(*) from qvnkjkm where 科目编码='1101'").ToInt(), 0);
  ExpectUpgradedAndLogged("1101");
}

TEST_P(KjkmOlderStore, ASaveInTheEditFormUpgradesTheStoreAndIsLogged) {
  Select("1101");
  ui.modal.Then([](platform::Form& form) {
    auto& f = static_cast<FmBkmAdd&>(form);
    testsupport::TypeInto(f.Txt(1), "交易性金融资产（新）");
    f.Cmd(5).UserClick();  // 存盘
    f.Cmd(6).UserClick();  // 关闭
  });
  ctl->FileEdit();
  EXPECT_TRUE(errors.empty()) << errors.front().msg;
  EXPECT_EQ(Scalar("select 科目名称 from qvnkjkm where 科目编码='1101'").ToText(),
            "交易性金融资产（新）");
  ExpectUpgradedAndLogged("1101");
}

std::vector<testsupport::StoreCase> SQLiteStores() {
  std::vector<testsupport::StoreCase> out;
  for (const auto& c : testsupport::StoreCases())
    if (c.engine == testsupport::Engine::SQLite) out.push_back(c);
  return out;
}

INSTANTIATE_TEST_SUITE_P(SQLite, KjkmOlderStore, testing::ValuesIn(SQLiteStores()),
                         testsupport::StoreCaseName);

}  // namespace
