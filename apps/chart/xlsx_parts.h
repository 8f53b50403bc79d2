// The parts of an XLSX workbook read before its sheets: the sheet list in the workbook's
// order (xl/workbook.xml and its relationships), the shared strings and which cell styles
// are dates. Internal to the XLSX import (xlsx_read.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "apps/chart/xlsx_zip.h"

namespace chart {

inline constexpr std::string_view kWorkbookPart = "xl/workbook.xml";

// The most the parts an import reads (the sheets, the shared strings, the styles) may
// inflate to together: each is also held to the limits of xlsx_zip.h.
inline constexpr std::uint64_t kMaxWorkbookBytes = 1ull << 30;

struct SheetPart {
  std::string name;  // as the tab shows it
  std::string part;  // the entry in the archive
};

struct WorkbookParts {
  std::vector<SheetPart> sheets;  // worksheets only (chart sheets left out), in tab order
  std::string shared_strings;     // the entry, "" when the workbook has none
  std::string styles;
};

// Reads the sheet list. Answers "" or the error: no workbook, no worksheet, a sheet whose
// part is missing or is another sheet's too, parts that would inflate beyond
// kMaxWorkbookBytes together, a damaged part.
std::string ReadWorkbookParts(const ZipArchive& zip, WorkbookParts& parts);

// The shared strings of a workbook, held in one buffer.
class SharedStrings {
 public:
  std::size_t size() const { return ends_.size(); }
  // REQUIRES: i < size().
  std::string_view At(std::size_t i) const;
  void Add(std::string_view s);

 private:
  std::string text_;
  std::vector<std::size_t> ends_;
};

// Reads the shared strings of part into strings (rich text runs joined, phonetic runs left
// out, escapes decoded). Answers "" or the error.
std::string ReadSharedStrings(const ZipArchive& zip, const std::string& part,
                              SharedStrings& strings);

// Reads which cell styles (xl/styles.xml's cellXfs, by index) show a number as a date or
// time. Answers "" or the error.
std::string ReadDateStyles(const ZipArchive& zip, const std::string& part,
                           std::vector<bool>& is_date);

// True when a number format (its id, and its code for a custom one) shows a date or time.
bool IsDateFormat(int id, std::string_view code);

// Decodes the format's _xHHHH_ escapes of characters XML cannot hold (_x000D_ is CR,
// _x005F_ an underscore) in place.
void DecodeEscapes(std::string& text);

}  // namespace chart
