// Database::ReadRows on every engine: the rows of a query handed over one at a time, the
// cells typed as a recordset reads them, escapes and all; a failed query, a hook's
// refusal and a reader that throws leave the database ready for the next statement.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "host/DatabaseHooks.h"
#include "store_fixture.h"

namespace host_test {
namespace {

// Each row as one line, cells joined by "|": a number as n:VALUE, a text as t:TEXT, NULL as
// <null>.
std::vector<std::string> Read(host::Database& db, const std::string& sql, bool* ok = nullptr) {
  std::vector<std::string> lines;
  const bool read = db.ReadRows(sql, [&](const host::StreamedRow& row) {
    std::string line;
    for (const host::Cell& c : row) {
      if (!line.empty()) line += '|';
      if (c.kind == host::Cell::Kind::Number)
        line += "n:" + platform::Value(c.number).ToText();
      else if (c.kind == host::Cell::Kind::Text)
        line += "t:" + std::string(c.text);
      else
        line += "<null>";
    }
    lines.push_back(line);
  });
  if (ok) *ok = read;
  return lines;
}

class ReadRows : public EngineStoreTest {
 protected:
  void SetUp() override {
    EngineStoreTest::SetUp();
    OpenWithDriver("jet");
  }
};

KJKM_ON_EVERY_ENGINE(ReadRows);

TEST_P(ReadRows, RowsComeInOrderWithTheirKinds) {
  Exec(db,
       "insert into qvnkjkm (科目ID, 科目编码, 科目名称, 是否明细) values "
       "(8, '9001', 'tab\there, line\nbreak, cr\rand \\ back''slash', null)");
  bool ok = false;
  EXPECT_EQ(
      Read(db,
           "select 科目ID, 科目名称, 是否明细, len(科目编码), 1=1 from qvnkjkm where 科目编码 "
           "like '100*' or 科目ID = 8 order by 科目ID",
           &ok),
      (std::vector<std::string>{
          "n:1|t:库存现金|n:0|n:4|n:1", "n:2|t:人民币|n:0|n:6|n:1", "n:3|t:美元|n:1|n:6|n:1",
          "n:4|t:零钱|n:1|n:8|n:1", "n:5|t:银行存款|n:0|n:4|n:1", "n:6|t:工商银行|n:1|n:6|n:1",
          "n:8|t:tab\there, line\nbreak, cr\rand \\ back'slash|<null>|n:4|n:1"}));
  EXPECT_TRUE(ok);
  EXPECT_EQ(db.LastError().Description(), "");
}

TEST_P(ReadRows, AnEmptyResultAndManyRows) {
  EXPECT_TRUE(Read(db, "select 科目ID from qvnkjkm where 科目ID < 0").empty());
  Exec(db,
       "insert into qvnkjkm (科目ID, 科目编码, 科目名称) select 科目ID + 100 * n, 科目编码 || n, "
       "科目名称 from qvnkjkm, (select 1 as n union all select 2 union all select 3) as t");
  int rows = 0;
  double sum = 0;
  EXPECT_TRUE(db.ReadRows("select 科目ID from qvnkjkm", [&](const host::StreamedRow& r) {
    ++rows;
    sum += r[0].number;
  }));
  EXPECT_EQ(rows, 28);
  EXPECT_EQ(sum, 4 * 28 + 7 * 600);
}

TEST_P(ReadRows, AQueryEndingInALineCommentIsRead) {
  EXPECT_EQ(Read(db, "select count(*) from qvnkjkm -- every account"),
            (std::vector<std::string>{"n:7"}));
  EXPECT_EQ(db.LastError().Description(), "");
}

TEST_P(ReadRows, AFailureIsReportedAndTheNextStatementRuns) {
  bool ok = true;
  EXPECT_TRUE(Read(db, "select nothing from no_such_table", &ok).empty());
  EXPECT_FALSE(ok);
  EXPECT_NE(db.LastError().Description(), "");

  EXPECT_THROW(db.ReadRows("select 科目编码 from qvnkjkm",
                           [](const host::StreamedRow&) { throw std::runtime_error("full"); }),
               std::runtime_error);
  EXPECT_EQ(Read(db, "select count(*) from qvnkjkm"), (std::vector<std::string>{"n:7"}));
  EXPECT_EQ(db.LastError().Description(), "");
}

class RefuseAll : public host::DatabaseHooks {
 public:
  std::string BeforeStatement(std::string_view sql) override {
    seen = sql;
    return "refused";
  }
  std::string BeforeCommit() override { return ""; }
  std::string BeforeNewId(std::string_view, std::string_view) override { return ""; }
  std::string seen;
};

TEST_P(ReadRows, TheHooksAreAskedWithTheQuery) {
  auto hooks = std::make_shared<RefuseAll>();
  db.Hooks(hooks);
  bool ok = true;
  EXPECT_TRUE(Read(db, "select 科目ID from qvnkjkm", &ok).empty());
  EXPECT_FALSE(ok);
  EXPECT_EQ(db.LastError().Description(), "refused");
  EXPECT_EQ(hooks->seen, "select 科目ID from qvnkjkm");
  db.Hooks(nullptr);
}

}  // namespace
}  // namespace host_test
