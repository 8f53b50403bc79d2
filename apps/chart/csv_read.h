// Reading a chart file in CSV form row by row, with libcsv: fields separated by the
// delimiter the header row uses (a comma, else a tab or a semicolon, as spreadsheet
// programs write "CSV" in some locales and "text"), optionally in double quotes, which may
// hold delimiters, doubled quotes and line breaks. The bytes are taken from a source a
// chunk at a time and handed out as rows as they complete, so only the rows of one chunk
// are held at once. Fields are handed out as the file holds them (not decoded: the
// delimiters, quotes and line ends are the same bytes in UTF-8 and GB18030; UTF-16 and
// UTF-32 files are converted to UTF-8 as they are read).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace chart {

// Fills buf with up to n bytes of the file; answers how many, 0 at the end. Throws
// std::exception with the reason when the file cannot be read.
using ByteSource = std::function<std::size_t(char* buf, std::size_t n)>;

// Told how many bytes of how many have been read.
using ReadProgress = std::function<void(std::size_t done, std::size_t total)>;

// One row: the file line where it starts and its fields.
struct CsvRow {
  int line = 0;
  std::vector<std::string_view> fields;  // valid until the reader's next call
};

class CsvReader {
 public:
  // total is the file's size in bytes, for the progress.
  CsvReader(ByteSource source, std::size_t total, ReadProgress progress = {});
  ~CsvReader();
  CsvReader(const CsvReader&) = delete;
  CsvReader& operator=(const CsvReader&) = delete;

  // Reads the first chunk, checks what it says of the encoding (text_decode.h:
  // ExamineFileStart: a byte-order mark is skipped, a UTF-16 or UTF-32 file is read through
  // WideToUtf8) and finds the delimiter from the first line. Answers false with the
  // message in error() when the file cannot be read.
  bool Start();

  // True when the file is UTF-16 or UTF-32: its fields are then UTF-8, with the byte 0xFF
  // where the file held no character.
  bool Converted() const;

  // The next row that has a field (empty lines are skipped). Answers false at the end of
  // the file, or when the text is not CSV (libcsv's strict mode: a quote inside an unquoted
  // field, an unterminated quoted field) or cannot be read; error() is then the message.
  // REQUIRES: Start() answered true.
  bool Next(CsvRow& row);

  const std::string& error() const;

 private:
  struct State;
  std::unique_ptr<State> s_;
};

}  // namespace chart
