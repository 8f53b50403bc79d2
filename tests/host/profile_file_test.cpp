// The status file: a missing file or key gives the default, written entries read back as
// they were, other entries survive a write, and a write never leaves half a file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/ProfileFile.h"
#include "support/temp_dir.h"

namespace host {
namespace {

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class ProfileFileTest : public ::testing::Test {
 protected:
  void SetUp() override { profile.FileName(dir.File("Kjkm.txt")); }
  testing_support::TempDir dir;
  ProfileFile profile;
};

TEST_F(ProfileFileTest, AMissingFileGivesEveryDefault) {
  EXPECT_EQ(profile.ReadLong("Form", "CHECKBOX_Chk", 7), 7);
  EXPECT_EQ(profile.ReadString("Form", "TEXTBOX_Txt_0", "默认"), "默认");
  EXPECT_TRUE(profile.ReadBool("Form", "OPTIONBUTTON_opt_1", true));
  EXPECT_FALSE(profile.ReadBool("Form", "OPTIONBUTTON_opt_1", false));
  EXPECT_FALSE(std::filesystem::exists(profile.FileName()));
}

TEST_F(ProfileFileTest, WrittenEntriesReadBackAsTheyWere) {
  ASSERT_TRUE(profile.WriteLong("Form", "CHECKBOX_Chk", 1));
  ASSERT_TRUE(profile.WriteString("Form", "TEXTBOX_Txt_0", "库存现金 = cash"));
  ASSERT_TRUE(profile.WriteBool("Form", "OPTIONBUTTON_opt_1", true));
  ASSERT_TRUE(profile.WriteString("Form", "TEXTBOX_Txt_1", "a\\b\nsecond line\r"));
  ASSERT_TRUE(profile.WriteString("Other", "CHECKBOX_Chk", "-12"));
  ASSERT_TRUE(profile.WriteString("Form", "COMBOBOX_Combo_0", ""));

  ProfileFile again;  // a fresh object reads the file, not a cache
  again.FileName(profile.FileName());
  EXPECT_EQ(again.ReadLong("Form", "CHECKBOX_Chk", 7), 1);
  EXPECT_EQ(again.ReadString("Form", "TEXTBOX_Txt_0", ""), "库存现金 = cash");
  EXPECT_TRUE(again.ReadBool("Form", "OPTIONBUTTON_opt_1", false));
  EXPECT_EQ(again.ReadString("Form", "TEXTBOX_Txt_1", ""), "a\\b\nsecond line\r");
  EXPECT_EQ(again.ReadLong("Other", "CHECKBOX_Chk", 0), -12);
  EXPECT_EQ(again.ReadString("Form", "COMBOBOX_Combo_0", "x"), "");
  EXPECT_EQ(again.ReadString("Form", "missing", "x"), "x");
  EXPECT_EQ(again.ReadString("Nosuch", "CHECKBOX_Chk", "x"), "x");
  EXPECT_EQ(Contents(profile.FileName()),
            "[Form]\n"
            "CHECKBOX_Chk=1\n"
            "TEXTBOX_Txt_0=库存现金 = cash\n"
            "OPTIONBUTTON_opt_1=True\n"
            "TEXTBOX_Txt_1=a\\\\b\\nsecond line\\r\n"
            "COMBOBOX_Combo_0=\n"
            "[Other]\n"
            "CHECKBOX_Chk=-12\n");
}

TEST_F(ProfileFileTest, RewritingAnEntryKeepsEveryOther) {
  ASSERT_TRUE(profile.WriteLong("Form", "A", 1));
  ASSERT_TRUE(profile.WriteLong("Form", "B", 2));
  ASSERT_TRUE(profile.WriteLong("Form", "A", 3));
  EXPECT_EQ(profile.ReadLong("Form", "A", 0), 3);
  EXPECT_EQ(profile.ReadLong("Form", "B", 0), 2);
  EXPECT_EQ(Contents(profile.FileName()), "[Form]\nA=3\nB=2\n");
  // No temporary file stays beside it.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    EXPECT_EQ(entry.path().filename(), "Kjkm.txt");
    ++files;
  }
  EXPECT_EQ(files, 1);
}

TEST_F(ProfileFileTest, ReadsAHandWrittenFile) {
  dir.Write("Kjkm.txt",
            "\xEF\xBB\xBF; status of the account list\r\n"
            "stray=1\r\n"
            "[ Form ]\r\n"
            "  CHECKBOX_Chk = 2\r\n"
            "\r\n"
            "OPTIONBUTTON_opt_0=false\r\n"
            "OPTIONBUTTON_opt_1=-1\r\n"
            "TEXTBOX_Txt_0=C:\\data\\x\r\n"
            "[Form2]\r\n"
            "stray=2\r\n");
  EXPECT_EQ(profile.ReadString("Form", "CHECKBOX_Chk", ""), " 2");
  EXPECT_EQ(profile.ReadLong("Form", "CHECKBOX_Chk", 0), 2);
  EXPECT_FALSE(profile.ReadBool("Form", "OPTIONBUTTON_opt_0", true));
  EXPECT_TRUE(profile.ReadBool("Form", "OPTIONBUTTON_opt_1", false));
  EXPECT_EQ(profile.ReadString("Form", "TEXTBOX_Txt_0", ""), "C:\\data\\x");
  EXPECT_EQ(profile.ReadString("Form", "stray", "none"), "none");
  // A new entry goes after the section's last entry, not after the blank line's gap.
  ASSERT_TRUE(profile.WriteLong("Form", "CHECKBOX_New", 1));
  EXPECT_EQ(profile.ReadLong("Form", "CHECKBOX_New", 0), 1);
  EXPECT_EQ(profile.ReadString("Form2", "stray", ""), "2");
  EXPECT_NE(Contents(profile.FileName()).find("TEXTBOX_Txt_0=C:\\data\\x\nCHECKBOX_New=1\n[Form2]"),
            std::string::npos);
}

// Found by fuzzing: a hand-written value ending in a CR lost it when another entry was
// written, because the rewrite ended every line in a bare line feed.
TEST_F(ProfileFileTest, WritingAnEntryKeepsAnotherValueThatEndsInACarriageReturn) {
  dir.Write("Kjkm.txt", "[Form]\r\nA=x\r\r\nB=1\n");
  ASSERT_EQ(profile.ReadString("Form", "A", ""), "x\r");
  ASSERT_TRUE(profile.WriteString("Form", "B", "2"));
  EXPECT_EQ(profile.ReadString("Form", "A", ""), "x\r");
  EXPECT_EQ(profile.ReadString("Form", "B", ""), "2");
}

TEST_F(ProfileFileTest, ValuesOfTheWrongKindGiveTheDefault) {
  dir.Write("Kjkm.txt", "[Form]\nn=12ab\nbig=99999999999\nb=maybe\nempty=\n");
  EXPECT_EQ(profile.ReadLong("Form", "n", -3), -3);
  EXPECT_EQ(profile.ReadLong("Form", "big", -3), -3);
  EXPECT_EQ(profile.ReadLong("Form", "empty", -3), -3);
  EXPECT_TRUE(profile.ReadBool("Form", "b", true));
  EXPECT_FALSE(profile.ReadBool("Form", "b", false));
}

TEST_F(ProfileFileTest, AWriteThatCannotBeDoneLeavesNoFile) {
  profile.FileName(dir.File("no-such-folder/Kjkm.txt"));
  EXPECT_FALSE(profile.WriteLong("Form", "A", 1));
  EXPECT_EQ(profile.ReadLong("Form", "A", 4), 4);
  EXPECT_FALSE(std::filesystem::exists(dir.File("no-such-folder")));
  ProfileFile unnamed;
  EXPECT_FALSE(unnamed.WriteBool("Form", "A", true));
  EXPECT_TRUE(unnamed.ReadBool("Form", "A", true));
}

}  // namespace
}  // namespace host
