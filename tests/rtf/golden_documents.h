// The whole documents kept in tests/rtf/golden/: how each is built through the public
// interface, and what a reader must find in it. The golden test compares what Save writes
// with the kept files byte for byte; the LibreOffice test opens the kept files.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "rtf/kxRTF.h"

namespace kxrtf_test {

// What a reader that opens the document must show.
struct ReaderExpectations {
  std::vector<std::string> texts = {};       // body text, in this order (UTF-8)
  std::vector<std::string> attributes = {};  // formatting attributes of the converted document
  int tables = 0;                            // tables, nested ones included
  int nested_tables = 0;                     // tables inside a table cell
  int images = 0;
  std::string header = {};  // header text ("" = none)
  std::string footer = {};  // footer text ("" = none)
  bool page_number = false;
  bool page_border = false;
  int paper_width = 11906, paper_height = 16838;  // twips
};

struct GoldenDocument {
  std::string name;  // file name in tests/rtf/golden/, without ".rtf"
  std::function<void(kxRTF::cRTFDocument&)> build;
  ReaderExpectations reader;
};

// Every golden document. Pictures are taken from tests/rtf/fixtures/.
const std::vector<GoldenDocument>& GoldenDocuments();

// tests/rtf/golden/ and tests/rtf/fixtures/ of the source tree.
std::string GoldenDir();
std::string FixturePath(const std::string& name);

}  // namespace kxrtf_test
