// A chart file's reading and checking on arbitrary bytes, against a small store (a few
// accounts and reference names, made in memory without a database) under the rule 4222: reading
// never fails other than with a message; every row read is either taken or rejected once, a
// rejection names a line of the file and shows its value as valid UTF-8 without control
// characters; every account taken fits the rule at its 级次, is new, has its parent stored or
// taken before it, and its texts are valid UTF-8 without U+FFFD or control characters.
#include <cstdint>
#include <string>

#include "apps/chart/chart_import.h"
#include "fuzz_chart_store.h"

using fuzz::Check;
using fuzz::CheckTaken;
using fuzz::IsCleanText;
using fuzz::SmallStore;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const chart::StoreSnapshot& store = SmallStore();
  std::string error;
  const chart::ImportPlan plan = chart::PlanChartText(text, store, fuzz::kRule, false, error);
  if (!error.empty()) {
    Check(plan.rows == 0 && plan.inserts.empty(), "a refused file takes nothing");
    return 0;
  }
  fuzz::CheckCounts(plan);
  int last_line = 1;  // LF, CR LF and a lone CR each end a line
  for (std::size_t i = 0; i < text.size(); ++i)
    last_line +=
        text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'));
  for (const auto& r : plan.rejections)
    Check(r.line >= 2 && r.line <= last_line && !r.reason.empty(),
          "a rejection names a data line and a reason");
  for (const auto& r : plan.rejections)
    Check(IsCleanText(r.value) && r.value.find_first_of("\t\r\n") == std::string::npos,
          "a rejection shows its value cleanly");
  CheckTaken(plan, store);
  return 0;
}
