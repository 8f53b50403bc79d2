// The accounts an import has taken so far, found by code: where each sits in the plan's
// lists of new and changed accounts. An open-addressing table of 4-byte slots that reads
// the codes from the records themselves, so a million accounts cost a few megabytes
// instead of a map node and a copy of the code each. Internal to the import.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "control/account/account_record.h"

namespace chart {

class TakenIndex {
 public:
  struct Place {
    bool inserted;        // in the list of new accounts, else of changed ones
    std::uint32_t index;  // in that list
  };

  // The lists are read for the codes; they must outlive the index, and a record's code
  // must not change once it is added.
  TakenIndex(const std::vector<QVN_J_RWT::AccountRecord>& inserts,
             const std::vector<QVN_J_RWT::AccountRecord>& updates);

  std::optional<Place> Find(std::string_view code) const;
  // REQUIRES: the record at p holds a code not yet added.
  void Add(Place p);

 private:
  std::string_view CodeOf(std::uint32_t slot) const;
  void Insert(std::uint32_t slot);
  void Grow();

  const std::vector<QVN_J_RWT::AccountRecord>& inserts_;
  const std::vector<QVN_J_RWT::AccountRecord>& updates_;
  std::vector<std::uint32_t> slots_;  // 0 free, else (index << 1 | inserted) + 1
  std::size_t used_ = 0;
};

}  // namespace chart
