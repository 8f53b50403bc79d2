#include "apps/chart/csv_read.h"

#include <csv.h>

namespace chart {
namespace {

constexpr std::size_t kChunk = 1 << 16;

// libcsv's callbacks write into this, keeping count of the lines.
struct Reader {
  ChartTable& table;
  std::vector<std::string> fields;
  int row_line = 1;       // the line where the row being read starts
  int breaks_in_row = 0;  // line feeds inside the quoted fields of that row
  bool header_done = false;

  void Field(const char* s, std::size_t n) {
    std::string f(s ? s : "", s ? n : 0);
    for (char c : f) breaks_in_row += c == '\n';
    fields.push_back(std::move(f));
  }

  // c is the character that ended the row ('\r', '\n', or -1 at the end of the text).
  void RowEnd(int c) {
    if (!fields.empty()) {
      if (!header_done) {
        table.header = std::move(fields);
        header_done = true;
      } else {
        table.rows.push_back({row_line, std::move(fields)});
      }
      fields.clear();
    }
    row_line += breaks_in_row + (c == '\n' ? 1 : 0);
    breaks_in_row = 0;
  }
};

void OnField(void* s, std::size_t n, void* data) {
  static_cast<Reader*>(data)->Field(static_cast<const char*>(s), n);
}
void OnRow(int c, void* data) { static_cast<Reader*>(data)->RowEnd(c); }

}  // namespace

bool ReadChartCsv(std::string_view text, ChartTable& table, std::string& error,
                  const ReadProgress& progress) {
  table = {};
  csv_parser parser;
  // Strict: a stray quote is an error. Every line end is reported, so lines can be counted.
  if (csv_init(&parser, CSV_STRICT | CSV_REPALL_NL | CSV_STRICT_FINI) != 0) {
    error = "CSV 读取器无法启动";
    return false;
  }
  Reader reader{table, {}, 1, 0, false};
  bool ok = true;
  for (std::size_t at = 0; at < text.size() && ok; at += kChunk) {
    const std::size_t n = std::min(kChunk, text.size() - at);
    ok = csv_parse(&parser, text.data() + at, n, OnField, OnRow, &reader) == n;
    if (progress) progress(at + n, text.size());
  }
  ok = ok && csv_fini(&parser, OnField, OnRow, &reader) == 0;
  if (!ok)
    error = "第 " + std::to_string(reader.row_line) + " 行附近不是有效的 CSV：" +
            csv_strerror(csv_error(&parser));
  csv_free(&parser);
  if (ok && table.header.empty()) {
    error = "文件中没有标题行";
    ok = false;
  }
  return ok;
}

}  // namespace chart
