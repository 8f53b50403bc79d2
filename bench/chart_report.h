// The chart-of-accounts report a client of kxRTF builds: a heading, a header, a footer
// with the page number, and a six-column table of accounts in Chinese (code, name, level,
// category, balance direction, state) under a shaded head row. Used by the RTF benchmark
// and, with a few rows, as a golden document of the reader tests.
#pragma once

#include <cstdint>
#include <string>

#include "rtf/kxRTF.h"

namespace kjkm_bench {

// Row `i` (from 0) of the report's body: six cell texts, realistic and different per row.
inline std::string ChartReportCell(int i, int col) {
  static const char* const kNames[] = {"库存现金", "银行存款", "应收账款", "预付账款",
                                       "原材料",   "库存商品", "固定资产", "累计折旧",
                                       "短期借款", "应付账款", "实收资本", "主营业务收入"};
  static const char* const kCategories[] = {"资产类", "负债类", "权益类", "成本类", "损益类"};
  const int n = sizeof kNames / sizeof kNames[0];
  switch (col) {
    case 1:
      return std::to_string(1001 + i % 9000) + std::to_string(10 + i / 9000 % 90);
    case 2:
      return std::string(kNames[i % n]) + "—明细科目" + std::to_string(i + 1);
    case 3:
      return i % 3 == 0 ? "一级" : "二级";
    case 4:
      return kCategories[i % 5];
    case 5:
      return i % 2 == 0 ? "借方" : "贷方";
    default:
      return i % 17 == 0 ? "停用" : "正常使用";
  }
}

// Adds the report with `rows` accounts to `doc`.
inline void BuildChartReport(kxRTF::cRTFDocument& doc, int rows) {
  using namespace kxRTF;
  static const char* const kHead[] = {"科目编码", "科目名称", "级次", "类别", "余额方向", "状态"};
  static const int32_t kRight[] = {1600, 5200, 6000, 7000, 8200, 9400};
  doc.PageHead("会计科目表");
  doc.PageFooter("某某有限公司 财务部");
  doc.PageNumber(true);
  doc.AddText({.Text = "会计科目表\r\n", .Alignment = alm2_居中对齐, .FontStyle = ft1_标题1});
  doc.AddTable({.RowCount = rows + 1, .ColCount = 6});
  const auto table = doc.LastTable();
  for (int r = 0; r <= rows; ++r) {
    const bool head = r == 0;
    table->AddRow({.PatType = head ? ptt05_网格线 : 0,
                   .PatBackColor = head ? clr16_浅灰 : 0,
                   .IsHeadRow = head});
    const auto row = table->LastRow();
    for (int c = 1; c <= 6; ++c) {
      row->AddCell({.Row = r + 1,
                    .Col = c,
                    .Right = kRight[c - 1],
                    .Alignment = c == 2 ? alm1_左端对齐 : alm2_居中对齐});
      const auto cell = row->LastCell();
      cell->Bold(head);
      cell->Data(head ? std::string(kHead[c - 1]) : ChartReportCell(r - 1, c));
    }
  }
  doc.AddText(
      {.Text = "\r\n共 " + std::to_string(rows) + " 个科目\r\n", .Alignment = alm3_居右对齐});
}

}  // namespace kjkm_bench
