// The built-in RTF template: its form (CR LF lines, groups, placeholders) and every table
// that rendered content refers to.
#include "rtf/render/template.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "platform/cp936.h"

namespace kxRTF {
namespace {

using testing::HasSubstr;

const std::string& Template() {
  // Built once, on the first call, and shared by all the tests, which only read it.
  static const std::string text(DocumentTemplate());
  return text;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  // A text that ends in CR LF gives no empty last line, because the loop stops when pos reaches
  // the end: "a\r\nb\r\n" gives "a" and "b". PlaceholdersStandOnTheirOwnLinesInOrder relies on
  // this when it takes lines.back().
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t end = text.find("\r\n", pos);
    // With no further CR LF, end is npos and substr cuts the count down to the rest of the text.
    lines.push_back(text.substr(pos, end - pos));
    pos = end == std::string::npos ? text.size() : end + 2;
  }
  return lines;
}

// The group that starts at text[open] (a "{"), through its closing brace.
std::string GroupAt(const std::string& text, std::size_t open) {
  int depth = 0;
  for (std::size_t i = open; i < text.size(); ++i) {
    // The character after a backslash is skipped, so the escaped "\\{" and "\\}" don't count as
    // braces.
    if (text[i] == '\\') {
      ++i;
    } else if (text[i] == '{') {
      ++depth;
    } else if (text[i] == '}' && --depth == 0) {
      return text.substr(open, i - open + 1);
    }
  }
  // Reached when the group never closes. The template's own document group is such a case, so only
  // groups inside it can be fetched.
  return "";
}

// The first group that begins with `opening` ("{\fonttbl").
std::string Group(const std::string& text, const std::string& opening) {
  const std::size_t at = text.find(opening);
  // A missing group gives an empty string. Children() turns that into an empty list, and the size
  // checks in the tests then fail.
  return at == std::string::npos ? "" : GroupAt(text, at);
}

// The groups directly inside `group`.
std::vector<std::string> Children(const std::string& group) {
  std::vector<std::string> children;
  // Starts after the group's own "{" and stops before its "}". Writing i + 1 < size, not i < size
  // - 1, keeps an empty string from wrapping round to a huge limit.
  for (std::size_t i = 1; i + 1 < group.size(); ++i) {
    if (group[i] == '\\') {
      ++i;
    } else if (group[i] == '{') {
      children.push_back(GroupAt(group, i));
      // Moves to the child's closing brace, and the loop's ++i then steps past it. Groups inside
      // the child are therefore not listed.
      i += children.back().size() - 1;
    }
  }
  return children;
}

// RTF text with nested groups removed and "\'xx" escapes turned into their bytes.
std::string PlainText(const std::string& rtf) {
  // Only characters at depth 1 are kept, so the argument must include its own outer braces.
  // Control words of that level stay in the result as they are; callers have to skip them.
  std::string out;
  int depth = 0;
  for (std::size_t i = 0; i < rtf.size(); ++i) {
    if (rtf[i] == '{') {
      ++depth;
    } else if (rtf[i] == '}') {
      --depth;
    } else if (depth == 1 && rtf.compare(i, 2, "\\'") == 0) {
      // For example "\\'cb" becomes the single byte 0xCB. Adding 3 here and 1 in the loop passes
      // all four characters of the escape.
      out += static_cast<char>(std::stoi(rtf.substr(i + 2, 2), nullptr, 16));
      i += 3;
    } else if (depth == 1) {
      out += rtf[i];
    }
  }
  return out;
}

TEST(Template, IsCrLfLinesOfAsciiWithOneGroupLeftOpen) {
  const std::string& t = Template();
  ASSERT_FALSE(t.empty());
  EXPECT_TRUE(
      t.starts_with("{\\rtf1\\ansi\\ansicpg936\\uc2\\deff13\\stshfdbch13\\stshfloch0\\stshfhich0"
                    "\\stshfbi0\\deflang1033\\deflangfe2052\r\n"));
  EXPECT_TRUE(t.ends_with("\r\n"));
  // lowest_after_start records the smallest depth reached after any closing brace. It stays at 1
  // as long as the document's group remains open and would drop to 0 if a brace closed it early,
  // even if another group were opened later.
  int depth = 0, lowest_after_start = 1;
  for (std::size_t i = 0; i < t.size(); ++i) {
    // CR and LF are checked in both directions, so neither can stand alone. Looking back from an
    // LF is valid at every position, since the text is known to begin with "{".
    if (t[i] == '\r') {
      EXPECT_EQ(t[i + 1], '\n') << "lone CR at " << i;
    }
    if (t[i] == '\n') {
      EXPECT_EQ(t[i - 1], '\r') << "lone LF at " << i;
    }
    if (t[i] == '\\') {
      ++i;
    } else if (t[i] == '{') {
      ++depth;
    } else if (t[i] == '}') {
      lowest_after_start = std::min(lowest_after_start, --depth);
    }
  }
  EXPECT_EQ(depth, 1) << "every group but the document's is closed";
  EXPECT_EQ(lowest_after_start, 1) << "the document's group is never closed";
  std::string rest = t;
  // The placeholders are taken out first because the plain-ASCII rule is for the template's own
  // RTF and not for these markers. A missing one makes erase throw, as find then returns npos.
  for (std::string_view p :
       {kDocumentPropertiesPlaceholder, kSectionPropertiesPlaceholder, kHeaderFooterPlaceholder}) {
    rest.erase(rest.find(p), p.size());
  }
  for (char c : rest) EXPECT_LT(static_cast<unsigned char>(c), 0x80) << "non-ASCII byte";
}

TEST(Template, PlaceholdersStandOnTheirOwnLinesInOrder) {
  const std::vector<std::string> lines = Lines(Template());
  // Gives the index of the line equal to s, or lines.size() if there is none. The two ASSERT_LT
  // checks below therefore also prove that both lines exist, before doc is used as an index.
  const auto at = [&](std::string_view s) {
    return std::find(lines.begin(), lines.end(), std::string(s)) - lines.begin();
  };
  const auto doc = at(kDocumentPropertiesPlaceholder);
  const auto sect = at(kSectionPropertiesPlaceholder);
  ASSERT_LT(doc, sect);
  ASSERT_LT(sect, static_cast<long>(lines.size()));
  EXPECT_THAT(lines[doc + 1], testing::StartsWith("{\\*\\fchars "));
  EXPECT_THAT(lines[doc + 2], testing::StartsWith("{\\*\\lchars "));
  // Exactly two lines, the "\\fchars" and "\\lchars" groups, stand between the two placeholders.
  EXPECT_EQ(sect, doc + 3);
  const std::string& last = lines.back();
  ASSERT_TRUE(last.starts_with(kHeaderFooterPlaceholder)) << last;
  // Children() ignores the first and last character of its argument, so the rest of the line is
  // wrapped in a pair of braces. Without them the first "{" would be lost.
  const std::vector<std::string> groups =
      Children("{" + last.substr(kHeaderFooterPlaceholder.size()) + "}");
  ASSERT_EQ(groups.size(), 9u);
  for (int level = 1; level <= 9; ++level) {
    // The backslash after the digit makes the level number end there.
    EXPECT_THAT(groups[level - 1],
                testing::StartsWith("{\\*\\pnseclvl" + std::to_string(level) + "\\"));
  }
  for (std::string_view p :
       {kDocumentPropertiesPlaceholder, kSectionPropertiesPlaceholder, kHeaderFooterPlaceholder}) {
    // First and last occurrence are the same position, so the placeholder isn't repeated.
    EXPECT_EQ(Template().find(p), Template().rfind(p)) << "one of each";
  }
}

TEST(Template, FontTableHoldsTheNamedFonts) {
  struct Font {
    int number;
    const char* family;
    int charset;
    std::string name;  // UTF-8
  };
  // Entries are compared by position, so the order here must be the order in the font table: these
  // seven, the eight variants of each Latin font, then the two Western ones, 25 in all.
  std::vector<Font> expected = {
      {0, "froman", 0, "Times New Roman"}, {1, "fswiss", 0, "Arial"},
      {10, "fnil", 2, "Wingdings"},        {13, "fnil", 134, "宋体"},
      {17, "fmodern", 134, "黑体"},        {49, "fnil", 134, "@宋体"},
      {52, "fmodern", 134, "@黑体"},
  };
  // Number offset and name ending of each variant. Offset 2 is not used, so the first set has the
  // numbers 270, 271, 273 and so on to 278. The charsets below run parallel to this list.
  const std::pair<int, const char*> faces[] = {{0, "CE"},     {1, "Cyr"},         {3, "Greek"},
                                               {4, "Tur"},    {5, "(Hebrew)"},    {6, "(Arabic)"},
                                               {7, "Baltic"}, {8, "(Vietnamese)"}};
  const int charsets[] = {238, 204, 161, 162, 177, 178, 186, 163};
  for (int i = 0; i < 8; ++i) {
    expected.push_back({270 + faces[i].first, "froman", charsets[i],
                        std::string("Times New Roman ") + faces[i].second});
  }
  for (int i = 0; i < 8; ++i) {
    expected.push_back(
        {280 + faces[i].first, "fswiss", charsets[i], std::string("Arial ") + faces[i].second});
  }
  expected.push_back({402, "fnil", 0, "SimSun Western"});
  expected.push_back({762, "fnil", 0, "@宋体 Western"});

  const std::vector<std::string> entries = Children(Group(Template(), "{\\fonttbl"));
  ASSERT_EQ(entries.size(), expected.size());
  // The class at the end accepts a space or "{", because an entry can go straight on to its name
  // or first hold a nested group such as "\\falt".
  const std::regex head(R"(^\{\\f(\d+)\\(f[a-z]+)\\fcharset(\d+)\\fprq2[ {])");
  for (std::size_t i = 0; i < entries.size(); ++i) {
    std::smatch m;
    ASSERT_TRUE(std::regex_search(entries[i], m, head)) << entries[i];
    EXPECT_EQ(std::stoi(m[1]), expected[i].number);
    EXPECT_EQ(m[2], expected[i].family) << entries[i];
    EXPECT_EQ(std::stoi(m[3]), expected[i].charset) << entries[i];
    const std::string plain = PlainText(entries[i]);
    // PlainText() has already dropped nested groups, so the name is what follows the last
    // "\\fprq2" (6 characters) and any spaces, whether or not the entry has an alternative name.
    const std::string name = plain.substr(plain.find_first_not_of(' ', plain.rfind("\\fprq2") + 6));
    // Names are stored as CP936 bytes, so the UTF-8 name is converted before comparing. The
    // semicolon ends each entry in the table.
    EXPECT_EQ(name, platform::Utf8ToCp936(expected[i].name) + ";") << entries[i];
  }
  // Entries 3 and 4 are fonts 13 and 17, the two Chinese fonts without "@".
  EXPECT_THAT(entries[3], HasSubstr("{\\*\\falt SimSun}"));
  EXPECT_THAT(entries[4], HasSubstr("{\\*\\falt SimHei}"));
}

TEST(Template, ColourTableIsAutomaticThenTheSixteenColours) {
  const int rgb[16][3] = {{0, 0, 0},     {0, 0, 255},   {0, 255, 255},   {0, 255, 0},
                          {255, 0, 255}, {255, 0, 0},   {255, 255, 0},   {255, 255, 255},
                          {0, 0, 128},   {0, 128, 128}, {0, 128, 0},     {128, 0, 128},
                          {128, 0, 0},   {128, 128, 0}, {128, 128, 128}, {192, 192, 192}};
  // The lone semicolon is entry 0, the automatic colour. The array is therefore shifted by one:
  // "\\cf6" refers to rgb[5], which is 255, 0, 0.
  std::string expected = "{\\colortbl;";
  for (const auto& c : rgb) {
    expected += "\\red" + std::to_string(c[0]) + "\\green" + std::to_string(c[1]) + "\\blue" +
                std::to_string(c[2]) + ";";
  }
  EXPECT_EQ(Group(Template(), "{\\colortbl"), expected + "}");
}

TEST(Template, StyleSheetHoldsTheStylesRenderingUses) {
  const std::vector<std::string> styles = Children(Group(Template(), "{\\stylesheet"));
  ASSERT_EQ(styles.size(), 6u);
  // Rendered text refers to these styles by number: headings write "\\s1" to "\\s3" and default
  // runs "\\cs10". Start, name and a few words are compared and not the entire entry, so other
  // words in a style may change.
  struct Style {
    std::string start, name;
    std::vector<std::string> words;
  } expected[] = {
      {"{\\qj ", "Normal;}", {"\\fs21", "\\kerning2", "\\dbch\\af13"}},
      {"{\\s1\\qj ",
       "heading 1;}",
       {"\\sb340\\sa330\\sl578\\slmult1\\keep\\keepn", "\\outlinelevel0", "\\b\\fs44",
        "\\kerning44", "\\dbch\\af13"}},
      {"{\\s2\\qj ",
       "heading 2;}",
       {"\\sb260\\sa260\\sl416\\slmult1\\keep\\keepn", "\\outlinelevel1", "\\b\\fs32",
        "\\loch\\f1\\hich\\af1\\dbch\\af17"}},
      {"{\\s3\\qj ",
       "heading 3;}",
       {"\\sb260\\sa260\\sl416\\slmult1\\keep\\keepn", "\\outlinelevel2", "\\b\\fs32",
        "\\loch\\f0\\hich\\af0\\dbch\\af13"}},
      {"{\\*\\cs10 ", "Default Paragraph Font;}", {"\\additive"}},
      {"{\\*\\ts11\\tsrowd", "Normal Table;}", {"\\trpaddl108\\trpaddr108", "\\fs20"}},
  };
  for (std::size_t i = 0; i < styles.size(); ++i) {
    EXPECT_THAT(styles[i], testing::StartsWith(expected[i].start));
    EXPECT_THAT(styles[i], testing::EndsWith(expected[i].name));
    for (const std::string& w : expected[i].words) EXPECT_THAT(styles[i], HasSubstr(w));
  }
  EXPECT_THAT(Template(), HasSubstr("{\\*\\latentstyles\\lsdstimax156\\lsdlockeddef0}"));
}

// The levels of list `id` from the list table, and whether it is a hybrid list.
std::vector<std::string> ListLevels(long id, bool& hybrid) {
  for (const std::string& list : Children(Group(Template(), "{\\*\\listtable"))) {
    // The id is the last word of its list. Including the closing brace stops a match with a longer
    // id that begins with the same digits.
    if (list.ends_with("\\listid" + std::to_string(id) + "}")) {
      hybrid = list.find("\\listhybrid") != std::string::npos;
      std::vector<std::string> levels;
      for (const std::string& c : Children(list)) {
        // A list can hold groups other than its levels, and those are left out of the count.
        if (c.starts_with("{\\listlevel")) levels.push_back(c);
      }
      return levels;
    }
  }
  return {};
}

// Checks that list `id` has nine levels, is hybrid or not as expected, and indents each
// level 420 twips more than the one before; then runs `check` on every level (1 to 9).
void CheckLevels(long id, bool expect_hybrid,
                 const std::function<void(int level, const std::string& rtf)>& check) {
  SCOPED_TRACE(id);
  // Starts as the opposite of what is expected, because ListLevels() leaves it untouched when it
  // doesn't find the list. The value can then be right only if it was really read.
  bool hybrid = !expect_hybrid;
  const std::vector<std::string> levels = ListLevels(id, hybrid);
  ASSERT_EQ(levels.size(), 9u);
  EXPECT_EQ(hybrid, expect_hybrid);
  for (int k = 1; k <= 9; ++k) {
    // Level 3, for example, must contain "\\fi-420\\li1260\\jclisttab\\tx1260\\lin1260 ". The
    // space at the end makes sure the last number is complete.
    const std::string n = std::to_string(420 * k);
    EXPECT_THAT(levels[k - 1],
                HasSubstr("\\fi-420\\li" + n + "\\jclisttab\\tx" + n + "\\lin" + n + " "));
    check(k, levels[k - 1]);
  }
}

TEST(Template, BulletListsShowTheWingdingsCharacters) {
  // Code points from the private use area, one for each level. Their low bytes are the character
  // codes in the font: 0xF06C is the "\\'6c" that a bulleted run writes in its list text.
  const int chars[9] = {0xF06C, 0xF06E, 0xF075, 0xF0A8, 0xF0FC, 0xF0D8, 0xF0B2, 0xF06E, 0xF075};
  const auto check = [&](int k, const std::string& level) {
    EXPECT_THAT(level, HasSubstr("\\levelnfc23"));
    EXPECT_THAT(level, HasSubstr("\\'01\\u" + std::to_string(chars[k - 1] - 0x10000) + " ??;}"));
    EXPECT_THAT(level, HasSubstr(k == 4 ? "\\f10\\fs16\\fbias0" : "\\f10\\fbias0"));
  };
  // Both lists must have the same nine levels; they differ in whether they are hybrid.
  CheckLevels(234894845L, false, check);
  CheckLevels(530531319L, true, check);
}

TEST(Template, NumberedListsUseTheirFormatsAndSuffixes) {
  const int nfc[9] = {0, 0, 1, 3, 3, 2, 0, 4, 2};
  const auto check = [&](int k, const std::string& level) {
    const char suffix = (k == 2 || k == 5 || k == 8) ? ')' : '.';
    // Levels 6 and 9 are also the only ones with number format 2.
    const int jc = (k == 6 || k == 9) ? 2 : 0;
    char text[16];
    // Level text of length 2: a placeholder for the number, counted from 0, and the suffix. Level
    // 1 gives "\\'02\\'00.;}" and level 2 gives "\\'02\\'01);}".
    std::snprintf(text, sizeof text, "\\'02\\'%02x%c;}", k - 1, suffix);
    // The closing backslash keeps format 2 from matching a longer number such as 23.
    EXPECT_THAT(level, HasSubstr("\\levelnfc" + std::to_string(nfc[k - 1]) + "\\"));
    EXPECT_THAT(level, HasSubstr("\\leveljc" + std::to_string(jc) + "\\"));
    EXPECT_THAT(level, HasSubstr(text));
    EXPECT_THAT(level, HasSubstr("{\\levelnumbers\\'01;}"));
  };
  CheckLevels(591398380L, false, check);
  CheckLevels(600576971L, true, check);
}

TEST(Template, OverridesNameTheFourLists) {
  const std::string table = Group(Template(), "{\\*\\listoverridetable");
  const std::regex entry(R"(\{\\listoverride\\listid(\d+)\\listoverridecount0\\ls(\d+)\})");
  std::vector<std::pair<std::string, std::string>> got;
  for (std::sregex_iterator it(table.begin(), table.end(), entry), end; it != end; ++it) {
    // Stored as override number, then list id, the reverse of their order in the text.
    got.emplace_back((*it)[2], (*it)[1]);
  }
  // Runs refer to lists through these override numbers: "\\ls1" for numbered items and "\\ls2" for
  // bullets. Both lead to the hybrid lists; 3 and 4 lead to the other two.
  EXPECT_THAT(got, testing::ElementsAre(std::pair{"1", "600576971"}, std::pair{"2", "530531319"},
                                        std::pair{"3", "591398380"}, std::pair{"4", "234894845"}));
}

TEST(Template, RevisionsGeneratorAndInformationGroup) {
  const std::string& t = Template();
  EXPECT_THAT(Group(t, "{\\*\\rsidtbl"), HasSubstr("\\rsid13047022"));
  EXPECT_THAT(t, HasSubstr("{\\*\\generator Microsoft Word 11.0.5604;}"));
  const std::string info = Group(t, "{\\info");
  // An escape takes exactly two hex digits, so the final 1 in "\\'e21" is the literal digit of the
  // title.
  EXPECT_EQ(Group(info, "{\\title"), "{\\title \\'b1\\'ea\\'cc\\'e21}");  // 标题1
  // Only the presence of these fields is checked, not the names in them.
  for (const char* field : {"{\\author ", "{\\operator ", "{\\*\\company "}) {
    EXPECT_THAT(info, HasSubstr(field));
  }
  for (const char* value :
       {"{\\creatim\\yr2005\\mo2\\dy22\\hr11\\min30}", "{\\revtim\\yr2005\\mo2\\dy22\\hr17\\min34}",
        "{\\version9}", "{\\edmins17}", "{\\nofpages4}", "{\\nofwords160}", "{\\nofchars914}",
        "{\\nofcharsws1072}", "{\\vern24689}"}) {
    EXPECT_THAT(info, HasSubstr(value));
  }
}

}  // namespace
}  // namespace kxRTF
