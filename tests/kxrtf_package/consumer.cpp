// Builds a small document through the installed public header and checks its text.
#include <rtf/kxRTF.h>

#include <cstdio>

int main() {
  kxRTF::cRTFDocument doc;
  doc.AddText({.Text = "报表\r\n", .FontStyle = kxRTF::ft1_标题1});
  doc.AddTable({});
  doc.LastTable()->AddRow();
  doc.LastTable()->LastRow()->AddCell({.Row = 1});
  doc.LastTable()->LastCell()->Data("1001");
  doc.Save();
  const std::string& rtf = doc.TextRTF();
  // The escapes are the code page 936 bytes of 报表, B1 A8 and B1 ED, and the \par after them comes
  // from the line break in the added text. The closing brace shows that the outer group was ended.
  const bool ok = rtf.rfind("{\\rtf1", 0) == 0 &&
                  rtf.find("\\'b1\\'a8\\'b1\\'ed\\par ") != std::string::npos &&
                  rtf.find("\r\n1001\\cell") != std::string::npos && rtf.back() == '}';
  std::puts(ok ? "kxRTF package works" : "kxRTF package gave unexpected text");
  return ok ? 0 : 1;
}
