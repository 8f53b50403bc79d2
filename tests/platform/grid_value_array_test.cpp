// ValueArray: (column, row) addressing, whole-row appends, rows handed over without copies.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/ValueArray.h"

namespace platform {
namespace {

// Cells are created empty, read or written through At with the column first, and moved out as
// whole rows at the end. The first appended row sets the width of a default array, and later rows
// must match it.
TEST(ValueArrayTest, AddressesCellsByColumnThenRow) {
  ValueArray a(3, 2);
  EXPECT_EQ(a.Cols(), 3);
  EXPECT_EQ(a.Rows(), 2);
  EXPECT_TRUE(a.At(2, 1).IsEmpty());
  a.At(2, 1) = Value("资产");
  a.At(0, 1) = Value(7);
  EXPECT_EQ(a.At(2, 1).ToText(), "资产");
  EXPECT_EQ(a.At(0, 1).ToNumber(), 7);
  EXPECT_TRUE(a.At(1, 1).IsEmpty());
  EXPECT_THROW(a.At(3, 0), std::out_of_range);
  EXPECT_THROW(a.At(0, 2), std::out_of_range);
  EXPECT_THROW(a.At(-1, 0), std::out_of_range);
}

TEST(ValueArrayTest, AppendRowChecksItsWidth) {
  ValueArray a;
  a.AppendRow({Value("1001"), Value("库存现金")});
  EXPECT_EQ(a.Cols(), 2);
  a.AppendRow({Value("1002"), Value("银行存款")});
  EXPECT_EQ(a.Rows(), 2);
  EXPECT_EQ(a.At(1, 1).ToText(), "银行存款");
  // A refused row leaves the array as it was: still two rows.
  EXPECT_THROW(a.AppendRow({Value("x")}), std::invalid_argument);
  EXPECT_EQ(a.Rows(), 2);
}

TEST(ValueArrayTest, MoveAndReleaseHandTheCellsOver) {
  ValueArray a(1, 0);
  // The text must be long: a short string is stored inside the string object, so its address would
  // change even on a move.
  a.AppendRow({Value("a long text that does not fit in a small buffer")});
  const char* cell_text = a.At(0, 0).TextRef().data();
  ValueArray b(std::move(a));
  EXPECT_EQ(a.Rows(), 0);  // NOLINT(bugprone-use-after-move): moved-from state is defined
  EXPECT_EQ(a.Cols(), 0);
  ASSERT_EQ(b.Rows(), 1);
  auto rows = b.ReleaseRows();
  EXPECT_EQ(b.Rows(), 0);
  // Releasing gives the rows away but keeps the width, whereas the moved-from array above drops to
  // zero columns.
  EXPECT_EQ(b.Cols(), 1);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0].TextRef().data(), cell_text);  // the same buffer: nothing copied
}

}  // namespace
}  // namespace platform
