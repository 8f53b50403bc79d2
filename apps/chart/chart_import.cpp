#include "apps/chart/chart_import.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "apps/chart/csv_read.h"
#include "apps/chart/import_write.h"
#include "apps/chart/row_values.h"
#include "apps/chart/store_settings.h"
#include "apps/chart/store_snapshot.h"
#include "apps/chart/text_decode.h"
#include "apps/chart/xlsx_read.h"
#include "control/account/schema.h"
#include "control/account/store_query.h"
#include "host/Database.h"
#include "host/operation_log.h"
#include "platform/files.h"

namespace chart {
namespace {

void Tell(const ImportOptions& o, std::string_view stage, std::size_t done, std::size_t total) {
  if (o.progress) o.progress(stage, total ? static_cast<int>(done * 100 / total) : 100);
}

std::string SizeProblem(std::uint64_t size) {
  if (size <= kMaxImportBytes) return {};
  return "文件有 " + std::to_string(size) + " 字节（" + std::to_string(size >> 20) +
         " MB），超过了导入文件的上限 " + std::to_string(kMaxImportBytes >> 20) +
         " MB：会计科目表不会有这么大";
}

// The fields of one row as UTF-8, decoded into a buffer of its own.
class RowDecoder {
 public:
  explicit RowDecoder(TextEncoding encoding) : decoder_(encoding) {}

  // Decodes the row; answers the index of the first field that does not decode among those
  // for which wanted(index) is true, or -1 when there is none.
  template <typename Wanted>
  int Decode(const CsvRow& row, const Wanted& wanted) {
    text_.clear();
    ends_.clear();
    int bad = -1;
    for (std::size_t i = 0; i < row.fields.size(); ++i) {
      if (!decoder_.Decode(row.fields[i], text_) && bad < 0 && wanted(i)) bad = static_cast<int>(i);
      ends_.push_back(text_.size());
    }
    views_.clear();
    std::size_t from = 0;
    for (const std::size_t end : ends_) {
      views_.emplace_back(text_.data() + from, end - from);
      from = end;
    }
    return bad;
  }

  // The fields of the row decoded last.
  const std::vector<std::string_view>& Fields() const { return views_; }

 private:
  FieldDecoder decoder_;
  std::string text_;
  std::vector<std::size_t> ends_;
  std::vector<std::string_view> views_;
};

// The header row decoded: UTF-8 when every field is valid UTF-8 (or the reader made it
// so), else GB18030. Answers "" or the message for a header no encoding explains.
std::string ReadHeader(const CsvRow& row, bool converted, std::vector<std::string>& header,
                       TextEncoding& encoding) {
  encoding = TextEncoding::kUtf8;
  for (const std::string_view f : row.fields)
    if (!converted && !IsValidUtf8(f)) encoding = TextEncoding::kGb18030;
  FieldDecoder decoder(encoding);
  header.clear();
  for (const std::string_view f : row.fields)
    if (!decoder.Decode(f, header.emplace_back()))
      return "文件的标题行有无效的字符编码（不是 UTF-8、GB18030、UTF-16 或 UTF-32）：" +
             ShownValue(header.back());
  return {};
}

// What one import reads: the rows after the header, decoded, into the planner.
struct RowFeed {
  CsvReader& reader;
  const std::vector<std::string>& header;
  TextEncoding encoding;

  // Feeds every row; answers "" or the reader's error.
  std::string Into(ImportPlanner& planner) {
    const ColumnPositions pos = PositionsOf(header);
    std::vector<int> column_of(header.size(), -1);
    for (std::size_t c = 0; c < pos.size(); ++c)
      if (pos[c] >= 0) column_of[static_cast<std::size_t>(pos[c])] = static_cast<int>(c);
    const auto read = [&](std::size_t i) { return i < column_of.size() && column_of[i] >= 0; };
    RowDecoder decoder(encoding);
    CsvRow row;
    while (reader.Next(row)) {
      const int bad = decoder.Decode(row, read);
      if (bad < 0) {
        planner.Row({row.line, decoder.Fields()});
        continue;
      }
      const std::string_view column = ChartColumns()[column_of[bad]].header;
      planner.Rejected(MakeRejection(row.line, column, decoder.Fields()[bad], kMsgEncoding));
    }
    return reader.error();
  }
};

// A store that keeps no rule gets the first write's upgrade with the rows (result.upgraded).
std::string WritePlan(const std::shared_ptr<host::Database>& db, const ImportPlan& plan,
                      const StoreCodeRule& rule, const ImportOptions& o, ImportResult& result) {
  if (!rule.stored || !QVN_J_RWT::StoreShapeIsCurrent(*db))
    if (std::string e = QVN_J_RWT::MakeStoreCurrent(*db, &result.upgraded); !e.empty()) return e;
  return WritePlanStatements(
      db, plan, [&](std::size_t done, std::size_t total) { Tell(o, "正在写入", done, total); });
}

// Hands the rows of a file, in the columns of its header, to the planner; answers "" or the
// reader's error.
using RowsFeed = std::function<std::string(ImportPlanner&)>;

// Checks the rows against the store as they are read and, when every row is taken and this
// is no dry run, writes them, all in one transaction: what is checked is what is written
// on, as no other writer can change the store in between. Fills result; answers "" or the
// error text (the transaction then rolled back).
std::string CheckAndWrite(const std::shared_ptr<host::Database>& db,
                          const std::vector<std::string>& header, const RowsFeed& feed,
                          const StoreCodeRule& rule, const ImportOptions& o, ImportResult& result) {
  // Every row the import writes is logged as this import's, with its file.
  db->NextOperation("导入", o.file);
  if (!db->BeginTrans()) return db->LastError().Description();
  ImportPlan plan;
  try {
    const StoreSnapshot store = LoadSnapshot(*db);
    ImportPlanner planner(header, store, rule.rule, o.update);
    if (std::string e = feed(planner); !e.empty()) {
      db->RollbackTrans();
      return e;
    }
    plan = planner.Finish();
  } catch (const QVN_J_RWT::StoreError& e) {
    db->RollbackTrans();
    return e.what();
  }
  result.rows = plan.rows;
  result.rejected = std::move(plan.rejections);
  result.added = plan.inserts.size();
  result.updated = plan.updates.size();
  if (!result.rejected.empty() || o.dry_run) {
    db->RollbackTrans();
    return {};
  }
  std::string e = WritePlan(db, plan, rule, o, result);
  if (e.empty() && !db->CommitTrans()) e = db->LastError().Description();
  if (!e.empty()) {
    db->RollbackTrans();
    result.upgraded = false;
    return "无法写入账套 " + db->DisplayName() + "：" + e;
  }
  result.written = true;
  return {};
}

// Checks the rows feed hands over and writes them (CheckAndWrite), once the store's rule is
// read and the store is found writable. Fills result.
void ImportRows(const std::shared_ptr<host::Database>& db, const std::vector<std::string>& header,
                const RowsFeed& feed, const ImportOptions& options, ImportResult& result) {
  // Read before the transaction: on a server store a failed lookup (a store without the
  // settings table) would end the transaction it ran in.
  const StoreCodeRule rule = ReadStoreCodeRule(*db);
  if (result.error = rule.error; !result.error.empty()) return;
  if (!options.dry_run && db->IsReadOnly()) {
    result.error = ReadOnlyRefusal(*db);
    return;
  }
  result.error = CheckAndWrite(db, header, feed, rule, options, result);
}

// The progress of reading: "正在读取文件" for the header, then "正在检查" as the rows are
// read and checked, told only when the percentage changes.
ReadProgress ReadingProgress(const ImportOptions& options) {
  return [&options, shown = -1](std::size_t done, std::size_t total) mutable {
    const int percent = total ? static_cast<int>(done * 100 / total) : 100;
    if (percent != shown) Tell(options, shown < 0 ? "正在读取文件" : "正在检查", done, total);
    shown = percent;
  };
}

// Checks the size, starts the reader and reads and checks the header. Answers "" or the
// error.
std::string ReadFileHead(CsvReader& reader, std::uint64_t size, std::vector<std::string>& header,
                         TextEncoding& encoding) {
  if (std::string e = SizeProblem(size); !e.empty()) return e;
  CsvRow first;
  if (!reader.Start() || !reader.Next(first))
    return reader.error().empty() ? "文件中没有标题行" : reader.error();
  if (std::string e = ReadHeader(first, reader.Converted(), header, encoding); !e.empty()) return e;
  return HeaderProblem(header);
}

// The import of a file of size bytes read from source.
ImportResult ImportFrom(const std::shared_ptr<host::Database>& db, ByteSource source,
                        std::uint64_t size, const ImportOptions& options) {
  ImportResult result;
  CsvReader reader(std::move(source), size, ReadingProgress(options));
  std::vector<std::string> header;
  TextEncoding encoding = TextEncoding::kUtf8;
  if (result.error = ReadFileHead(reader, size, header, encoding); !result.error.empty())
    return result;
  ImportRows(
      db, header,
      [&](ImportPlanner& planner) {
        return RowFeed{reader, header, encoding}.Into(planner);
      },
      options, result);
  return result;
}

// The import of the workbook in the file open at fd, of size bytes: its rows are numbered
// through the workbook for the planner, and the rejections then told by sheet and line.
ImportResult ImportXlsxFrom(const std::shared_ptr<host::Database>& db, int fd, std::uint64_t size,
                            const ImportOptions& options) {
  ImportResult result;
  if (result.error = SizeProblem(size); !result.error.empty()) return result;
  Tell(options, "正在读取文件", 0, 1);
  const auto reader = XlsxChartReader::OpenFd(fd, result.error);
  if (!reader) return result;
  const ReadProgress progress = ReadingProgress(options);
  ImportRows(
      db, XlsxChartReader::PlannerHeader(),
      [&](ImportPlanner& planner) { return reader->Feed(planner, progress); }, options, result);
  reader->Locate(result.rejected);
  return result;
}

// True when path ends in ext (lower case), in any case.
bool HasExtension(std::string_view path, std::string_view ext) {
  if (path.size() < ext.size()) return false;
  std::string end(path.substr(path.size() - ext.size()));
  for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return end == ext;
}

// A source over bytes in memory.
ByteSource TextSource(std::string_view bytes) {
  return [bytes, at = std::size_t{0}](char* buf, std::size_t n) mutable {
    n = std::min(n, bytes.size() - at);
    std::memcpy(buf, bytes.data() + at, n);
    at += n;
    return n;
  };
}

// An open file, closed on every way out.
class OpenFile {
 public:
  explicit OpenFile(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ~OpenFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::string ReadOnlyRefusal(host::Database& db) {
  return "账套 " + db.DisplayName() + " 是只读的，无法导入";
}

int ImportResult::ExitStatus() const {
  if (!error.empty()) return 1;
  return rejected.empty() ? 0 : 2;
}

ImportResult ImportChartText(const std::shared_ptr<host::Database>& db, std::string_view bytes,
                             const ImportOptions& options) {
  return ImportFrom(db, TextSource(bytes), bytes.size(), options);
}

ImportPlan PlanChartText(std::string_view bytes, const StoreSnapshot& store, std::string_view rule,
                         bool update, std::string& error) {
  CsvReader reader(TextSource(bytes), bytes.size());
  std::vector<std::string> header;
  TextEncoding encoding = TextEncoding::kUtf8;
  if (error = ReadFileHead(reader, bytes.size(), header, encoding); !error.empty()) return {};
  ImportPlanner planner(header, store, rule, update);
  if (error = RowFeed{reader, header, encoding}.Into(planner); !error.empty()) return {};
  return planner.Finish();
}

ImportResult ImportChartFile(const std::shared_ptr<host::Database>& db, const std::string& path,
                             const ImportOptions& options) {
  ImportResult r;
  const OpenFile file(path);
  struct stat st {};
  if (file.fd() < 0 || ::fstat(file.fd(), &st) != 0) {
    r.error = "无法读取文件 " + path + "：" + std::strerror(errno);
    return r;
  }
  if (!S_ISREG(st.st_mode)) {
    r.error = "无法读取文件 " + path + "：不是普通文件";
    return r;
  }
  const auto source = [&](char* buf, std::size_t n) -> std::size_t {
    for (;;) {
      const ssize_t got = ::read(file.fd(), buf, n);
      if (got >= 0) return static_cast<std::size_t>(got);
      if (errno != EINTR) throw platform::FileError(path + "：" + std::strerror(errno));
    }
  };
  ImportOptions named = options;
  named.file = path;
  if (HasExtension(path, ".xlsx"))
    return ImportXlsxFrom(db, file.fd(), static_cast<std::uint64_t>(st.st_size), named);
  if (HasExtension(path, ".xls")) {
    r.error =
        "无法读取 Excel 97-2003 工作簿（.xls）：请在电子表格程序中另存为 .xlsx 或 CSV 后再导入";
    return r;
  }
  return ImportFrom(db, source, static_cast<std::uint64_t>(st.st_size), named);
}

}  // namespace chart
