// The grid's outline under arbitrary sequences of load, sort, remove, collapse, expand and
// outline changes. After every step the rows (code, level, node mark, collapsed state)
// must be those of a plain reference model, the tree relations must agree with the tree
// checker, and FindRow must find what a scan finds.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "platform/VSFlexGrid.h"
#include "platform/ValueArray.h"
#include "support/grid_tree_checker.h"

namespace {

using fuzz::Check;
using platform::Value;
using platform::VSFlexGrid;

struct ModelRow {
  std::string code;
  int level = 0;
  bool node = false;
  bool collapsed = false;
};

// The reference: data rows only (the grid has one caption row above them).
class Model {
 public:
  std::vector<ModelRow> rows;

  // LoadArray of one code column: existing rows get the code, the rest are appended.
  void Load(const std::vector<std::string>& codes) {
    if (rows.size() < codes.size()) rows.resize(codes.size());
    for (std::size_t i = 0; i < codes.size(); ++i) rows[i].code = codes[i];
  }
  void SortByCode() {
    std::stable_sort(rows.begin(), rows.end(),
                     [](const ModelRow& a, const ModelRow& b) { return a.code < b.code; });
  }
  // A node's subtree runs to the next node of the same or a lower level.
  std::size_t SubtreeEnd(std::size_t i) const {
    if (!rows[i].node) return i + 1;
    std::size_t end = i + 1;
    while (end < rows.size() && !(rows[end].node && rows[end].level <= rows[i].level)) ++end;
    return end;
  }
  void Remove(std::size_t first, std::size_t end) {
    rows.erase(rows.begin() + static_cast<long>(first), rows.begin() + static_cast<long>(end));
  }
  void Outline(int level) {
    for (auto& r : rows)
      if (r.node) r.collapsed = level >= 0 && r.level >= level;
  }
};

std::string Code(FuzzedDataProvider& in) {
  // Short codes over few digits, so that sorting ties and repeated codes are common.
  std::string code;
  for (int n = in.ConsumeIntegralInRange<int>(1, 4); n > 0; --n)
    code += static_cast<char>('1' + in.ConsumeIntegralInRange<int>(0, 2));
  return code;
}

void CompareWithModel(VSFlexGrid& g, const Model& m) {
  Check(g.Rows() == static_cast<int>(m.rows.size()) + 1, "row count differs from the model");
  for (int r = 1; r < g.Rows(); ++r) {
    const ModelRow& want = m.rows[static_cast<std::size_t>(r - 1)];
    Check(g.TextMatrix(r, 0) == want.code, "a row's code differs from the model");
    Check(g.RowOutlineLevel(r) == want.level, "a row's level differs from the model");
    Check(g.IsSubtotal(r) == want.node, "a row's node mark differs from the model");
    if (want.node) Check(g.GetNode(r)->Expanded() == !want.collapsed, "collapsed state differs");
  }
  const ::testing::AssertionResult tree = testsupport::GridTreeAgrees(g);
  Check(static_cast<bool>(tree), tree.message());
}

void CheckFind(VSFlexGrid& g, const std::string& code, int start) {
  int scan = -1;
  for (int r = std::max(start, 1); r < g.Rows() && scan < 0; ++r)
    if (g.TextMatrix(r, 0) == code) scan = r;
  Check(g.FindRow(Value(code), start, 0) == scan, "FindRow differs from a scan");
}

// One step on grid and model alike.
void Step(FuzzedDataProvider& in, VSFlexGrid& g, Model& m) {
  const int data_rows = g.Rows() - 1;
  const int any = data_rows > 0 ? in.ConsumeIntegralInRange<int>(1, data_rows) : 0;
  const auto at = static_cast<std::size_t>(any - 1);
  switch (in.ConsumeIntegralInRange<int>(0, 7)) {
    case 0: {  // load a column of codes, then mark the loaded rows as nodes with levels
      std::vector<std::string> codes;
      platform::ValueArray array(1, 0);
      for (int n = in.ConsumeIntegralInRange<int>(1, 12); n > 0; --n) {
        codes.push_back(Code(in));
        array.AppendRow({Value(codes.back())});
      }
      g.LoadArray(std::move(array));
      m.Load(codes);
      for (std::size_t i = 0; i < codes.size(); ++i) {
        const int level = in.ConsumeIntegralInRange<int>(0, 4);
        g.IsSubtotal(static_cast<int>(i) + 1, true);
        g.RowOutlineLevel(static_cast<int>(i) + 1, level);
        m.rows[i].node = true;
        m.rows[i].level = level;
      }
      break;
    }
    case 1:
      g.Col(0);
      g.Sort(VSFlexGrid::SortStringAscending);
      m.SortByCode();
      break;
    case 2:
      if (any == 0) break;
      g.RemoveItem(any);
      m.Remove(at, at + 1);
      break;
    case 3:
      if (any == 0) break;
      m.Remove(at, m.SubtreeEnd(at));
      g.RemoveNode(any);
      break;
    case 4:  // collapse or expand one node
      if (any == 0 || !m.rows[at].node) break;
      m.rows[at].collapsed = in.ConsumeBool();
      g.GetNode(any)->Expanded(!m.rows[at].collapsed);
      break;
    case 5: {
      const int level = in.ConsumeIntegralInRange<int>(-1, 4);
      g.Outline(level);
      m.Outline(level);
      break;
    }
    case 6:  // a row stops or starts being a node
      if (any == 0) break;
      m.rows[at].node = !m.rows[at].node;
      g.IsSubtotal(any, m.rows[at].node);
      break;
    default:
      if (any == 0) break;
      m.rows[at].level = in.ConsumeIntegralInRange<int>(0, 4);
      g.RowOutlineLevel(any, m.rows[at].level);
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  VSFlexGrid g;
  g.Rows(1);
  g.Cols(1);
  g.FixedCols(0);
  g.TextMatrix(0, 0, "科目编码");
  g.Move(0, 0, 6000, g.RowHeight(0) * in.ConsumeIntegralInRange<int>(1, 20));
  Model m;
  for (int steps = 0; steps < 64 && in.remaining_bytes() > 0; ++steps) {
    Step(in, g, m);
    CompareWithModel(g, m);
    CheckFind(g, Code(in), in.ConsumeIntegralInRange<int>(-1, g.Rows()));
  }
  return 0;
}
