// kxRTF — compose a Rich Text Format document and save it. Start here.
//
//   kxRTF::cRTFDocument doc;                        // rtf/model/document.h
//   doc.PageHead("科目表");
//   doc.AddText({.Text = "会计科目\r\n", .FontStyle = kxRTF::ft1_标题1});
//   doc.AddTable({.RowCount = 1, .ColCount = 2});     // rtf/model/table.h
//   auto table = doc.LastTable();
//   table->AddRow();                                  // rtf/model/row.h
//   table->LastRow()->AddCell({.Row = 1});            // rtf/model/cell.h
//   table->LastCell()->Data("1001");
//   doc.Save("/tmp/chart.rtf");                       // also fills doc.TextRTF()
//
// Headers: document.h (the document, page set-up, Save), text.h (runs), paragraph.h,
// table.h / row.h / cell.h (tables), picture.h, node.h (insertion order), enums.h (the
// public enumerations), errors.h (exceptions of the collections and members), ids.h
// (component identifiers). Elements are std::shared_ptr and shared by every holder.
#pragma once

#include "rtf/model/cell.h"
#include "rtf/model/document.h"
#include "rtf/model/errors.h"
#include "rtf/model/ids.h"
#include "rtf/model/node.h"
#include "rtf/model/paragraph.h"
#include "rtf/model/picture.h"
#include "rtf/model/row.h"
#include "rtf/model/table.h"
#include "rtf/model/text.h"
#include "rtf/render/enums.h"
