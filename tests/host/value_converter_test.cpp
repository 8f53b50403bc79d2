// The truth value of cells and fields.
#include <gtest/gtest.h>

#include "host/ValueConverter.h"

namespace host {
namespace {

// Holds ValueConverter::IsTrue to one table of cell values. A number is true unless it is zero;
// text is true if it says true or reads in full as a finite number other than zero. So " 0.5 " is
// true, while "12ab", "inf", an empty value, a null and an object are false.
TEST(ValueConverter, IsTrueTable) {
  struct Case {
    platform::Value value;
    bool expected;
    // Printed when a row fails, to tell the number 1 from the text 1.
    const char* what;
  } cases[] = {
      {true, true, "true"},
      {false, false, "false"},
      {1, true, "1"},
      {-1, true, "-1"},
      {0.5, true, "0.5"},
      {0, false, "0"},
      {"1", true, "text 1"},
      {"-1", true, "text -1"},
      {"true", true, "text true"},
      {"True", true, "text True"},
      {"2", true, "text 2"},
      {" 0.5 ", true, "text 0.5 with blanks"},
      {"+3", true, "text +3"},
      {"0", false, "text 0"},
      {"0.0", false, "text 0.0"},
      {"", false, "empty text"},
      {"False", false, "text False"},
      {"abc", false, "text abc"},
      {"12ab", false, "text 12ab"},
      {"inf", false, "text inf"},
      {"nan", false, "text nan"},
      {platform::Value(), false, "empty"},
      {platform::Value::Null(), false, "null"},
      {std::make_shared<platform::Object>(), false, "object"},
  };
  ValueConverter converter;
  for (const auto& c : cases) EXPECT_EQ(converter.IsTrue(c.value), c.expected) << c.what;
}

}  // namespace
}  // namespace host
