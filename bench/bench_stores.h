// Benchmark stores of N accounts, generated once per process into a private temporary
// folder (removed at exit) so every benchmark in a run reads the same files. By default a
// store's big subtree (the sub-accounts of 1001) is a tenth of its accounts, so stores of
// 10 000, 100 000 and 1 000 000 accounts have the same shape and their ratios measure size
// only.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

#include "apps/demostore/store_generator.h"

namespace bench {

// The big subtree of a store of shape proportional to its size.
inline constexpr int64_t kProportional = -1;

inline std::string BenchStore(int64_t accounts, int64_t big_subtree = kProportional) {
  if (big_subtree == kProportional) big_subtree = accounts / 10;
  struct Folder {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("kjkm-bench-" + std::to_string(::getpid()));
    Folder() { std::filesystem::create_directories(path); }
    ~Folder() { std::filesystem::remove_all(path); }
  };
  static Folder folder;
  static std::map<std::pair<int64_t, int64_t>, std::string> made;
  auto [it, fresh] = made.try_emplace({accounts, big_subtree});
  if (fresh) {
    it->second = (folder.path /
                  ("store-" + std::to_string(accounts) + "-" + std::to_string(big_subtree) + ".db"))
                     .string();
    demostore::StoreShape shape;
    shape.accounts = accounts;
    shape.big_subtree = big_subtree;
    if (std::string e = demostore::GenerateStore(it->second, shape); !e.empty())
      throw std::runtime_error(e);
  }
  return it->second;
}

}  // namespace bench
