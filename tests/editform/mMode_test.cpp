// FindArrayRow of module mMode.
#include "control/editform/mMode.h"

#include <gtest/gtest.h>

namespace {

using QVN_J_RWT::FindArrayRow;

// Rows count from 0, and the first of two matches wins. Null compares as an empty text and the
// number 3 as "3"; part of a text is no match. A missing column or a null array gives -1, not an
// error.
TEST(FindArrayRow, FirstRowWhoseTrimmedTextMatches) {
  platform::ValueArray rows;
  rows.AppendRow({platform::Value(1), platform::Value(" 流动资产 ")});
  rows.AppendRow({platform::Value(2), platform::Value::Null()});
  rows.AppendRow({platform::Value(3), platform::Value("流动资产")});
  EXPECT_EQ(FindArrayRow(&rows, "流动资产", 1), 0);
  EXPECT_EQ(FindArrayRow(&rows, "", 1), 1);
  EXPECT_EQ(FindArrayRow(&rows, "3", 0), 2);
  EXPECT_EQ(FindArrayRow(&rows, "流动", 1), -1);
  EXPECT_EQ(FindArrayRow(&rows, "流动资产", 5), -1);
  EXPECT_EQ(FindArrayRow(nullptr, "流动资产", 1), -1);
}

}  // namespace
