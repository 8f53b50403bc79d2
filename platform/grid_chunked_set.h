// An ordered set of (hash, key) pairs kept as a list of sorted chunks: lookups are two
// binary searches, inserts and erases move at most one chunk, and building from sorted
// entries is a copy. Internal to VSFlexGrid's find indexes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace platform::grid_detail {

class ChunkedSet {
 public:
  using Entry = std::pair<std::uint64_t, std::uint64_t>;

  // Replaces the content. REQUIRES: `sorted` is strictly increasing.
  void Assign(const std::vector<Entry>& sorted);
  // Adds the entry (nothing when it is already there).
  void Insert(const Entry& e);
  // Removes the entry (nothing when it is not there).
  void Erase(const Entry& e);
  // Calls visit(entry) for every entry >= from, in order, until visit returns true.
  template <class Visit>
  void VisitFrom(const Entry& from, Visit visit) const {
    const std::size_t first = ChunkFor(from);
    for (std::size_t c = first; c < chunks_.size(); ++c) {
      const auto& chunk = chunks_[c];
      auto it = c == first ? LowerBound(chunk, from) : chunk.begin();
      for (; it != chunk.end(); ++it)
        if (visit(*it)) return;
    }
  }

 private:
  using Chunk = std::vector<Entry>;
  static constexpr std::size_t kMaxChunk = 512;
  // The first chunk whose last entry is >= e (chunks_.size() when there is none).
  std::size_t ChunkFor(const Entry& e) const;
  static Chunk::const_iterator LowerBound(const Chunk& chunk, const Entry& e);

  std::vector<Chunk> chunks_;  // each non-empty and sorted; chunk i is below chunk i + 1
};

}  // namespace platform::grid_detail
