// Stores for the chart set-up tests: a demo store, a store from a template, and every
// account column of a store as comparable text.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "apps/chart/chart_import.h"
#include "apps/chart/import_write.h"
#include "apps/chart/new_store.h"
#include "apps/demostore/demo_store.h"
#include "control/account/store_query.h"
#include "host/Database.h"

namespace chart_test {

inline std::shared_ptr<host::Database> OpenMemory() {
  auto db = std::make_shared<host::Database>();
  EXPECT_TRUE(db->Open(":memory:"));
  return db;
}

inline std::shared_ptr<host::Database> DemoStore() {
  auto db = OpenMemory();
  EXPECT_EQ(demostore::CreateDemoStore(*db), "");
  return db;
}

inline std::shared_ptr<host::Database> TemplateStore(std::string_view name, std::string_view rule) {
  auto db = OpenMemory();
  EXPECT_EQ(chart::InTransaction(*db, [&] { return chart::BuildStore(db, name, rule); }), "");
  return db;
}

// Every column of every account but 科目ID and the row version (the last column: it counts
// the row's changes, not what it holds), one text per account, in code order.
inline std::vector<std::string> AccountTexts(host::Database& db) {
  const platform::ValueArray a =
      QVN_J_RWT::QueryRows(db, "select * from qvnkjkm order by 科目编码");
  std::vector<std::string> out;
  for (int r = 0; r < a.Rows(); ++r) {
    std::string s;
    for (int c = 1; c + 1 < a.Cols(); ++c) s += a.At(c, r).ToText() + "|";  // 0 is 科目ID
    out.push_back(std::move(s));
  }
  return out;
}

inline int64_t AccountCount(host::Database& db) {
  return static_cast<int64_t>(
      QVN_J_RWT::QueryScalar(db, "select count(*) from qvnkjkm").ToNumber());
}

}  // namespace chart_test
