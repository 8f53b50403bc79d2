#include "apps/chart/csv_read.h"

#include <csv.h>

#include <array>

#include "apps/chart/text_decode.h"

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

// The delimiter of a file from its first line: of comma, tab and semicolon the one that
// occurs most often outside quotes; a comma when none does.
char DelimiterOf(std::string_view bytes) {
  constexpr std::array<char, 3> kCandidates = {',', '\t', ';'};
  std::array<int, 3> count{};
  bool quoted = false;
  for (const char c : bytes) {
    if (c == '"') quoted = !quoted;
    if (!quoted && (c == '\n' || c == '\r')) break;
    for (std::size_t k = 0; k < kCandidates.size(); ++k) count[k] += !quoted && c == kCandidates[k];
  }
  std::size_t best = 0;
  for (std::size_t k = 1; k < kCandidates.size(); ++k)
    if (count[k] > count[best]) best = k;
  return kCandidates[best];
}

int IsBlank(unsigned char c) { return c == ' ' || c == '\t'; }
int IsSpaceOnly(unsigned char c) { return c == ' '; }

// A row read and not yet handed out: its fields end to end, with where each ends.
struct Pending {
  int line = 0;
  std::string bytes;
  std::vector<std::size_t> ends;
};

}  // namespace

struct CsvReader::State {
  ByteSource source;
  std::size_t total = 0;
  ReadProgress progress;
  csv_parser parser{};
  bool parser_ready = false;
  std::string chunk;                 // the next bytes to parse
  std::unique_ptr<WideToUtf8> wide;  // for a UTF-16 or UTF-32 file
  std::string raw;                   // its bytes before they are converted
  bool at_end = false;               // the source has given its last byte
  bool finished = false;             // and the parser has been told so
  std::size_t read = 0;              // bytes taken from the source
  std::string error;

  std::vector<Pending> rows{1};  // rows[0 .. ready) complete, rows[ready] being read
  std::size_t ready = 0;
  std::size_t next = 0;   // the next complete row to hand out
  int row_line = 1;       // the line where the row being read starts
  int breaks_in_row = 0;  // line breaks inside the quoted fields of that row
  bool after_cr = false;  // the last row ended with a CR: an LF right after it is its pair

  ~State() {
    if (parser_ready) csv_free(&parser);
  }

  // Reads the source's next bytes into to (as much of kChunk as it gives); false at the end.
  bool ReadRaw(std::string& to) {
    to.resize(kChunk);
    std::size_t n = 0;
    while (n < kChunk) {
      const std::size_t got = source(to.data() + n, kChunk - n);
      if (got == 0) break;
      n += got;
    }
    to.resize(n);
    read += n;
    at_end = n == 0;
    return n > 0;
  }

  // Reads the next chunk to parse, converted to UTF-8 for a wide file; false at the end.
  bool ReadChunk() {
    if (!wide) return ReadRaw(chunk);
    ReadRaw(raw);
    chunk.clear();
    wide->Convert(raw, at_end, chunk);
    return !chunk.empty() || !at_end;
  }

  void Field(const char* s, std::size_t n) {
    Pending& row = rows[ready];
    const std::string_view f(s ? s : "", s ? n : 0);
    breaks_in_row += LineBreaks(f);
    if (row.ends.empty()) row.line = row_line;
    row.bytes.append(f);
    row.ends.push_back(row.bytes.size());
    after_cr = false;
  }

  // c is the character that ended the row ('\r', '\n', or -1 at the end of the text); a
  // row without fields is an empty line, or the LF of a CR LF.
  void RowEnd(int c) {
    const bool pair_of_cr = c == '\n' && after_cr && rows[ready].ends.empty();
    if (!rows[ready].ends.empty()) {
      if (++ready == rows.size()) rows.emplace_back();
      rows[ready].bytes.clear();
      rows[ready].ends.clear();
    }
    row_line += breaks_in_row + ((c == '\n' || c == '\r') && !pair_of_cr ? 1 : 0);
    breaks_in_row = 0;
    after_cr = c == '\r';
  }

  bool Fail() {
    error = "第 " + std::to_string(row_line) + " 行附近不是有效的 CSV：" +
            csv_strerror(csv_error(&parser));
    return false;
  }

  // libcsv's callbacks, data being the state.
  static void OnField(void* s, std::size_t n, void* data) {
    static_cast<State*>(data)->Field(static_cast<const char*>(s), n);
  }
  static void OnRow(int c, void* data) { static_cast<State*>(data)->RowEnd(c); }

  // Parses chunk; false with error set when it is not CSV.
  bool Parse();
  // Parses chunks until a row is complete or the file ends; false on an error.
  bool Fill();
};

bool CsvReader::State::Parse() {
  const bool ok =
      csv_parse(&parser, chunk.data(), chunk.size(), OnField, OnRow, this) == chunk.size();
  if (progress) progress(read, total);
  return ok || Fail();
}

bool CsvReader::State::Fill() {
  // Every complete row has been handed out: the row being read moves to the front.
  std::swap(rows[0], rows[ready]);
  ready = next = 0;
  while (ready == 0 && !at_end) {
    try {
      if (!ReadChunk()) break;
    } catch (const std::exception& e) {
      error = std::string("无法读取文件：") + e.what();
      return false;
    }
    if (!Parse()) return false;
  }
  if (at_end && ready == 0 && !finished) {
    finished = true;
    if (csv_fini(&parser, OnField, OnRow, this) != 0) return Fail();
  }
  return true;
}

CsvReader::CsvReader(ByteSource source, std::size_t total, ReadProgress progress)
    : s_(std::make_unique<State>()) {
  s_->source = std::move(source);
  s_->total = total;
  s_->progress = std::move(progress);
}

CsvReader::~CsvReader() = default;

const std::string& CsvReader::error() const { return s_->error; }

bool CsvReader::Converted() const { return s_->wide != nullptr; }

bool CsvReader::Start() {
  State& s = *s_;
  // Strict: a stray quote is an error. Every line end is reported, so lines can be counted.
  if (csv_init(&s.parser, CSV_STRICT | CSV_REPALL_NL | CSV_STRICT_FINI) != 0) {
    s.error = "CSV 读取器无法启动";
    return false;
  }
  s.parser_ready = true;
  try {
    s.ReadRaw(s.chunk);
    const FileStart start = ExamineFileStart(s.chunk);
    if (s.error = start.problem; !s.error.empty()) return false;
    s.chunk.erase(0, start.bom);
    if (start.wide) {
      s.wide = std::make_unique<WideToUtf8>(start.wide);
      s.raw = std::move(s.chunk);
      s.chunk.clear();
      s.wide->Convert(s.raw, s.at_end, s.chunk);
    }
  } catch (const std::exception& e) {
    s.error = std::string("无法读取文件：") + e.what();
    return false;
  }
  const char delimiter = DelimiterOf(s.chunk);
  csv_set_delim(&s.parser, static_cast<unsigned char>(delimiter));
  // Blanks around an unquoted field are not part of it, but a tab that delimits is.
  csv_set_space_func(&s.parser, delimiter == '\t' ? IsSpaceOnly : IsBlank);
  return s.Parse();
}

bool CsvReader::Next(CsvRow& row) {
  State& s = *s_;
  if (s.next == s.ready && !s.Fill()) return false;
  if (s.next == s.ready) return false;  // the end of the file
  const Pending& p = s.rows[s.next++];
  row.line = p.line;
  row.fields.clear();
  std::size_t from = 0;
  for (const std::size_t end : p.ends) {
    row.fields.emplace_back(p.bytes.data() + from, end - from);
    from = end;
  }
  return true;
}

}  // namespace chart
