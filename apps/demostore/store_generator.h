// Stores of N accounts of realistic shape for benchmarks: the demo store's reference data,
// the code rule 4222, depth up to 4, a few first-level accounts with thousands of
// sub-accounts, and a share of disabled and system accounts.
#pragma once

#include <cstdint>
#include <string>

namespace demostore {

struct StoreShape {
  int64_t accounts = 10000;      // total number of accounts, all five base categories
  int64_t big_subtree = 10000;   // sub-accounts under the first 资产类 account (1001)
  int big_parents = 1;           // how many first-level accounts per base category are big
  double disabled_share = 0.05;  // first-level accounts disabled with their subtree
  double system_share = 0.02;    // first-level accounts marked as system accounts
  uint32_t seed = 20261218;
};

// Writes a new store file at path (replacing nothing: the file must not exist). Returns
// "" on success, else an error text. Deterministic for a given shape.
std::string GenerateStore(const std::string& path, const StoreShape& shape);

// The code of the n-th big first-level account of a base category (0-based), e.g.
// BigAccountCode(100, 0) == "1001": benchmarks disable or delete it.
std::string BigAccountCode(int base_category, int n);

}  // namespace demostore
