#include "apps/chart/csv_read.h"

#include <csv.h>

namespace chart {
namespace {

constexpr std::size_t kChunk = 1 << 16;

// Line breaks in a text: LF, CR LF and a lone CR each count once.
int LineBreaks(std::string_view s) {
  int n = 0;
  for (std::size_t i = 0; i < s.size(); ++i)
    n += s[i] == '\n' || (s[i] == '\r' && (i + 1 == s.size() || s[i + 1] != '\n'));
  return n;
}

// libcsv's callbacks write into this, keeping count of the lines.
struct Reader {
  ChartTable& table;
  std::vector<std::string> fields;
  int row_line = 1;       // the line where the row being read starts
  int breaks_in_row = 0;  // line breaks inside the quoted fields of that row
  bool after_cr = false;  // the last row ended with a CR: an LF right after it is its pair
  bool header_done = false;

  void Field(const char* s, std::size_t n) {
    std::string f(s ? s : "", s ? n : 0);
    breaks_in_row += LineBreaks(f);
    fields.push_back(std::move(f));
    after_cr = false;
  }

  // c is the character that ended the row ('\r', '\n', or -1 at the end of the text); a
  // row without fields is an empty line, or the LF of a CR LF.
  void RowEnd(int c) {
    const bool pair_of_cr = c == '\n' && after_cr && fields.empty();
    if (!fields.empty()) {
      if (!header_done) {
        table.header = std::move(fields);
        header_done = true;
      } else {
        table.rows.push_back({row_line, std::move(fields)});
      }
      fields.clear();
    }
    row_line += breaks_in_row + ((c == '\n' || c == '\r') && !pair_of_cr ? 1 : 0);
    breaks_in_row = 0;
    after_cr = c == '\r';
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
  Reader reader{table, {}, 1, 0, false, false};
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
