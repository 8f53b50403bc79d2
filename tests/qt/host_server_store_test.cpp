// The desktop host on a PostgreSQL store: started on an empty server database it writes the
// demo store there, shows the five tabs from it, saves through it, and never shows the
// store's password. A screenshot of the window is kept.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QStatusBar>
#include <QTest>
#include <regex>

#include "apps/kjkm-host/new_store_dialog.h"
#include "host_fixture.h"
#include "platform/files.h"
#include "support/pg_server.h"
#include "support/store_cases.h"
#include "support/test_store.h"

namespace qt_test {
namespace {

// The server database, made before the host opens it.
struct ServerDatabase {
  testsupport::TestStore server{testsupport::Engine::PostgreSQL};
};

// The address with a password put in after the user name (the test server trusts its
// local connections, so any password is accepted and none may be shown).
std::string WithPassword(const std::string& address) {
  std::string out = address;
  if (const std::size_t at = out.find('@'); at != std::string::npos) out.insert(at, ":geheim");
  return out;
}

class HostOnServer : protected ServerDatabase,
                     public HostTest,
                     public ::testing::WithParamInterface<testsupport::StoreCase> {
 protected:
  HostOnServer() : HostTest(WithPassword(server.Target())) {}
  using ServerDatabase::server;
};

TEST_P(HostOnServer, AnEmptyDatabaseBecomesTheDemoStoreAndTheWindowShowsIt) {
  EXPECT_TRUE(store.created);
  EXPECT_TRUE(store.name.starts_with("postgres")) << store.name;
  EXPECT_EQ(store.name.find("geheim"), std::string::npos) << store.name;
  EXPECT_FALSE(window->windowTitle().contains("geheim"));
  EXPECT_FALSE(window->StatusText().contains("geheim"));
  EXPECT_GT(StoreValue("select count(*) from qvnkjkm").ToInt(), 100);
  for (int tab = 0; tab < 5; ++tab) EXPECT_GT(Grid(tab).model()->rowCount(), 1) << tab;
  ExpandBranch("1002");
  const std::string path = SaveScreenshot(*window, "main-window-postgresql");
  EXPECT_EQ(QImage(QString::fromStdString(path)).size(),
            window->size() * window->devicePixelRatio());
}

TEST_P(HostOnServer, DisablingThroughTheMenuIsStoredOnTheServer) {
  ExpandBranch("1002");
  EXPECT_EQ(DisableByRightClick("100201"), QString::fromUtf8("取消使用"));
  EXPECT_EQ(StoreValue("select 是否使用 from qvnkjkm where 科目编码='100201'").ToInt(), 0);
  EXPECT_EQ(RowColour("100201"), QColor(0xFF, 0xE0, 0xC0));
}

// A role that may read the store but not write its accounts: the window says so, as for a
// read-only file.
TEST_P(HostOnServer, ARoleThatMayOnlyReadSeesTheStoreReadOnly) {
  const std::string role = StoreValue("select current_database()").ToText() + "_reader";
  ASSERT_EQ(testsupport::PgExecute(testsupport::PgTestUri(), "create role " + role + " login"), "");
  ASSERT_EQ(testsupport::PgExecute(server.Target(),
                                   "grant select on all tables in schema public to " + role),
            "");
  window.reset();
  store = kjkm_host::OpenStore(testsupport::WithUser(server.Target(), role),
                               kjkm_host::MissingStore::Refuse);
  ASSERT_EQ(store.error, "");
  EXPECT_TRUE(store.read_only);
  OpenWindow();
  EXPECT_TRUE(window->windowTitle().startsWith(QString::fromUtf8("会计科目（只读） - ")))
      << window->windowTitle().toStdString();
  EXPECT_NE(window->statusBar()->findChild<QLabel*>("read-only"), nullptr);
  EXPECT_GT(Grid(0).model()->rowCount(), 1);
  window.reset();
  store = {};
  testsupport::PgExecute(server.Target(), "drop owned by " + role);
  testsupport::PgExecute(testsupport::PgTestUri(), "drop role " + role);
}

// Regression: 新建账套 with an address holding a password showed it in the dialog's message
// and in the status bar.
TEST_P(HostOnServer, ANewServerStoreFromTheDialogIsNamedWithoutItsPassword) {
  testsupport::TestStore empty(testsupport::Engine::PostgreSQL);
  window->Chart().Action(kjkm_host::ChartMenu::Item::NewStore).trigger();
  QApplication::processEvents();
  auto* d = dynamic_cast<kjkm_host::NewStoreDialog*>(QApplication::activeModalWidget());
  ASSERT_NE(d, nullptr);
  const std::string unreachable =
      std::regex_replace(WithPassword(empty.Target()), std::regex(R"(:\d+/)"), ":1/");
  const std::pair<std::string, QString> refused[] = {
      {WithPassword(server.Target()), QString::fromUtf8("数据库中已有数据表")},  // this store's
      {unreachable, QString::fromUtf8("无法建立账套")},
  };
  for (const auto& [address, part] : refused) {
    d->PathEdit().setText(QString::fromStdString(address));
    QTest::mouseClick(&d->CreateButton(), Qt::LeftButton);
    EXPECT_EQ(QApplication::activeModalWidget(), d);
    EXPECT_TRUE(d->ErrorLabel().text().contains(part)) << d->ErrorLabel().text().toStdString();
    EXPECT_FALSE(d->ErrorLabel().text().contains("geheim"));
  }
  d->PathEdit().setText(QString::fromStdString(WithPassword(empty.Target())));
  QTest::mouseClick(&d->CreateButton(), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  const std::string shown = empty.Open("sqlserver")->DisplayName();
  EXPECT_EQ(window->StatusText().toStdString(), "已建立并打开账套 " + shown);
  EXPECT_FALSE(window->windowTitle().contains("geheim"));
  // Nor does any file the window keeps (its status file) hold it.
  window.reset();
  for (const QString& name : QDir(dir.path()).entryList(QDir::Files)) {
    const std::string text = platform::ReadWholeFile(dir.filePath(name).toStdString());
    EXPECT_EQ(text.find("geheim"), std::string::npos) << name.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Stores, HostOnServer, ::testing::ValuesIn(testsupport::PgCases()),
                         testsupport::StoreCaseName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(HostOnServer);

}  // namespace
}  // namespace qt_test
