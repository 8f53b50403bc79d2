/*
 * Turns the first sheet of a workbook's bytes into rows of cell texts and types. ReadFirstSheet
 * loads the shared strings before it parses the sheet, because CellHandler looks them up during
 * the parse. The handler holds a cell's column, type and text from its start tag until its end tag
 * stores them in the newest row.
 */
#include "xlsx_cells.h"

#include "apps/chart/xlsx_parts.h"
#include "apps/chart/xlsx_xml.h"
#include "apps/chart/xlsx_zip.h"

namespace qt_test {
namespace {

// The column (0-based) of a reference "B12".
std::size_t ColumnOf(std::string_view ref) {
  // Letters count in base 26 with A as 1, and the last step makes the result 0-based: "AB12" gives
  // 1, then 1 * 26 + 2 = 28, so column 27.
  std::size_t c = 0;
  for (char ch : ref) {
    if (ch < 'A' || ch > 'Z') break;
    c = c * 26 + static_cast<std::size_t>(ch - 'A' + 1);
  }
  return c - 1;
}

class CellHandler : public chart::XmlHandler {
 public:
  CellHandler(XlsxSheet& sheet, const chart::SharedStrings& strings)
      : sheet_(sheet), strings_(strings) {}

  void Start(std::string_view name, const char** attrs) override {
    if (name == "row") {
      sheet_.rows.emplace_back();
      sheet_.types.emplace_back();
    } else if (name == "c") {
      const char* ref = chart::Attr(attrs, "r");
      const char* type = chart::Attr(attrs, "t");
      column_ = ref ? ColumnOf(ref) : sheet_.rows.back().size();
      type_ = type ? type : "n";
      // Cleared once per cell and not per "t", so the several text runs of one inline string join
      // up.
      text_.clear();
    } else if (name == "v" || name == "t") {
      collecting_ = true;
    }
  }
  void End(std::string_view name) override {
    if (name == "v" || name == "t") collecting_ = false;
    if (name != "c") return;
    if (type_ == "s")
      text_ = std::string(strings_.At(std::stoul(text_)));
    else
      chart::DecodeEscapes(text_);
    auto& row = sheet_.rows.back();
    auto& types = sheet_.types.back();
    // A row may skip cells: C3 after A3 grows it from 1 to 3 and leaves "" at column 1. Both
    // vectors grow together to keep their indexes matched.
    if (row.size() <= column_) row.resize(column_ + 1), types.resize(column_ + 1);
    row[column_] = text_;
    types[column_] = type_;
  }
  void Text(std::string_view s) override {
    if (collecting_) text_ += s;
  }

 private:
  XlsxSheet& sheet_;
  const chart::SharedStrings& strings_;
  std::size_t column_ = 0;
  std::string type_, text_;
  bool collecting_ = false;
};

}  // namespace

XlsxSheet ReadFirstSheet(std::string_view bytes) {
  XlsxSheet sheet;
  const auto zip = chart::ZipArchive::OpenBytes(bytes, sheet.error);
  if (!zip) return sheet;
  chart::WorkbookParts parts;
  chart::SharedStrings strings;
  if (sheet.error = chart::ReadWorkbookParts(*zip, parts); !sheet.error.empty()) return sheet;
  if (!parts.shared_strings.empty())
    if (sheet.error = chart::ReadSharedStrings(*zip, parts.shared_strings, strings);
        !sheet.error.empty())
      return sheet;
  sheet.name = parts.sheets.front().name;
  CellHandler handler(sheet, strings);
  sheet.error = chart::ParseXmlPart(*zip, parts.sheets.front().part, handler);
  return sheet;
}

}  // namespace qt_test
