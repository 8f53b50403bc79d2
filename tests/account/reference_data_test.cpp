// The reference lists and the category table of the edit form.
#include "control/account/reference_data.h"

#include <gtest/gtest.h>

#include "control/account/base_number.h"
#include "control/account/store_query.h"
#include "support/editform_store.h"

namespace {

using namespace QVN_J_RWT;

class ReferenceDataTest : public ::testing::TestWithParam<testsupport::StoreCase> {
 protected:
  // GoogleTest builds a new fixture for each test and parameter, so a test may drop tables through
  // its own store object.
  testsupport::EditFormStore store{GetParam()};
};

TEST_P(ReferenceDataTest, ListsComeInTheirSortOrderWithTheirKeys) {
  const auto currencies = ReadCurrencies(store.Db());
  ASSERT_EQ(currencies.size(), 5u);
  EXPECT_EQ(currencies[0].text, "欧元");  // 外币代号 EUR sorts first
  // The key 2 at position 0 shows that item_data carries the stored key, not the place in the
  // list.
  EXPECT_EQ(currencies[0].item_data, 2);
  const auto items = ReadAccountingItems(store.Db());
  ASSERT_EQ(items.size(), 5u);
  EXPECT_EQ(items[0].text, "客户");
  EXPECT_EQ(ReadUnits(store.Db()).back().text, "台");
}

TEST_P(ReferenceDataTest, KeyThatIsNoNumberGivesItemDataZero) {
  store.Exec("drop table qvnjldw");
  // The key column is recreated as TEXT so that it can hold keys that are not numbers.
  store.Exec("create table qvnjldw (单位ID TEXT, 名称 TEXT, 代码 TEXT)");
  store.Exec("insert into qvnjldw values ('abc', null, '1'), ('12x', '箱', '2')");
  const auto units = ReadUnits(store.Db());
  ASSERT_EQ(units.size(), 2u);
  EXPECT_EQ(units[0].item_data, 0);
  EXPECT_EQ(units[0].text, "");
  // Leading digits count: '12x' gives 12, while 'abc' has none and gives 0.
  EXPECT_EQ(units[1].item_data, 12);
}

TEST_P(ReferenceDataTest, CategoryTableOfOneBaseCategory) {
  const platform::ValueArray t = ReadCategoryTable(store.Db(), 500);
  ASSERT_EQ(t.Rows(), 4);
  ASSERT_EQ(t.Cols(), 5);
  EXPECT_EQ(t.At(category_col::科目类别, 0).ToText(), "营业收入");
  EXPECT_EQ(t.At(category_col::记帐方向, 0).ToText(), "贷");
  const auto entries = CategoryEntries(t);
  EXPECT_EQ(entries[3].text, "其他损益");
  // Entries keep the row order of the table, so entry 3 is its fourth and last row.
  EXPECT_EQ(entries[3].item_data, 10);
  // A base category without categories gives an empty table, not an error.
  EXPECT_EQ(ReadCategoryTable(store.Db(), 900).Rows(), 0);
}

TEST_P(ReferenceDataTest, FailedQueryThrows) {
  store.Exec("drop table qvnbz");
  // A failed query must surface as an exception, so that it cannot pass for an empty list.
  EXPECT_THROW(ReadCurrencies(store.Db()), StoreError);
}

INSTANTIATE_TEST_SUITE_P(Stores, ReferenceDataTest, testsupport::EveryStore(),
                         testsupport::StoreCaseName);

TEST(ParseWholeNumber, OnlyWholeNumbersPass) {
  EXPECT_EQ(ParseWholeNumber("100"), 100);
  EXPECT_EQ(ParseWholeNumber(" 500 "), 500);
  EXPECT_EQ(ParseWholeNumber("-1"), -1);
  // Unlike the list keys above, trailing text rejects the whole input; the eleven nines exceed the
  // 32-bit maximum, 2147483647.
  for (const char* bad : {"", "-", "1e2", "10.5", "100 or 1=1", "100'", "abc", "99999999999"})
    EXPECT_EQ(ParseWholeNumber(bad), std::nullopt) << bad;
}

}  // namespace
