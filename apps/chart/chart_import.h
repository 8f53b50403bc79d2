// Importing a chart file (CSV or XLSX in the export's layout, chart_layout.h) into a store: as a
// whole new chart into an empty store, or merged into a stored one. Every row is checked
// before anything is written (import_plan.h); checking and writing run in one transaction,
// so everything is written, or nothing at all. The file is read a chunk at a time: its size
// and header are checked before its rows are read, and each row is checked as it is read,
// so memory grows with the accounts the file holds, not with the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "apps/chart/import_plan.h"
#include "apps/chart/store_snapshot.h"

namespace host {
class Database;
}

namespace chart {

// The largest file an import reads (256 MB): far more than any chart holds.
inline constexpr std::uint64_t kMaxImportBytes = 256ull << 20;

struct ImportOptions {
  bool update = false;   // a stored code takes the file's values (else it is rejected)
  bool dry_run = false;  // check and report, write nothing
  // Told what is being done ("正在读取文件", "正在检查", "正在写入") and how far, 0..100.
  std::function<void(std::string_view stage, int percent)> progress;
  // The file's name, as the operation log names the import ("" for text from elsewhere;
  // ImportChartFile sets it).
  std::string file = {};
};

struct ImportResult {
  std::string error;  // a failure other than rejected rows ("" when none)
  std::vector<Rejection> rejected;
  std::size_t rows = 0;   // data rows in the file
  std::size_t added = 0;  // accounts written (or, for a dry run, that would be)
  std::size_t updated = 0;
  bool written = false;  // the store was changed
  // With written: the store kept no code rule and got the first write's upgrade with the rows
  // (QVN_J_RWT::MakeStoreCurrent; the note to show is UpgradeNote()).
  bool upgraded = false;

  // 0 when every row was taken, 2 when rows were rejected (nothing written), 1 on error.
  int ExitStatus() const;
};

// Imports the text of a chart file (bytes as read: UTF-8 with or without a byte-order
// mark, or GB18030, text_decode.h). The store's code rule (store_settings.h) checks the
// codes; a store without a stored rule, or without an operation log, gets
// the first write's upgrade in the same transaction. An error
// (ImportResult::error) for: a text over kMaxImportBytes (naming its size), one in UTF-16
// or UTF-32 or with two byte-order marks, a header no encoding explains or without a
// needed column, text that is not CSV, a read-only store (unless a dry run), a failed
// write (naming the store). A row with a field its encoding does not explain is rejected
// ("无效的字符编码").
ImportResult ImportChartText(const std::shared_ptr<host::Database>& db, std::string_view bytes,
                             const ImportOptions& options);

// Why a store that cannot be written (host::Database::IsReadOnly) takes no import:
// "账套 NAME 是只读的，无法导入".
std::string ReadOnlyRefusal(host::Database& db);

// What ImportChartText reads and checks, against a store's snapshot and rule, without a
// store: the plan, or an empty plan with error set for a text that cannot be read.
ImportPlan PlanChartText(std::string_view bytes, const StoreSnapshot& store, std::string_view rule,
                         bool update, std::string& error);

// ImportChartText on the file at path, read a chunk at a time; a file that cannot be read
// or is no regular file is an error, and one over kMaxImportBytes is refused before it is
// read. A path ending in ".xlsx" (any case) is read as a workbook (xlsx_read.h), with the
// same checks and the one write; its rejections name their sheet. One ending in ".xls" (the
// old binary workbook) is refused with what to do instead.
ImportResult ImportChartFile(const std::shared_ptr<host::Database>& db, const std::string& path,
                             const ImportOptions& options);

}  // namespace chart
