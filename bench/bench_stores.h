// Benchmark stores of N accounts, generated once per process into a private temporary
// folder (removed at exit) so every benchmark in a run reads the same files.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

#include "apps/demostore/store_generator.h"

namespace bench {

inline std::string BenchStore(int64_t accounts, int64_t big_subtree = 10000) {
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
