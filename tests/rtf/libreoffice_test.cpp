// LibreOffice as a real reader of the golden documents: one LibreOffice start converts
// every file in tests/rtf/golden/ to flat OpenDocument, and each converted document must
// give back its text (Chinese included), tables, pictures, header, footer, page number,
// page border and paper size. LibreOffice missing is a failure, not a skip: CI installs it
// (tools/install-deps.sh).
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "golden_documents.h"
#include "platform/files.h"
#include "support/soffice.h"
#include "support/temp_dir.h"

namespace kxrtf_test {
namespace {

using testing_support::FindSoffice;
using testing_support::RunAndWait;

namespace fs = std::filesystem;

// The part of `xml` from the first `open` tag to its `close` tag ("" when there is none).
std::string Element(const std::string& xml, const std::string& open, const std::string& close) {
  const std::size_t begin = xml.find(open);
  if (begin == std::string::npos) return "";
  // The result keeps the opening tag and leaves out the closing one; without a closing tag it runs
  // to the end. The first `close` ends it, so an element nested in one of the same name would be
  // cut short.
  const std::size_t end = xml.find(close, begin);
  return xml.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

int Count(const std::string& s, const std::string& what) {
  int n = 0;
  // Moving on by one character counts overlapping matches too.
  for (std::size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + 1)) ++n;
  return n;
}

// The text of OpenDocument XML: paragraphs and headings on lines of their own, spaces and
// tabs restored, entities decoded, every other tag dropped.
std::string TextOf(const std::string& xml) {
  std::string out;
  // The loop header has no increment: each branch moves i past what it consumed.
  for (std::size_t i = 0; i < xml.size();) {
    if (xml[i] == '<') {
      const std::size_t end = xml.find('>', i);
      const std::string tag = xml.substr(i, end - i + 1);
      // Testing for the slash or space after the name keeps <text:span> from being read as a
      // space.
      if (tag.starts_with("<text:s/") || tag.starts_with("<text:s ")) {
        const std::size_t c = tag.find("text:c=\"");
        // OpenDocument folds runs of spaces into one tag: text:c="3" stands for three, and no
        // text:c for one. The 8 skips text:c=" itself, and stoul stops at the closing quote.
        out.append(c == std::string::npos ? 1 : std::stoul(tag.substr(c + 8)), ' ');
      } else if (tag.starts_with("<text:tab")) {
        out += '\t';
      } else if (tag == "</text:p>" || tag == "</text:h>" || tag.starts_with("<text:line-break")) {
        out += '\n';
      }
      i = end + 1;
    } else if (xml[i] == '&') {
      const std::size_t end = xml.find(';', i);
      const std::string entity = xml.substr(i, end - i + 1);
      static const std::map<std::string, char> kEntities = {
          {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
      const auto it = kEntities.find(entity);
      // An entity outside the five, such as a numeric one, becomes '?', so an expected text
      // containing that character is reported missing.
      out += it == kEntities.end() ? '?' : it->second;
      i = end + 1;
    } else {
      // UTF-8 is copied byte by byte and so stays intact. Line breaks between tags and the base64
      // of embedded pictures are copied as well, which is why callers search for substrings and
      // don't compare the whole text.
      out += xml[i++];
    }
  }
  return out;
}

// Tables inside a table cell.
int NestedTables(const std::string& body) {
  int depth = 0, nested = 0;
  // The space or '>' after the name shuts out table:table-row, table:table-cell and the like,
  // which would upset the depth.
  const std::regex tag(R"(<(/?)table:table[ >])");
  for (std::sregex_iterator it(body.begin(), body.end(), tag), end; it != end; ++it) {
    if ((*it)[1].length() == 0) {
      // A table counts as nested when it opens while another is still open, so three tables one
      // inside the other give 2.
      if (depth > 0) ++nested;
      ++depth;
    } else {
      --depth;
    }
  }
  return nested;
}

// A length attribute ("8.2681in", "21.001cm") of the page layout in twips, or -1.
double PageLength(const std::string& xml, const std::string& attribute) {
  // The pattern contains )" itself, which would end a plain raw string; hence the re delimiter.
  const std::regex re(attribute + R"re(="([0-9.]+)(in|cm|mm|pt)")re");
  std::smatch m;
  if (!std::regex_search(xml, m, re)) return -1;
  const double v = std::stod(m[1]);
  const std::string unit = m[2];
  // An inch is 1440 twips and a point is 20, so 8.2681in and 21.001cm both come to about 11906,
  // the default paper width.
  return unit == "in"   ? v * 1440
         : unit == "cm" ? v * 1440 / 2.54
         : unit == "mm" ? v * 1440 / 25.4
                        : v * 20;
}

// The converted documents, by golden name, from one LibreOffice start.
class LibreOffice : public testing::Test {
 protected:
  std::map<std::string, std::string> ConvertAll() {
    const std::string soffice = FindSoffice();
    if (soffice.empty()) {
      ADD_FAILURE() << "LibreOffice (soffice) is not on PATH: install libreoffice-writer-nogui "
                       "and fonts-noto-cjk (tools/install-deps.sh)";
      return {};
    }
    std::vector<std::string> args = {soffice,
                                     "--headless",
                                     "--norestore",
                                     "--nolockcheck",
                                     "-env:UserInstallation=file://" + dir_.File("profile"),
                                     "--convert-to",
                                     "fodt",
                                     "--outdir",
                                     dir_.File("out")};
    for (const GoldenDocument& golden : GoldenDocuments()) {
      args.push_back(GoldenDir() + "/" + golden.name + ".rtf");
    }
    const std::string log = dir_.File("soffice.log");
    const int status = RunAndWait(args, log);
    // The test goes on after a bad exit status, so the documents that did get converted are still
    // checked.
    EXPECT_EQ(status, 0) << platform::ReadWholeFile(log);
    std::map<std::string, std::string> converted;
    for (const GoldenDocument& golden : GoldenDocuments()) {
      const std::string out = dir_.File("out/" + golden.name + ".fodt");
      // A document without an output file is left out of the map, and the test reports it by name.
      if (fs::exists(out)) converted[golden.name] = platform::ReadWholeFile(out);
    }
    return converted;
  }

  // Holds the profile, the log and the converted files, and as a member lasts for the whole test.
  testing_support::TempDir dir_;
};

void CheckDocument(const GoldenDocument& golden, const std::string& fodt) {
  const ReaderExpectations& want = golden.reader;
  const std::string body = Element(fodt, "<office:text", "</office:text>");
  const std::string text = TextOf(body);
  std::size_t from = 0;
  for (const std::string& t : want.texts) {
    const std::size_t at = text.find(t, from);
    EXPECT_NE(at, std::string::npos) << "missing or out of order: " << t << "\nin:\n" << text;
    // The next search starts after this match, so a text listed twice must appear twice. After a
    // miss `from` stays put: if the second of three texts is absent, the third is still looked for
    // after the first.
    if (at != std::string::npos) from = at + t.size();
  }
  for (const std::string& a : want.attributes) {
    // Searched in the whole converted file, styles included, so this shows that the attribute
    // occurs, not which text carries it.
    EXPECT_NE(fodt.find(a), std::string::npos) << "missing in the converted document: " << a;
  }
  // The space after the name keeps rows, cells and columns out of the count.
  EXPECT_EQ(Count(body, "<table:table "), want.tables);
  EXPECT_EQ(NestedTables(body), want.nested_tables);
  EXPECT_EQ(Count(body, "<draw:image"), want.images);
  // The data must be embedded as well: a picture that was only linked would have a draw:image but
  // no binary data.
  EXPECT_EQ(Count(body, "<office:binary-data>"), want.images);

  const std::string master = Element(fodt, "<office:master-styles", "</office:master-styles>");
  const std::string header = TextOf(Element(master, "<style:header>", "</style:header>"));
  const std::string footer = TextOf(Element(master, "<style:footer>", "</style:footer>"));
  if (want.header.empty()) {
    // No header element may exist at all; one with empty text fails too.
    EXPECT_EQ(Count(master, "<style:header>"), 0);
  } else {
    EXPECT_THAT(header, testing::HasSubstr(want.header));
  }
  if (want.footer.empty()) {
    EXPECT_EQ(Count(master, "<style:footer>"), 0);
  } else {
    EXPECT_THAT(footer, testing::HasSubstr(want.footer));
  }
  // Only the master styles are searched, so a page number in the body text does not count.
  EXPECT_EQ(Count(master, "<text:page-number") > 0, want.page_number);

  // Ending at '>' leaves just the attributes of the first page layout, so borders of paragraphs or
  // cells can't pass for a page border.
  const std::string layout =
      Element(Element(fodt, "<office:automatic-styles", "</office:automatic-styles>"),
              "<style:page-layout-properties", ">");
  // The value must begin with a width, as in fo:border="0.5pt solid #000000" or one of the single
  // sides; "none" does not match.
  EXPECT_EQ(std::regex_search(layout, std::regex(R"re(fo:border[-a-z]*="[0-9.]+[a-z]+ )re")),
            want.page_border)
      << layout;
  // The 20 twips, one point, leave room for rounding in the converted lengths. A missing attribute
  // gives -1 and fails.
  EXPECT_NEAR(PageLength(layout, "fo:page-width"), want.paper_width, 20) << layout;
  EXPECT_NEAR(PageLength(layout, "fo:page-height"), want.paper_height, 20) << layout;
}

TEST_F(LibreOffice, OpensEveryGoldenDocument) {
  const std::map<std::string, std::string> converted = ConvertAll();
  for (const GoldenDocument& golden : GoldenDocuments()) {
    // The messages in CheckDocument don't name the document; the trace adds the name to each of
    // them.
    SCOPED_TRACE(golden.name);
    const auto it = converted.find(golden.name);
    if (it == converted.end()) {
      ADD_FAILURE() << "LibreOffice did not convert " << golden.name << ".rtf";
      continue;
    }
    CheckDocument(golden, it->second);
  }
}

}  // namespace
}  // namespace kxrtf_test
