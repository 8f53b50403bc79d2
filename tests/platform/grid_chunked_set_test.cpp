// The find index's ordered set: inserts, erases and ordered visits agree with std::set
// across chunk splits and emptied chunks.
#include "platform/grid_chunked_set.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace platform::grid_detail {
namespace {

using Entry = ChunkedSet::Entry;

// Up to `limit` entries >= from, in the order VisitFrom gives them.
std::vector<Entry> Visit(const ChunkedSet& s, Entry from, std::size_t limit) {
  std::vector<Entry> out;
  s.VisitFrom(from, [&](const Entry& e) {
    out.push_back(e);
    // The size is checked after the push, so a limit of 0 would never match and the walk would run
    // to the end; callers pass at least 1.
    return out.size() == limit;
  });
  return out;
}

std::vector<Entry> Expected(const std::set<Entry>& s, Entry from, std::size_t limit) {
  std::vector<Entry> out;
  for (auto it = s.lower_bound(from); it != s.end() && out.size() < limit; ++it) out.push_back(*it);
  return out;
}

TEST(GridChunkedSet, AgreesWithAnOrderedSetUnderRandomChanges) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<std::uint64_t> hash(0, 5), key(0, 4000);
  std::set<Entry> want;
  std::vector<Entry> start;
  for (std::uint64_t k = 0; k < 3000; k += 2) start.push_back({k % 3, k});
  // The loop pushes {0,0}, {2,2}, {1,4}, which is not in order of the first field, so the entries
  // are sorted before Assign takes them.
  std::sort(start.begin(), start.end());
  want.insert(start.begin(), start.end());
  ChunkedSet got;
  got.Assign(start);
  for (int step = 0; step < 20000; ++step) {
    // There are 6 * 4001 possible entries, few enough that the 20000 steps also insert entries
    // already present and erase absent ones.
    const Entry e{hash(rng), key(rng)};
    if (step % 3 == 0) {
      got.Erase(e);
      want.erase(e);
    } else {
      got.Insert(e);
      want.insert(e);
    }
    if (step % 500 == 0) {
      const Entry from{hash(rng), key(rng)};
      ASSERT_EQ(Visit(got, from, 2000), Expected(want, from, 2000)) << "step " << step;
    }
  }
  // A limit one above the expected size lets a surplus entry in the chunked set show up as a
  // difference.
  EXPECT_EQ(Visit(got, {0, 0}, want.size() + 1), Expected(want, {0, 0}, want.size() + 1));
}

TEST(GridChunkedSet, ErasingEverythingLeavesAnEmptySetThatStillTakesEntries) {
  ChunkedSet s;
  std::vector<Entry> all;
  for (std::uint64_t k = 0; k < 1200; ++k) all.push_back({1, k});
  s.Assign(all);
  for (const Entry& e : all) s.Erase(e);
  EXPECT_TRUE(Visit(s, {0, 0}, 10).empty());
  // Erasing from the emptied set must do nothing, and the repeated insert below must leave a
  // single {2,9}.
  s.Erase({1, 5});
  s.Insert({2, 9});
  s.Insert({2, 9});
  EXPECT_EQ(Visit(s, {0, 0}, 10), (std::vector<Entry>{{2, 9}}));
}

}  // namespace
}  // namespace platform::grid_detail
