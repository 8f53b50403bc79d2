// Save writes the file as it renders: the file has the bytes of the whole text converted at
// once (as Save wrote it before it streamed), for a document of every kind of content over
// many blocks, on a first and a second Save; and a write that fails half-way still builds
// the text and leaves the earlier file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "bench/chart_report.h"
#include "golden_documents.h"
#include "platform/ScriptedMessageBox.h"
#include "platform/cp936_file.h"
#include "platform/files.h"
#include "rtf/kxRTF.h"
#include "rtf/render/rtf_text.h"
#include "support/file_size_limit.h"
#include "support/first_difference.h"
#include "support/temp_dir.h"

namespace kxRTF {
namespace {

using platform::ScopedService;
using platform::ScriptedMessageBox;
using testing_support::FirstDifference;
using testing_support::TempDir;

// Every golden document's content in one document (texts, paragraphs and lists, tables
// merged and nested, pictures of each format, one in a cell, header, footer, page number
// and border), text code page 936 has no form for, and a table of many blocks.
void BuildEverything(cRTFDocument& doc) {
  for (const kxrtf_test::GoldenDocument& g : kxrtf_test::GoldenDocuments()) g.build(doc);
  doc.AddText({.Text = "中 ก 😀\r\n"});
  kjkm_bench::BuildChartReport(doc, 6000);
}

TEST(StreamedSave, TheFileHasTheBytesOfTheWholeTextForEveryKindOfContent) {
  TempDir dir;
  const std::string file = dir.File("全部.rtf");
  cRTFDocument doc;
  BuildEverything(doc);
  ScriptedMessageBox box;
  ScopedService<platform::MessageBoxBackend> use(box);
  for (const char* save : {"first", "second, the body grown"}) {
    SCOPED_TRACE(save);
    ASSERT_TRUE(doc.Save(file));
    const std::string bytes = platform::ReadWholeFile(file);
    EXPECT_GT(bytes.size(), 3 * platform::Cp936File::kBlock);
    EXPECT_EQ(FirstDifference(bytes, platform::Utf8ToCp936(doc.TextRTF(), AppendUnicodeEscape)),
              std::string::npos);
    doc.AddText({.Text = "再一段"});
  }
  EXPECT_TRUE(box.Shown().empty());
}

// The file fails after its first block: the text is still built whole, the failure shown,
// the earlier file kept and no temporary file left.
TEST(StreamedSave, AWriteThatFailsHalfWayStillBuildsTheTextAndKeepsTheEarlierFile) {
  TempDir dir;
  const std::string file = dir.Write("keep.rtf", "earlier");
  cRTFDocument doc;
  kjkm_bench::BuildChartReport(doc, 6000);
  ScriptedMessageBox box;
  box.Expect("", platform::vbOK);
  ScopedService<platform::MessageBoxBackend> use(box);
  {
    testing_support::FileSizeLimit limit(platform::Cp936File::kBlock + 1000);
    EXPECT_FALSE(doc.Save(file));
  }
  ASSERT_EQ(box.Shown().size(), 1u);
  EXPECT_EQ(box.Shown()[0].text,
            "保存数据时出错，原因:cannot write file \"" + file + "\": File too large");
  ASSERT_GT(doc.TextRTF().size(), 2 * platform::Cp936File::kBlock);
  EXPECT_NE(doc.TextRTF().find(TextToRTF("共 6000 个科目")), std::string::npos);
  EXPECT_EQ(doc.TextRTF().back(), '}');
  EXPECT_EQ(platform::ReadWholeFile(file), "earlier");
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"keep.rtf"});
}

}  // namespace
}  // namespace kxRTF
