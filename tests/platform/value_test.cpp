// Value's life cycle: copies, moves and assignments of every kind keep the content, and
// a shared text or object outlives the value it came from.
#include "platform/Value.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace platform {
namespace {

// Counts its living instances in an int owned by the test, which must outlive each Probe because
// the destructor still writes to it.
struct Probe : Object {
  explicit Probe(int* alive) : alive_(alive) { ++*alive_; }
  ~Probe() override { --*alive_; }
  int* alive_;
};

// No two entries may compare equal, since the inequality test below compares each with each. Text
// appears empty, short and over 100 bytes long; the object comes from the caller, so the Value
// holds a shared reference to it.
std::vector<Value> OneOfEachKind(const std::shared_ptr<Object>& object) {
  return {Value(),      Value::Null(), Value(true), Value(false),
          Value(2.5),   Value(""),     Value("短"), Value(std::string(100, 'x') + "长科目名称"),
          Value(object)};
}

TEST(ValueTest, CopiesAndMovesKeepKindAndContent) {
  const auto object = std::make_shared<Object>();
  for (const Value& original : OneOfEachKind(object)) {
    const Value copy(original);
    EXPECT_TRUE(copy == original);
    EXPECT_EQ(copy.kind(), original.kind());
    EXPECT_EQ(copy.ToText(), original.ToText());
    // The move is made from a second copy because a moved-from value need not keep its content,
    // and original is still needed for the comparison.
    Value source(original);
    const Value moved(std::move(source));
    EXPECT_TRUE(moved == original);
    Value assigned(1.0);
    assigned = original;
    EXPECT_TRUE(assigned == original);
    // The target starts out holding text, so the assignment also has to replace content already
    // there.
    Value move_assigned("old text");
    move_assigned = Value(original);
    EXPECT_TRUE(move_assigned == original);
    Value self(original);
    // Assigning through a reference makes this a self-assignment that compilers do not warn about;
    // the content must survive it.
    const Value& alias = self;
    self = alias;
    EXPECT_TRUE(self == original);
  }
}

TEST(ValueTest, DifferentKindsAndContentsAreUnequal) {
  const auto object = std::make_shared<Object>();
  const std::vector<Value> all = OneOfEachKind(object);
  // Nine values give 81 ordered pairs, so equality is checked in both directions and each value
  // against itself.
  for (std::size_t i = 0; i < all.size(); ++i)
    for (std::size_t j = 0; j < all.size(); ++j)
      EXPECT_EQ(all[i] == all[j], i == j) << i << " vs " << j;
  // Objects compare by identity: two separate, equally plain Objects are unequal.
  EXPECT_FALSE(Value(object) == Value(std::make_shared<Object>()));  // another object
}

// A Value keeps its kind in the bits a NaN leaves free: every number, NaNs of any sign and
// payload among them, stays a number with its value.
TEST(ValueTest, EveryNumberStaysANumber) {
  using Limits = std::numeric_limits<double>;
  const double numbers[] = {0.0,
                            -0.0,
                            1.0,
                            -12.5,
                            Limits::max(),
                            Limits::lowest(),
                            Limits::denorm_min(),
                            Limits::infinity(),
                            -Limits::infinity(),
                            Limits::quiet_NaN(),
                            -Limits::quiet_NaN(),
                            Limits::signaling_NaN(),
                            std::bit_cast<double>(std::uint64_t{0xFFF9000000000000}),
                            std::bit_cast<double>(std::uint64_t{0xFFFC00000000ABCD}),
                            std::bit_cast<double>(std::uint64_t{0xFFFFFFFFFFFFFFFF})};
  for (double d : numbers) {
    const Value v(d);
    const Value copy = v;
    EXPECT_EQ(copy.kind(), Value::Kind::Number) << d;
    // A NaN is unequal even to itself, so it is tested with isnan instead of the comparisons
    // below; as an integer it reads as 0.
    if (std::isnan(d)) {
      EXPECT_TRUE(std::isnan(copy.ToNumber()));
      EXPECT_EQ(copy.ToInt(), 0);
    } else {
      EXPECT_EQ(copy.ToNumber(), d);
      // -0.0 == 0.0 holds, so the line above would miss a lost sign.
      EXPECT_EQ(std::signbit(copy.ToNumber()), std::signbit(d));
      EXPECT_TRUE(copy == v);
    }
  }
  // The sign of negative zero is kept in the number but not shown in its text.
  EXPECT_EQ(Value(-0.0).ToText(), "0");
  EXPECT_EQ(Value(-Limits::infinity()).ToText(), "-inf");
}

TEST(ValueTest, SharedTextOutlivesTheValueItCameFrom) {
  const std::string text = std::string(64, 'a') + "结尾";
  auto first = std::make_unique<Value>(text);
  const Value copy = *first;
  first.reset();
  EXPECT_EQ(copy.TextRef(), text);
  EXPECT_EQ(Value(2.5).TextRef(), "");
  // A text is held by its size: a NUL inside it is kept, and one follows it.
  const Value with_nul(std::string_view("a\0b", 3));
  // The explicit length 3 matters: built from the bare literal, the view would end at the NUL and
  // hold only "a".
  EXPECT_EQ(with_nul.TextRef(), std::string_view("a\0b", 3));
  EXPECT_EQ(with_nul.ToText(), std::string("a\0b", 3));
  EXPECT_EQ(with_nul.TextRef().data()[3], '\0');
}

TEST(ValueTest, ObjectLivesWhileAValueHoldsIt) {
  int alive = 0;
  {
    Value held(std::make_shared<Probe>(&alive));
    Value other = held;
    EXPECT_EQ(alive, 1);
    // Replacing one of two holders leaves the count at 1, as other still shares the Probe.
    held = Value(1.0);
    EXPECT_EQ(alive, 1);
    EXPECT_NE(other.As<Probe>(), nullptr);
    // The last holder lets go by assignment, so the count reaches 0 before the scope ends.
    other = Value();
    EXPECT_EQ(alive, 0);
  }
  EXPECT_EQ(Value("text").AsObject(), nullptr);
}

}  // namespace
}  // namespace platform
