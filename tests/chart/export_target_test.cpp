// Where an export is written: the target is handled as every file the programs write, in
// both formats. Regression: the XLSX export renamed a workbook built beside the target over
// it, so a symbolic link became a file (the linked file kept its old content), a FIFO was
// replaced, a name near the longest allowed could not be written and a file named like the
// partial workbook was overwritten.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "apps/chart/chart_export.h"
#include "chart_fixture.h"
#include "platform/files.h"
#include "support/temp_dir.h"

namespace chart_test {
namespace {

namespace fs = std::filesystem;

// How an export of each format begins.
std::string StartOf(const std::string& extension) {
  return extension == ".csv" ? "\xEF\xBB\xBF" : "PK";
}

class ExportTarget : public testing::TestWithParam<std::string> {
 protected:
  std::string Name(const std::string& stem) const { return dir_.File(stem + GetParam()); }
  testing_support::TempDir dir_;
  std::shared_ptr<host::Database> db_ = DemoStore();
};

TEST_P(ExportTarget, ASymbolicLinkIsWrittenThroughAndStays) {
  const std::string target = dir_.Write("target" + GetParam(), "old");
  const std::string dangling_target = Name("not-yet");
  for (const auto& [link, linked] :
       {std::pair{Name("link"), target}, std::pair{Name("dangling"), dangling_target}}) {
    SCOPED_TRACE(link);
    fs::create_symlink(linked, link);
    EXPECT_EQ(chart::ExportChart(*db_, link), "");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(platform::ReadWholeFile(linked).starts_with(StartOf(GetParam())));
  }
}

TEST_P(ExportTarget, ATargetThatIsNoRegularFileIsRefusedAndLeftAsItIs) {
  const std::string fifo = Name("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string folder = Name("folder");
  fs::create_directory(folder);
  struct Case {
    std::string path;
    std::string reason;
    fs::file_type type;
  };
  const Case cases[] = {
      {fifo, "it is a named pipe (FIFO), not a regular file", fs::file_type::fifo},
      {folder, "it is a folder, not a regular file", fs::file_type::directory},
      {dir_.File("missing/chart" + GetParam()), "No such file or directory",
       fs::file_type::not_found},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const std::string error = chart::ExportChart(*db_, c.path);
    EXPECT_TRUE(error.starts_with("导出失败：")) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(fs::symlink_status(c.path).type(), c.type);
  }
}

TEST_P(ExportTarget, TheLongestNameIsWrittenAndNoNeighbourIsTouched) {
  const std::string longest = Name(std::string(255 - GetParam().size(), 'a'));
  EXPECT_EQ(chart::ExportChart(*db_, longest), "");
  EXPECT_TRUE(platform::ReadWholeFile(longest).starts_with(StartOf(GetParam())));
  const std::string target = Name("chart");
  const std::string neighbour = dir_.Write("chart" + GetParam() + ".partial", "mine");
  EXPECT_EQ(chart::ExportChart(*db_, target), "");
  EXPECT_EQ(platform::ReadWholeFile(neighbour), "mine");
  std::size_t files = 0;
  for (const auto& entry : fs::directory_iterator(dir_.path())) files += entry.is_regular_file();
  EXPECT_EQ(files, 3u);  // the longest name, the target and the neighbour: nothing left over
}

INSTANTIATE_TEST_SUITE_P(Formats, ExportTarget, testing::Values(".csv", ".xlsx"),
                         [](const auto& info) { return info.param.substr(1); });

}  // namespace
}  // namespace chart_test
