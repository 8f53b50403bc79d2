/*
 * Finds the parts of a workbook that matter to an import and loads the tables its cells refer to.
 * ReadWorkbookParts joins the sheet list with the relationships by id, yielding archive entries in
 * tab order and a size check before any sheet is inflated. ReadSharedStrings and ReadDateStyles
 * then take the entries it found. Each read runs a small XmlHandler over one part, and the
 * handlers keep list positions intact because cells refer to strings and styles by index.
 */
#include "apps/chart/xlsx_parts.h"

#include <charconv>
#include <map>
#include <set>

#include "apps/chart/xlsx_xml.h"
#include "platform/utf8.h"

namespace chart {
namespace {

constexpr std::string_view kRelsPart = "xl/_rels/workbook.xml.rels";

// A relationship's target as an entry of the archive: absolute ("/xl/…") or relative to
// xl/, with "." and ".." segments resolved.
std::string EntryOf(std::string_view target) {
  // "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml", "/xl/styles.xml" becomes
  // "xl/styles.xml", and "../docs/a.xml" becomes "docs/a.xml".
  std::string path =
      target.starts_with('/') ? std::string(target.substr(1)) : "xl/" + std::string(target);
  std::vector<std::string> segments;
  for (std::size_t from = 0; from <= path.size();) {
    // Without a further slash, end is the path's size, so the last segment is taken and from then
    // passes the size, ending the loop.
    const std::size_t end = std::min(path.find('/', from), path.size());
    const std::string s = path.substr(from, end - from);
    if (s == "..") {
      // A ".." with nothing left to remove is dropped, so the result cannot climb above the
      // archive's root.
      if (!segments.empty()) segments.pop_back();
    } else if (!s.empty() && s != ".") {
      segments.push_back(s);
    }
    from = end + 1;
  }
  std::string out;
  for (const std::string& s : segments) out += (out.empty() ? "" : "/") + s;
  return out;
}

// xl/_rels/workbook.xml.rels: each relationship's entry by id, and those of the shared
// strings and the styles.
class RelsHandler : public XmlHandler {
 public:
  std::map<std::string, std::string, std::less<>> targets;  // by id: the entry
  std::map<std::string, std::string, std::less<>> types;    // by id: the type's last word
  std::string shared_strings, styles;

  void Start(std::string_view name, const char** attrs) override {
    if (name != "Relationship") return;
    const char* id = Attr(attrs, "Id");
    const char* type = Attr(attrs, "Type");
    const char* target = Attr(attrs, "Target");
    if (!id || !type || !target) return;
    const std::string_view t(type);
    // The type is a URI, of which only the part after the last slash counts. Without a slash,
    // rfind gives npos, npos + 1 wraps to 0 and the whole string is kept.
    const std::string kind(t.substr(t.rfind('/') + 1));
    // Both maps are filled together, so an id found in types is also in targets; ReadWorkbookParts
    // relies on this when it dereferences its lookup.
    targets[id] = EntryOf(target);
    types[id] = kind;
    if (kind == "sharedStrings") shared_strings = EntryOf(target);
    if (kind == "styles") styles = EntryOf(target);
  }
  void End(std::string_view) override {}
  void Text(std::string_view) override {}
};

// xl/workbook.xml: the sheets in tab order, each with its relationship id.
class WorkbookHandler : public XmlHandler {
 public:
  std::vector<std::pair<std::string, std::string>> sheets;  // name, relationship id

  void Start(std::string_view name, const char** attrs) override {
    if (name != "sheet") return;
    const char* sheet = Attr(attrs, "name");
    const char* id = Attr(attrs, "relationships|id");
    if (sheet && id) sheets.emplace_back(sheet, id);
  }
  void End(std::string_view) override {}
  void Text(std::string_view) override {}
};

// The text of <t> elements inside each <si>, runs joined, phonetic runs (<rPh>) left out.
class SharedStringsHandler : public XmlHandler {
 public:
  explicit SharedStringsHandler(SharedStrings& out) : out_(out) {}

  void Start(std::string_view name, const char**) override {
    if (name == "si") {
      in_si_ = true;
      text_.clear();
    } else if (name == "rPh") {
      // While the count is above zero a <t> does not switch collecting on, which keeps the
      // phonetic reading out of the text.
      ++in_phonetic_;
    } else if (name == "t" && in_si_ && !in_phonetic_) {
      in_t_ = true;
    }
  }
  void End(std::string_view name) override {
    if (name == "t") {
      in_t_ = false;
    } else if (name == "rPh") {
      --in_phonetic_;
    } else if (name == "si") {
      // Decoding waits for the end of the <si>, when the runs are joined. An empty <si> is added
      // too, since leaving it out would shift the index of each string after it.
      DecodeEscapes(text_);
      out_.Add(text_);
      in_si_ = false;
    }
  }
  void Text(std::string_view s) override {
    if (in_t_) text_ += s;
  }

 private:
  SharedStrings& out_;
  std::string text_;
  bool in_si_ = false, in_t_ = false;
  int in_phonetic_ = 0;
};

// The whole string must be a number that fits an int: null, "", "12a" and an overflowing value all
// give otherwise.
int ToInt(const char* s, int otherwise) {
  if (!s) return otherwise;
  int v = otherwise;
  const std::string_view t(s);
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  return ec == std::errc() && end == t.data() + t.size() ? v : otherwise;
}

// xl/styles.xml: the custom number formats, and each cell style's format (cellXfs only).
class StylesHandler : public XmlHandler {
 public:
  std::map<int, std::string> formats;
  std::vector<int> style_format;

  void Start(std::string_view name, const char** attrs) override {
    if (name == "numFmt") {
      const char* code = Attr(attrs, "formatCode");
      formats[ToInt(Attr(attrs, "numFmtId"), -1)] = code ? code : "";
    } else if (name == "cellXfs") {
      // Other lists in the styles part hold <xf> elements too, but a cell's style number indexes
      // this one, so counting the others would shift the indexes.
      in_cell_xfs_ = true;
    } else if (name == "xf" && in_cell_xfs_) {
      // A missing or malformed id is stored as format 0 rather than skipped, so that the position
      // still equals the style number.
      style_format.push_back(ToInt(Attr(attrs, "numFmtId"), 0));
    }
  }
  void End(std::string_view name) override {
    if (name == "cellXfs") in_cell_xfs_ = false;
  }
  void Text(std::string_view) override {}

 private:
  bool in_cell_xfs_ = false;
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The UTF-16 unit of an escape "_xHHHH_" at text[i], or -1.
int EscapeAt(std::string_view text, std::size_t i) {
  // The length test comes first so that the indexing stays inside text, also when DecodeEscapes
  // asks about the position just after an escape. "_x000D_" is 7 characters and gives 13.
  if (i + 7 > text.size() || text[i] != '_' || text[i + 1] != 'x' || text[i + 6] != '_') return -1;
  int v = 0;
  for (std::size_t k = i + 2; k < i + 6; ++k) {
    const int d = HexDigit(text[k]);
    if (d < 0) return -1;
    v = v * 16 + d;
  }
  return v;
}

}  // namespace

std::string_view SharedStrings::At(std::size_t i) const {
  // Each string runs from the previous end to its own. After adding "ab", "" and "c" the ends are
  // 2, 2 and 3, so At(1) is empty and At(2) is "c".
  const std::size_t from = i == 0 ? 0 : ends_[i - 1];
  return std::string_view(text_).substr(from, ends_[i] - from);
}

void SharedStrings::Add(std::string_view s) {
  // Appending may move the buffer, so a view obtained from At must not be kept across an Add.
  text_ += s;
  ends_.push_back(text_.size());
}

std::string ReadWorkbookParts(const ZipArchive& zip, WorkbookParts& parts) {
  const std::string workbook(kWorkbookPart);
  if (!zip.Has(workbook)) return "不是 XLSX 文件：压缩包中没有工作簿（" + workbook + "）";
  RelsHandler rels;
  if (std::string e = ParseXmlPart(zip, std::string(kRelsPart), rels); !e.empty()) return e;
  WorkbookHandler book;
  if (std::string e = ParseXmlPart(zip, workbook, book); !e.empty()) return e;
  std::set<std::string> read;
  std::uint64_t total = 0;
  for (const auto& [name, id] : book.sheets) {
    const auto type = rels.types.find(id);
    // A sheet with an unknown id or of another type, such as a chart sheet, is passed over without
    // an error.
    if (type == rels.types.end() || type->second != "worksheet") continue;
    const std::string& part = rels.targets.find(id)->second;
    if (!zip.Has(part)) return "XLSX 文件已损坏：工作表“" + name + "”的 " + part + " 不在压缩包中";
    // Each part may serve one sheet only; otherwise its accounts would be read twice.
    if (!read.insert(part).second)
      return "XLSX 文件已损坏：工作表“" + name + "”的 " + part + " 也是另一个工作表的";
    parts.sheets.push_back({name, part});
    total += zip.Size(part);
  }
  if (parts.sheets.empty()) return "XLSX 文件中没有工作表";
  // A part that is named but absent counts as none. If a cell then refers to a shared string,
  // SheetHandler::Resolve finds the index out of range and reports it.
  parts.shared_strings = zip.Has(rels.shared_strings) ? rels.shared_strings : "";
  parts.styles = zip.Has(rels.styles) ? rels.styles : "";
  for (const std::string& part : {parts.shared_strings, parts.styles})
    if (!part.empty()) total += zip.Size(part);
  // The sum is 64 bits wide and tested before these parts are parsed. The limit is 1 << 30 bytes,
  // shown as 1024 MB.
  if (total > kMaxWorkbookBytes)
    return "XLSX 文件的工作表解压后共有 " + std::to_string(total) + " 字节，超过了上限 " +
           std::to_string(kMaxWorkbookBytes >> 20) + " MB";
  return {};
}

std::string ReadSharedStrings(const ZipArchive& zip, const std::string& part,
                              SharedStrings& strings) {
  SharedStringsHandler h(strings);
  return ParseXmlPart(zip, part, h);
}

std::string ReadDateStyles(const ZipArchive& zip, const std::string& part,
                           std::vector<bool>& is_date) {
  StylesHandler h;
  if (std::string e = ParseXmlPart(zip, part, h); !e.empty()) return e;
  is_date.clear();
  for (const int id : h.style_format) {
    const auto custom = h.formats.find(id);
    // A style without a custom format passes an empty code, leaving the decision to the built-in
    // ids. The conditional yields a temporary std::string that lives until the call returns.
    is_date.push_back(IsDateFormat(id, custom == h.formats.end() ? "" : custom->second));
  }
  return {};
}

bool IsDateFormat(int id, std::string_view code) {
  // The built-in date and time formats, those of Chinese, Japanese and Korean included.
  if ((id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) ||
      (id >= 50 && id <= 58))
    return true;
  // A custom format is a date when a date or time letter stands outside quoted text,
  // escapes, padding and [colour] or [condition] brackets ([h], [mm], [ss] are elapsed time).
  for (std::size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    if (c == '"') {
      // Moves to the closing quote, or to the end when there is none, so 0"days" is not taken for
      // a date because of its d, y and s.
      i = std::min(code.find('"', i + 1), code.size());
    } else if (c == '\\' || c == '_' || c == '*') {
      // The character after any of these three is literal or padding, so it is skipped even when
      // it is a date letter.
      ++i;
    } else if (c == '[') {
      const std::size_t end = std::min(code.find(']', i), code.size());
      const char first = i + 1 < code.size() ? static_cast<char>(code[i + 1] | 0x20) : 0;
      if (first == 'h' || first == 'm' || first == 's') return true;
      i = end;
    } else {
      // Setting bit 0x20 turns an ASCII capital into its small letter, so YYYY and yyyy are
      // treated alike.
      const char l = static_cast<char>(c | 0x20);
      if (l == 'y' || l == 'm' || l == 'd' || l == 'h' || l == 's') return true;
    }
  }
  return false;
}

void DecodeEscapes(std::string& text) {
  if (text.find("_x") == std::string::npos) return;
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const int unit = EscapeAt(text, i);
    // What is no escape, or is a low surrogate without its high one, stays as written, one byte at
    // a time. Output is not scanned again: "_x005F_x000D_" gives the literal text "_x000D_".
    if (unit < 0 || (unit >= 0xDC00 && unit <= 0xDFFF)) {
      out += text[i++];
      continue;
    }
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      const int low = EscapeAt(text, i + 7);
      // This also covers -1, no escape following. A high surrogate alone has no UTF-8 form, so its
      // escape is left as text.
      if (low < 0xDC00 || low > 0xDFFF) {
        out += text[i++];
        continue;
      }
      // For "_xD83D__xDE00_" this is 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, one character from
      // two escapes of 7 bytes each.
      out += platform::Utf8Of(
          static_cast<char32_t>(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00)));
      i += 14;
      continue;
    }
    out += platform::Utf8Of(static_cast<char32_t>(unit));
    i += 7;
  }
  text = std::move(out);
}

}  // namespace chart
