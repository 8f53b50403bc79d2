// Writing an XLSX workbook (libxlsxwriter underneath): the programs' one XLSX writer, used by
// the chart's export (chart_export.h) and the operation log's (log_export.h). Sheets are
// written a row at a time and go to disk as they are written; every text is a string cell,
// never a formula, whatever it begins with.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace chart {

// A column of a sheet: its header, its width in characters (0: the default) and whether its
// cells are formatted as text ("@"), so a code typed there later stays a code.
struct XlsxColumn {
  std::string_view header;
  double width = 0;
  bool text_format = false;
};

// One workbook being written to a file of the library's; nothing is complete before Close.
// The first error is kept and every later call does nothing. Not thread-safe.
class XlsxBook {
 public:
  // Starts the workbook at path (a file of the caller's choosing; see WriteXlsxFile).
  explicit XlsxBook(const std::string& path);
  ~XlsxBook();
  XlsxBook(const XlsxBook&) = delete;
  XlsxBook& operator=(const XlsxBook&) = delete;

  // Begins a sheet named name (as its tab shows it): its columns set up, the header row in
  // bold and frozen below it. Later cells go to this sheet; row 0 is the header row.
  void BeginSheet(std::string_view name, std::span<const XlsxColumn> columns);

  // A string cell of the current sheet; "" writes nothing (an empty cell reads back as "").
  // The text is stored as XlsxCellText gives it, so a reader gets back what was written.
  // False (error() says why) when the library refuses it, such as a text over the 32 767
  // characters a cell may hold.
  bool Text(int row, int column, std::string_view text);
  // A number cell of the current sheet. False when the library refuses it.
  bool Number(int row, int column, double value);

  // The first error, "" while there is none.
  const std::string& error() const { return error_; }

  // Finishes the file; answers the first error of the workbook, "" when there was none.
  std::string Close();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string error_;
};

// The text as an XLSX cell stores it: a byte that is not well-formed UTF-8 and U+FFFE, U+FFFF
// (which XML cannot hold) become U+FFFD; a control character but tab and line feed is
// written as the format's escape _xHHHH_ (a CR too, which XML would read as a line feed),
// and an underscore that begins what looks like such an escape as _x005F_. Never fails.
std::string XlsxCellText(std::string_view text);

// Builds a workbook with build in a private temporary folder (removed after), then writes it
// to path as platform::WriteFileReplacing does: through a symbolic link, a folder, FIFO or
// device refused, the old file kept on a failure. build answers "" or its error, which
// leaves path untouched. Answers "" or the error (build's, the library's, the system's).
std::string WriteXlsxFile(const std::string& path,
                          const std::function<std::string(XlsxBook& book)>& build);

}  // namespace chart
