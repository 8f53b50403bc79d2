/*
 * Finds an account's place by hashing its code into a linear-probing table whose slots hold packed
 * places; codes are compared by reading the records. Entries are never removed, so a free slot
 * ends a search.
 */
#include "apps/chart/taken_index.h"

#include <functional>

namespace chart {
namespace {

// Index 5 gives 12 in the new list and 11 in the changed one; the added 1 keeps 0 for free slots.
std::uint32_t SlotOf(TakenIndex::Place p) { return (p.index << 1 | (p.inserted ? 1 : 0)) + 1; }

TakenIndex::Place PlaceOf(std::uint32_t slot) { return {((slot - 1) & 1) != 0, (slot - 1) >> 1}; }

}  // namespace

TakenIndex::TakenIndex(const std::vector<QVN_J_RWT::AccountRecord>& inserts,
                       const std::vector<QVN_J_RWT::AccountRecord>& updates)
    : inserts_(inserts), updates_(updates), slots_(64, 0) {}

std::string_view TakenIndex::CodeOf(std::uint32_t slot) const {
  const Place p = PlaceOf(slot);
  return (p.inserted ? inserts_ : updates_)[p.index].科目编码;
}

std::optional<TakenIndex::Place> TakenIndex::Find(std::string_view code) const {
  const std::size_t mask = slots_.size() - 1;
  // The mask works because the size is a power of two: 64, then doubled.
  for (std::size_t i = std::hash<std::string_view>{}(code)&mask;; i = (i + 1) & mask) {
    if (slots_[i] == 0) return std::nullopt;
    if (CodeOf(slots_[i]) == code) return PlaceOf(slots_[i]);
  }
}

void TakenIndex::Insert(std::uint32_t slot) {
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = std::hash<std::string_view>{}(CodeOf(slot)) & mask;
  while (slots_[i] != 0) i = (i + 1) & mask;
  slots_[i] = slot;
}

void TakenIndex::Grow() {
  std::vector<std::uint32_t> old(slots_.size() * 2, 0);
  // The larger table must be in place first, as Insert takes its mask from slots_.
  old.swap(slots_);
  for (const std::uint32_t slot : old)
    if (slot != 0) Insert(slot);
}

void TakenIndex::Add(Place p) {
  if (2 * (used_ + 1) > slots_.size()) Grow();  // at most half full: short probes
  Insert(SlotOf(p));
  ++used_;
}

}  // namespace chart
