// Whole documents byte for byte: each golden document built anew and saved must give the
// file kept in tests/rtf/golden/. To regenerate the kept files after a deliberate change of
// the output, run tools/regenerate-rtf-goldens.sh and review the diff.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "golden_documents.h"
#include "platform/files.h"
#include "support/temp_dir.h"

namespace kxrtf_test {
namespace {

bool Regenerating() {
  const char* flag = std::getenv("KJKM_REGENERATE_GOLDEN");
  return flag != nullptr && std::string(flag) == "1";
}

// The bytes Save writes for the document.
std::string Saved(const GoldenDocument& golden) {
  testing_support::TempDir dir;
  kxRTF::cRTFDocument doc;
  golden.build(doc);
  const std::string file = dir.File(golden.name + ".rtf");
  EXPECT_TRUE(doc.Save(file)) << golden.name;
  return platform::ReadWholeFile(file);
}

// Where two texts first differ, with a little of each from there.
std::string FirstDifference(const std::string& a, const std::string& b) {
  const std::size_t at =
      std::mismatch(a.begin(), a.begin() + std::min(a.size(), b.size()), b.begin()).first -
      a.begin();
  return "first difference at byte " + std::to_string(at) + ": saved \"" + a.substr(at, 60) +
         "\", kept \"" + b.substr(at, 60) + "\"";
}

TEST(GoldenDocuments, SaveWritesTheKeptFiles) {
  for (const GoldenDocument& golden : GoldenDocuments()) {
    const std::string kept_path = GoldenDir() + "/" + golden.name + ".rtf";
    const std::string saved = Saved(golden);
    if (Regenerating()) {
      platform::WriteFileReplacing(kept_path, saved);
      continue;
    }
    if (!std::filesystem::exists(kept_path)) {
      ADD_FAILURE() << kept_path << " is missing: run tools/regenerate-rtf-goldens.sh";
      continue;
    }
    const std::string kept = platform::ReadWholeFile(kept_path);
    EXPECT_TRUE(saved == kept) << golden.name << " differs from " << kept_path << ", "
                               << FirstDifference(saved, kept)
                               << "; if the change is meant, run tools/regenerate-rtf-goldens.sh";
  }
}

TEST(GoldenDocuments, EveryKeptFileHasABuilder) {
  std::set<std::string> built;
  for (const GoldenDocument& golden : GoldenDocuments()) built.insert(golden.name + ".rtf");
  for (const auto& entry : std::filesystem::directory_iterator(GoldenDir())) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(built.count(name)) << name << " is kept but no longer built";
  }
}

}  // namespace
}  // namespace kxrtf_test
