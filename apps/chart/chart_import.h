// Importing a chart file (CSV in the export's layout, chart_layout.h) into a store: as a
// whole new chart into an empty store, or merged into a stored one. Every row is checked
// before anything is written (import_plan.h); checking and writing run in one transaction,
// so everything is written, or nothing at all.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "apps/chart/import_plan.h"

namespace host {
class Database;
}

namespace chart {

struct ImportOptions {
  bool update = false;   // a stored code takes the file's values (else it is rejected)
  bool dry_run = false;  // check and report, write nothing
  // Told what is being done ("正在读取文件", "正在检查", "正在写入") and how far, 0..100.
  std::function<void(std::string_view stage, int percent)> progress;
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
// mark, or code page 936). The store's code rule (store_settings.h) checks the codes; a
// store without a stored rule gets the first write's upgrade in the same transaction.
ImportResult ImportChartText(const std::shared_ptr<host::Database>& db, std::string_view bytes,
                             const ImportOptions& options);

// ImportChartText on the file at path; a file that cannot be read is an error.
ImportResult ImportChartFile(const std::shared_ptr<host::Database>& db, const std::string& path,
                             const ImportOptions& options);

}  // namespace chart
