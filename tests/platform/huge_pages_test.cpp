// Huge-page advice and the background prefault of a buffer being filled: only helps to
// the system, so what they must show is that the memory's content is never changed.
#include "platform/huge_pages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace platform {
namespace {

// A byte that differs from its neighbours and from zero, so that a cleared or moved page
// shows.
char PatternAt(std::size_t i) { return static_cast<char>(1 + (i * 131 + i / 4096) % 251); }

TEST(BackgroundPrefault, BytesWrittenBeforeAndWhileThePagesFaultInStayAsWritten) {
  constexpr std::size_t kSize = (std::size_t{48} << 20) + 12345;  // not a whole page
  std::string buffer;
  buffer.reserve(kSize);
  const std::size_t before = 3 * 4096 + 17;  // written before, inside pages prefaulted
  for (std::size_t i = 0; i < before; ++i) buffer.push_back(PatternAt(i));
  {
    AdviseHugePages(buffer.data() + buffer.size(), buffer.capacity() - buffer.size());
    BackgroundPrefault prefault(buffer.data() + buffer.size(), buffer.capacity() - buffer.size());
    while (buffer.size() < kSize) buffer.push_back(PatternAt(buffer.size()));
  }
  ASSERT_EQ(buffer.size(), kSize);
  std::size_t wrong = 0;
  for (std::size_t i = 0; i < kSize; ++i) wrong += buffer[i] != PatternAt(i);
  EXPECT_EQ(wrong, 0u);
}

TEST(BackgroundPrefault, MemoryLeftUnwrittenStaysZeroAndAnEmptyRangeIsNothing) {
  constexpr std::size_t kSize = std::size_t{8} << 20;
  const auto zeroed = std::make_unique<char[]>(kSize);  // value-initialised: all zero
  { BackgroundPrefault prefault(zeroed.get(), kSize); }
  std::size_t nonzero = 0;
  for (std::size_t i = 0; i < kSize; ++i) nonzero += zeroed[i] != 0;
  EXPECT_EQ(nonzero, 0u);
  { BackgroundPrefault nothing(nullptr, 0); }
  char one = 'x';
  { BackgroundPrefault small(&one, 1); }
  EXPECT_EQ(one, 'x');
}

}  // namespace
}  // namespace platform
