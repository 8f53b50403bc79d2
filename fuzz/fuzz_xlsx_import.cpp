// A chart workbook's reading and checking on arbitrary input, against the small store of
// fuzz_chart_store.h. The first byte chooses what the rest is: even, the bytes of an XLSX
// file as they are (the seeds are the export's own); odd, the XML of one sheet's rows and
// then shared strings, each after a NUL, put into a well-formed workbook (so that the
// mutations reach the XML rather than the zip's checksums). Reading never fails other than
// with a message; every row read is taken or rejected once (CheckCounts); a rejection names a
// sheet of the workbook, a row of a sheet and a reason, and shows its value cleanly; every
// account taken is sound (CheckTaken).
#include <cstdint>
#include <string>
#include <vector>

#include "apps/chart/xlsx_read.h"
#include "chart/xlsx_fixture.h"
#include "fuzz_chart_store.h"

namespace {

// The workbook of the input after the first byte: a sheet's rows, then shared strings, each
// after a NUL; cell style 1 shows numbers as dates.
std::string Workbook(std::string_view rest) {
  std::vector<std::string> parts;
  for (std::size_t from = 0;;) {
    const std::size_t nul = rest.find('\0', from);
    parts.emplace_back(rest.substr(from, nul - from));
    if (nul == std::string_view::npos) break;
    from = nul + 1;
  }
  const std::vector<std::string> shared(parts.begin() + 1, parts.end());
  return chart_test::MakeZip(chart_test::WorkbookEntries({{"资产类", parts[0]}}, shared, {0, 14}));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string bytes =
      (data[0] & 1) ? Workbook(input.substr(1)) : std::string(input.substr(1));
  std::string error;
  const chart::ImportPlan plan =
      chart::PlanChartXlsx(bytes, fuzz::SmallStore(), fuzz::kRule, false, error);
  if (!error.empty()) {
    fuzz::Check(plan.rows == 0 && plan.inserts.empty(), "a refused workbook takes nothing");
    return 0;
  }
  fuzz::CheckCounts(plan);
  for (const auto& r : plan.rejections) {
    fuzz::Check(r.line >= 2 && r.line <= 1048576 && !r.reason.empty(),
                "a rejection names a data row of its sheet and a reason");
    fuzz::Check(!(data[0] & 1) || r.sheet == "资产类", "a rejection names its sheet");
    fuzz::Check(fuzz::IsCleanText(r.value) && r.value.find_first_of("\t\r\n") == std::string::npos,
                "a rejection shows its value cleanly");
  }
  fuzz::CheckTaken(plan, fuzz::SmallStore());
  return 0;
}
