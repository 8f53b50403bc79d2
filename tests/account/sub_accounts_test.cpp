// The sub-accounts a delete or a disable takes along, and their count as the messages show it.
#include "control/account/sub_accounts.h"

#include <gtest/gtest.h>

#include "support/editform_store.h"

namespace {

using namespace QVN_J_RWT;

class SubAccountsTest : public ::testing::TestWithParam<testsupport::StoreCase> {
 protected:
  testsupport::EditFormStore store{GetParam()};
};

TEST(GroupedCount, GroupsTheDigitsByThree) {
  const std::pair<int64_t, std::string> cases[] = {
      {0, "0"},
      {7, "7"},
      {999, "999"},
      {1000, "1 000"},
      {10001, "10 001"},
      {1234567, "1 234 567"},
      {-10001, "-10 001"},
  };
  for (const auto& [n, text] : cases) EXPECT_EQ(GroupedCount(n), text) << n;
}

TEST_P(SubAccountsTest, AreCountedWithoutTheAccount) {
  EXPECT_EQ(CountSubAccounts(store.Db(), "2221", "4222"), 4);
  EXPECT_EQ(CountSubAccounts(store.Db(), "222101", "4222"), 2);
  EXPECT_EQ(CountSubAccounts(store.Db(), "1001", "4222"), 0);
}

INSTANTIATE_TEST_SUITE_P(Stores, SubAccountsTest, testsupport::EveryStore(),
                         testsupport::StoreCaseName);

}  // namespace
