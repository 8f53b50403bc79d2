// Reading a chart file in CSV form (comma-separated, fields optionally in double quotes,
// which may hold commas, doubled quotes and line breaks) with libcsv.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "apps/chart/chart_table.h"

namespace chart {

// Told how many bytes of how many have been read.
using ReadProgress = std::function<void(std::size_t done, std::size_t total)>;

// Parses UTF-8 text: the first non-empty row is the header, every later row is a data
// row with the line where it starts (a quoted line break moves later rows down). Empty
// lines are skipped. Answers false with a message in error when the text is not CSV
// (libcsv's strict mode: a quote inside an unquoted field, an unterminated quoted field)
// or has no header row.
bool ReadChartCsv(std::string_view text, ChartTable& table, std::string& error,
                  const ReadProgress& progress = {});

}  // namespace chart
