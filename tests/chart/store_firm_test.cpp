// The firm a store keeps (单位名称, 启用期间): what can be kept, a store that keeps none or
// keeps a value that cannot be used, and a new store refused for its firm.
#include "apps/chart/store_firm.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "chart_fixture.h"
#include "control/account/schema.h"
#include "support/temp_dir.h"

namespace chart_test {
namespace {

TEST(StoreFirm, WhatCanBeKept) {
  const struct {
    const char* period;
    const char* problem;
  } periods[] = {
      {"", ""},
      {"2027-01", ""},
      {" 1900-12 ", ""},
      {"9999-06", ""},
      {"2027-1", "启用期间“2027-1”不可用：应为年-月，如 2027-01"},
      {"2027-13", "启用期间“2027-13”不可用：应为年-月，如 2027-01"},
      {"2027-00", "启用期间“2027-00”不可用：应为年-月，如 2027-01"},
      {"1899-12", "启用期间“1899-12”不可用：应为年-月，如 2027-01"},
      {"2027/01", "启用期间“2027/01”不可用：应为年-月，如 2027-01"},
      {"+027-01", "启用期间“+027-01”不可用：应为年-月，如 2027-01"},
      {"２０２７-01", "启用期间“２０２７-01”不可用：应为年-月，如 2027-01"},
  };
  for (const auto& c : periods)
    EXPECT_EQ(chart::StartPeriodProblem(c.period), c.problem) << c.period;
  std::string name;
  for (std::size_t i = 0; i < chart::kFirmNameMaxChars; ++i) name += "公";
  EXPECT_EQ(chart::FirmNameProblem(name), "");
  EXPECT_EQ(chart::FirmNameProblem("  " + name + "  "), "");
  EXPECT_EQ(chart::FirmNameProblem(name + "司"), "单位名称太长：最多 100 个字");
  EXPECT_EQ(chart::FirmNameProblem("某\t公司"), "单位名称中不能有控制字符");
  EXPECT_EQ(chart::FirmNameProblem(""), "");
  EXPECT_EQ(chart::StartPeriodText("2027-01"), "2027年01月");
  EXPECT_EQ(chart::StartPeriodText(""), "");
}

TEST(StoreFirm, AStoreKeepingNoneOrAValueThatCannotBeUsedReadsAsNotKept) {
  auto db = DemoStore();
  chart::StoreFirmRead r = chart::ReadStoreFirm(*db);
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(r.firm.name, "");
  EXPECT_EQ(r.firm.start, "");
  ASSERT_EQ(QVN_J_RWT::RunStatement(*db,
                                    "insert into qvnxtsz (设置项,设置值) values "
                                    "('单位名称','某\t公司'),('启用期间','2027-13')"),
            "");
  r = chart::ReadStoreFirm(*db);
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(r.firm.name, "");
  EXPECT_EQ(r.firm.start, "");
  // A store made before the settings table: no firm, no error; no store at all: its error.
  ASSERT_EQ(QVN_J_RWT::RunStatement(*db, "drop table qvnxtsz"), "");
  r = chart::ReadStoreFirm(*db);
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(r.firm.name, "");
  EXPECT_NE(chart::ReadStoreFirm(*OpenMemory()).error, "");
  // Writing needs the table: the store's error, nothing written.
  EXPECT_NE(chart::SaveStoreFirm(*db, {"某某公司", "2027-01"}), "");
}

TEST(StoreFirm, ANewStoreIsRefusedForAFirmThatCannotBeKeptAndNothingIsWritten) {
  testing_support::TempDir dir;
  const std::string path = dir.File("new.db");
  EXPECT_EQ(chart::CreateStoreFromTemplate(path, "empty", "4222", {"某某公司", "2027-13"}),
            "启用期间“2027-13”不可用：应为年-月，如 2027-01");
  EXPECT_EQ(chart::CreateStoreFromTemplate(path, "empty", "4222", {"某\n公司", ""}),
            "单位名称中不能有控制字符");
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace chart_test
