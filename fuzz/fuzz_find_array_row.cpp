// FindArrayRow (module mMode) on arbitrary arrays, texts and columns: it answers the first
// row whose cell, as trimmed text, is the text looked for, and -1 for no array, a column
// outside the array or no match. Cells are built from known words with blanks around
// them (so the expected answer is known without trimming) or from raw bytes.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <vector>

#include "control/editform/mMode.h"
#include "fuzz_check.h"
#include "platform/ValueArray.h"
#include "platform/text.h"

namespace {

using platform::Value;

constexpr const char* kWords[] = {"", "1001", "100101", "库存现金", "12", "True", "a b"};
constexpr const char* kBlanks[] = {"", " ", "\t", "\r\n", "　"};

struct Cell {
  Value value;
  std::string text;  // what the cell reads as once trimmed
};

Cell MakeCell(FuzzedDataProvider& in) {
  switch (in.ConsumeIntegralInRange<int>(0, 5)) {
    case 0:
      return {Value(), ""};
    case 1:
      return {Value::Null(), ""};
    case 2:
      return {Value(true), "True"};
    case 3: {
      const int n = in.ConsumeIntegralInRange<int>(-5, 2000);
      return {Value(n), std::to_string(n)};
    }
    case 4: {
      const std::string word = kWords[in.ConsumeIntegralInRange<int>(0, 6)];
      const std::string before = kBlanks[in.ConsumeIntegralInRange<int>(0, 4)];
      const std::string after = kBlanks[in.ConsumeIntegralInRange<int>(0, 4)];
      return {Value(before + word + after), word};
    }
    default: {
      std::string raw = in.ConsumeRandomLengthString(12);
      std::string trimmed = platform::Trim(raw);
      return {Value(std::move(raw)), std::move(trimmed)};
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const int cols = in.ConsumeIntegralInRange<int>(1, 4);
  const int rows = in.ConsumeIntegralInRange<int>(0, 24);
  platform::ValueArray array(cols, 0);
  std::vector<std::vector<std::string>> texts;  // [row][col]
  for (int r = 0; r < rows; ++r) {
    platform::ValueArray::Row row;
    texts.emplace_back();
    for (int c = 0; c < cols; ++c) {
      Cell cell = MakeCell(in);
      row.push_back(std::move(cell.value));
      texts.back().push_back(std::move(cell.text));
    }
    array.AppendRow(std::move(row));
  }
  const int col = in.ConsumeIntegralInRange<int>(-2, cols + 1);
  const std::string t = in.ConsumeBool() ? std::string(kWords[in.ConsumeIntegralInRange<int>(0, 6)])
                                         : in.ConsumeRemainingBytesAsString();
  int want = -1;
  if (col >= 0 && col < cols)
    for (int r = 0; r < rows && want < 0; ++r)
      if (texts[static_cast<std::size_t>(r)][static_cast<std::size_t>(col)] == t) want = r;
  fuzz::Check(QVN_J_RWT::FindArrayRow(&array, t, col) == want, "FindArrayRow differs from a scan");
  fuzz::Check(QVN_J_RWT::FindArrayRow(nullptr, t, col) == -1, "no array found a row");
  return 0;
}
