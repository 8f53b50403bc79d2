/*
 * Keeps the entries in a list of small sorted vectors. A lookup picks a chunk by its last entry
 * and then searches inside it, so no chunk may be empty and the chunks must ascend; splitting and
 * dropping chunks preserve both.
 */
#include "platform/grid_chunked_set.h"

#include <algorithm>

namespace platform::grid_detail {

void ChunkedSet::Assign(const std::vector<Entry>& sorted) {
  chunks_.clear();
  const std::size_t fill = kMaxChunk / 2;  // room to grow before a chunk splits
  // 600 entries give chunks of 256, 256 and 88.
  for (std::size_t i = 0; i < sorted.size(); i += fill) {
    auto last = sorted.begin() + static_cast<std::ptrdiff_t>(std::min(sorted.size(), i + fill));
    chunks_.emplace_back(sorted.begin() + static_cast<std::ptrdiff_t>(i), last);
  }
}

std::size_t ChunkedSet::ChunkFor(const Entry& e) const {
  auto it = std::lower_bound(chunks_.begin(), chunks_.end(), e,
                             [](const Chunk& c, const Entry& x) { return c.back() < x; });
  return static_cast<std::size_t>(it - chunks_.begin());
}

ChunkedSet::Chunk::const_iterator ChunkedSet::LowerBound(const Chunk& chunk, const Entry& e) {
  return std::lower_bound(chunk.begin(), chunk.end(), e);
}

void ChunkedSet::Insert(const Entry& e) {
  // Without this case chunks_.size() - 1 below would wrap around.
  if (chunks_.empty()) {
    chunks_.push_back({e});
    return;
  }
  // Above every entry: the last chunk takes it.
  const std::size_t c = std::min(ChunkFor(e), chunks_.size() - 1);
  Chunk& chunk = chunks_[c];
  auto it = std::lower_bound(chunk.begin(), chunk.end(), e);
  if (it != chunk.end() && *it == e) return;
  chunk.insert(it, e);
  // A chunk that reaches 513 entries keeps the lowest 256 and hands 257 to a new chunk right after
  // it. The upper part is copied before the resize discards it, and `chunk` may dangle once
  // chunks_ grows.
  if (chunk.size() > kMaxChunk) {
    Chunk upper(chunk.begin() + static_cast<std::ptrdiff_t>(kMaxChunk / 2), chunk.end());
    chunk.resize(kMaxChunk / 2);
    chunks_.insert(chunks_.begin() + static_cast<std::ptrdiff_t>(c + 1), std::move(upper));
  }
}

void ChunkedSet::Erase(const Entry& e) {
  const std::size_t c = ChunkFor(e);
  if (c == chunks_.size()) return;
  Chunk& chunk = chunks_[c];
  auto it = std::lower_bound(chunk.begin(), chunk.end(), e);
  if (it == chunk.end() || *it != e) return;
  chunk.erase(it);
  // ChunkFor calls back() on chunks, which needs at least one entry.
  if (chunk.empty()) chunks_.erase(chunks_.begin() + static_cast<std::ptrdiff_t>(c));
}

}  // namespace platform::grid_detail
