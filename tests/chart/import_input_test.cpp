// What an import does with files no spreadsheet program should write, or a hostile user
// would: encodings it cannot read, bytes no encoding explains, control characters, texts
// longer than the edit form takes, codes and names the form cannot enter, files far larger
// than a chart. Each is a rejected row with its line and column (exit 2, nothing written)
// or an error naming the cause (exit 1), never a changed text in the store.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "apps/chart/chart_export.h"
#include "chart_fixture.h"
#include "platform/cp936.h"
#include "platform/files.h"
#include "support/read_only_folder.h"
#include "support/temp_dir.h"

namespace chart_test {
namespace {

using chart::ImportChartText;
using chart::ImportOptions;
using chart::ImportResult;
using namespace std::string_literals;

const std::string kHeader = "科目编码,科目名称,助忆词,科目类别\n";

std::string Name(host::Database& db, const std::string& code) {
  return QVN_J_RWT::QueryScalar(db, "select 科目名称 from qvnkjkm where 科目编码='" + code + "'")
      .ToText();
}

// The file's one rejected row as "LINE:COLUMN: VALUE: REASON", after checking that nothing
// was written; "" (and a failure) when the import did not reject exactly one row.
std::string OnlyRejection(const std::string& file, const ImportOptions& options = {}) {
  auto db = TemplateStore("enterprise-2006", "4222");
  const auto before = AccountTexts(*db);
  const ImportResult r = ImportChartText(db, file, options);
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(r.ExitStatus(), 2);
  EXPECT_FALSE(r.written);
  EXPECT_EQ(AccountTexts(*db), before);
  EXPECT_EQ(r.rejected.size(), 1u);
  return r.rejected.size() == 1 ? chart::FormatRejection(r.rejected[0]) : "";
}

TEST(ImportEncoding, Gb18030IsDecodedWholeFourByteSequencesIncluded) {
  auto db = TemplateStore("enterprise-2006", "4222");
  // 𠀀丽𤭢现金: two characters outside code page 936, beyond the basic plane.
  const std::string name = "\x95\x32\x82\x36\xC0\xF6\x96\x37\xAA\x34\xCF\xD6\xBD\xF0";
  const ImportResult r =
      ImportChartText(db, platform::Utf8ToCp936(kHeader) + "100101," + name + ",,\n", {});
  ASSERT_TRUE(r.written) << r.error;
  EXPECT_EQ(Name(*db, "100101"), "𠀀丽𤭢现金");
}

TEST(ImportEncoding, BytesNoEncodingExplainsAreARejectedRowAndNoReplacementIsStored) {
  const std::string gbk_header = platform::Utf8ToCp936(kHeader);
  // In a GB18030 file: 现 then two bytes without a character.
  EXPECT_EQ(OnlyRejection(gbk_header + "100101,\xCF\xD6\xFF\xFE,,\n"),
            "2:科目名称: 现??: 无效的字符编码");
  EXPECT_EQ(OnlyRejection(gbk_header + "100101,a,b\x81,\n"), "2:助忆词: b?: 无效的字符编码");
  // In a UTF-8 file: a byte that is no UTF-8, and a U+FFFD that stands for a lost character.
  EXPECT_EQ(OnlyRejection(kHeader + "100101,现\xFF,,\n"), "2:科目名称: 现?: 无效的字符编码");
  EXPECT_EQ(OnlyRejection(kHeader + "9001,好,,流动资产\n900101,x\xEF\xBF\xBD,,\n"),
            "3:科目名称: x?: 无效的字符编码");
  // A column the import does not read is not looked at.
  auto db = TemplateStore("empty", "4222");
  EXPECT_TRUE(ImportChartText(db, "科目编码,科目名称,科目类别,备注\n1001,现金,流动资产,\xFF\n", {})
                  .written);
}

// The bytes of a UTF-16 or UTF-32 text in either byte order.
template <typename Char>
std::string Wide(std::basic_string_view<Char> text, bool big_endian) {
  std::string out;
  for (const Char c : text)
    for (std::size_t k = 0; k < sizeof(Char); ++k) {
      const std::size_t shift = 8 * (big_endian ? sizeof(Char) - 1 - k : k);
      out += static_cast<char>((static_cast<std::uint32_t>(c) >> shift) & 0xFF);
    }
  return out;
}

TEST(ImportEncoding, Utf16AndUtf32FilesAreReadWithOrWithoutAByteOrderMark) {
  // What a spreadsheet program's "Unicode text" is: UTF-16LE with a mark, tab-separated.
  const std::u16string_view tabbed =
      u"\uFEFF科目编码\t科目名称\t科目类别\r\n1001\t𠀀现金\t流动资产\r\n";
  const std::u16string_view plain = u"科目编码,科目名称,科目类别\n1001,𠀀现金,流动资产\n";
  const std::u32string_view wide = U"\uFEFF科目编码,科目名称,科目类别\n1001,𠀀现金,流动资产\n";
  for (const std::string& bytes : {Wide(tabbed, false), Wide(tabbed, true), Wide(plain, false),
                                   Wide(plain, true), Wide(wide, false), Wide(wide, true)}) {
    auto db = TemplateStore("empty", "4222");
    const ImportResult r = ImportChartText(db, bytes, {});
    ASSERT_TRUE(r.written) << r.error;
    EXPECT_EQ(Name(*db, "1001"), "𠀀现金");
  }
  // A lone surrogate is no character: its row is rejected.
  std::u16string bad(plain);
  bad[bad.find(u'现')] = 0xDC00;
  EXPECT_EQ(OnlyRejection(Wide(std::u16string_view(bad), false)),
            "2:科目名称: 𠀀?金: 无效的字符编码");
}

TEST(ImportEncoding, EachUnreadableFileNamesItsCause) {
  struct Case {
    std::string bytes;
    const char* named;
  };
  const Case cases[] = {
      {"\xEF\xBB\xBF\xEF\xBB\xBF" + kHeader + "1001,现金,,流动资产\n", "两个字节顺序标记"},
      {"\xFF\xFE\xFF\xFE" + Wide(std::u16string_view(u"科目编码,科目名称,科目类别\n"), false),
       "两个字节顺序标记"},
      {"科目编码,科\xFF目名称,科目类别\n", "标题行有无效的字符编码"},
      {"", "没有标题行"},
  };
  for (const Case& c : cases) {
    auto db = TemplateStore("empty", "4222");
    const ImportResult r = ImportChartText(db, c.bytes, {});
    EXPECT_NE(r.error.find(c.named), std::string::npos) << r.error;
    EXPECT_EQ(r.ExitStatus(), 1);
  }
}

TEST(ImportDelimiter, TabAndSemicolonSeparatedFilesAreReadByTheirDelimiter) {
  for (const char sep : {'\t', ';'}) {
    auto db = TemplateStore("empty", "4222");
    std::string file = "科目编码|科目名称|科目类别\n1001|\"现金, 库存\"|流动资产\n100101|备用金|\n";
    std::replace(file.begin(), file.end(), '|', sep);
    const ImportResult r = ImportChartText(db, file, {});
    ASSERT_TRUE(r.written) << sep << r.error;
    EXPECT_EQ(Name(*db, "1001"), "现金, 库存");
    EXPECT_EQ(Name(*db, "100101"), "备用金");
  }
}

struct BadCell {
  std::string row;  // one data row after kHeader, on line 2
  std::string rejection;
};

class RejectedCell : public testing::TestWithParam<BadCell> {};

TEST_P(RejectedCell, IsARejectedRowWithLineAndColumnInTheCheckAndInTheImport) {
  const BadCell& c = GetParam();
  ImportOptions dry;
  dry.dry_run = true;
  EXPECT_EQ(OnlyRejection(kHeader + c.row + "\n", dry), c.rejection);
  EXPECT_EQ(OnlyRejection(kHeader + c.row + "\n"), c.rejection);
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, RejectedCell,
    testing::Values(
        BadCell{"100101,现\0金,,"s, "2:科目名称: 现?金: 含有控制字符"},
        BadCell{"1001\0,现金,,"s, "2:科目编码: 1001?: 含有控制字符"},
        BadCell{"100101,a,x\x7F,", "2:助忆词: x?: 含有控制字符"},
        BadCell{"100101,a\xC2\x9B"
                "31m,,",
                "2:科目名称: a?31m: 含有控制字符"},  // C1 CSI
        BadCell{"9001,x,,流动\x1B]0;title\x07资产", "2:科目类别: 流动?]0;title?资产: 含有控制字符"},
        BadCell{"100101,\"\r名\",,", "2:科目名称: ?名: 不能以回车或换行开头"},
        BadCell{"1002'1,a,,", "2:科目编码: 1002'1: 科目编码只能由数字0-9组成"},
        BadCell{"1002\\1,a,,", "2:科目编码: 1002\\1: 科目编码只能由数字0-9组成"},
        BadCell{"1002_1,a,,", "2:科目编码: 1002_1: 科目编码只能由数字0-9组成"},
        BadCell{"１００２,a,,流动资产", "2:科目编码: １００２: 科目编码只能由数字0-9组成"},
        BadCell{"100101,\u200B\u3000\uFEFF,,", "2:科目名称: : 科目名称为空！"},
        BadCell{"100101,\u00A0 \u2060,,", "2:科目名称: : 科目名称为空！"}));

TEST(RejectedCell, NamesAndMnemonicsTakeWhatTheFormsTextBoxTakes) {
  const std::string longest(chart::kMaxTextLength, 'a');
  auto db = TemplateStore("enterprise-2006", "4222");
  ASSERT_TRUE(
      ImportChartText(db, kHeader + "100101," + longest + "," + longest + ",\n", {}).written);
  EXPECT_EQ(Name(*db, "100101"), longest);
  const std::string shown = std::string(24, 'a') + "…";
  EXPECT_EQ(OnlyRejection(kHeader + "100101," + longest + "a,,\n"),
            "2:科目名称: " + shown + ": 超过32767个字符");
  EXPECT_EQ(OnlyRejection(kHeader + "100101,a," + longest + "a,\n"),
            "2:助忆词: " + shown + ": 超过32767个字符");
  // A character beyond the basic plane takes two units of the text box.
  std::string astral;
  for (std::size_t i = 0; i < chart::kMaxTextLength / 2 + 1; ++i) astral += "𠀀";
  EXPECT_EQ(OnlyRejection(kHeader + "100101," + astral + ",,\n"),
            "2:科目名称: " + chart::ShownValue(astral) + ": 超过32767个字符");
}

TEST(RejectedCell, AValueIsShownShortenedWithControlCharactersAsQuestionMarks) {
  EXPECT_EQ(chart::ShownValue(std::string(5'000'000, '1')), std::string(24, '1') + "…");
  EXPECT_EQ(chart::ShownValue("\x1B]0;x\x07\t\r\n"), "?]0;x????");
  EXPECT_EQ(chart::ShownValue("现金\xFF\xE7\xA7\xEF\xBF\xBD"), "现金????");
  EXPECT_EQ(chart::ShownValue(std::string(30, 'x') + "\x1B"), std::string(24, 'x') + "…");
  std::string cjk;
  for (int i = 0; i < 30; ++i) cjk += "现";
  std::string cjk24;
  for (int i = 0; i < 24; ++i) cjk24 += "现";
  EXPECT_EQ(chart::ShownValue(cjk), cjk24 + "…");
  // A 5 MB code gives a short line.
  const std::string line = OnlyRejection(kHeader + std::string(5'000'000, '1') + ",a,,\n");
  EXPECT_EQ(line, "2:科目编码: " + std::string(24, '1') + "…: 本软件仅支持五级编码");
}

TEST(ImportSize, AFileOver256MegabytesIsRefusedNamingItsSizeBeforeItIsRead) {
  testing_support::TempDir dir;
  const std::string path = dir.File("huge.csv");
  {
    std::ofstream f(path, std::ios::binary);
    f << "科目编码,科目名称,科目类别\n";
  }
  const std::uintmax_t size = (3ull << 30) + 7;  // 3 GB, sparse
  ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(size)), 0);
  auto db = TemplateStore("empty", "4222");
  const ImportResult r = chart::ImportChartFile(db, path, {});
  EXPECT_NE(r.error.find(std::to_string(size) + " 字节"), std::string::npos) << r.error;
  EXPECT_NE(r.error.find("256 MB"), std::string::npos) << r.error;
  EXPECT_EQ(r.ExitStatus(), 1);
}

TEST(ImportSize, TheHeaderIsCheckedBeforeTheRowsAreRead) {
  // The broken quote further down is never reached: the missing column is said first.
  auto db = TemplateStore("empty", "4222");
  const ImportResult r =
      ImportChartText(db, "科目编码,科目名称\n1001,现金\n" + std::string(200000, 'x') + "\"\n", {});
  EXPECT_EQ(r.error, "文件的标题行中没有“科目类别”列");
}

TEST(ImportFile, AFileThatIsNoRegularFileIsAnErrorNamingIt) {
  testing_support::TempDir dir;
  auto db = TemplateStore("empty", "4222");
  const ImportResult folder = chart::ImportChartFile(db, dir.path(), {});
  EXPECT_NE(folder.error.find(dir.path()), std::string::npos);
  const ImportResult missing = chart::ImportChartFile(db, dir.File("none.csv"), {});
  EXPECT_NE(missing.error.find("none.csv"), std::string::npos);
  EXPECT_EQ(missing.ExitStatus(), 1);
}

TEST(ImportFile, AReadOnlyStoreIsNamedAndOnlyChecked) {
  testing_support::ReadOnlyFolder folder([](const std::string& f) {
    ASSERT_EQ(chart::CreateStoreFromTemplate(f + "/store.db", "empty", "4222"), "");
  });
  if (!folder.error().empty()) GTEST_SKIP() << folder.error();
  auto db = std::make_shared<host::Database>();
  ASSERT_TRUE(db->Open(folder.File("store.db")));
  const std::string file = kHeader + "1001,现金,,流动资产\n";
  const ImportResult r = ImportChartText(db, file, {});
  EXPECT_EQ(r.error, "账套 " + folder.File("store.db") + " 是只读的，无法导入");
  EXPECT_EQ(r.ExitStatus(), 1);
  ImportOptions dry;
  dry.dry_run = true;
  EXPECT_EQ(ImportChartText(db, file, dry).ExitStatus(), 0);
  EXPECT_EQ(AccountCount(*db), 0);
}

TEST(XlsxExport, ACellTheWorkbookCannotHoldNamesItsAccount) {
  testing_support::TempDir dir;
  auto db = TemplateStore("enterprise-2006", "4222");
  ASSERT_EQ(QVN_J_RWT::RunStatement(*db, "update qvnkjkm set 科目名称='" + std::string(40000, 'a') +
                                             "' where 科目编码='1002'"),
            "");
  const std::string e = chart::ExportChart(*db, dir.File("chart.xlsx"));
  EXPECT_NE(e.find("科目 1002 的科目名称"), std::string::npos) << e;
}

}  // namespace
}  // namespace chart_test
