// Workbooks made by hand for the XLSX import tests: a zip writer (stored or deflated
// entries, with sizes that can be declared falsely, as a forged archive declares them) and
// a small workbook of sheets given as the rows' XML. Header-only.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace chart_test {

struct ZipEntry {
  std::string name;
  std::string data;
  bool deflate = true;
  std::optional<std::uint32_t> declared_size =
      {};  // the size the headers state, if not the true one
};

inline std::string RawDeflate(const std::string& data) {
  z_stream z{};
  deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&z, data.size()), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

// The bytes of a zip archive of the entries.
inline std::string MakeZip(const std::vector<ZipEntry>& entries) {
  const auto put = [](std::string& s, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  std::string out, directory;
  for (const ZipEntry& e : entries) {
    const std::string packed = e.deflate ? RawDeflate(e.data) : e.data;
    const auto crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(e.data.data()), static_cast<uInt>(e.data.size())));
    const std::uint32_t size = e.declared_size.value_or(static_cast<std::uint32_t>(e.data.size()));
    std::string common;  // from "version needed" to the name's length
    put(common, 20, 2);
    put(common, 0x0800, 2);  // names in UTF-8
    put(common, e.deflate ? 8 : 0, 2);
    put(common, 0, 4);  // time and date
    put(common, crc, 4);
    put(common, static_cast<std::uint32_t>(packed.size()), 4);
    put(common, size, 4);
    put(common, static_cast<std::uint32_t>(e.name.size()), 2);
    put(common, 0, 2);  // no extra field
    const auto offset = static_cast<std::uint32_t>(out.size());
    put(out, 0x04034b50, 4);
    out += common + e.name + packed;
    put(directory, 0x02014b50, 4);
    put(directory, 20, 2);  // made by
    directory += common;
    put(directory, 0, 2);  // comment
    put(directory, 0, 2);  // disk
    put(directory, 0, 2);  // internal attributes
    put(directory, 0, 4);  // external attributes
    put(directory, offset, 4);
    directory += e.name;
  }
  const auto at = static_cast<std::uint32_t>(out.size());
  out += directory;
  put(out, 0x06054b50, 4);
  put(out, 0, 4);  // disks
  put(out, static_cast<std::uint32_t>(entries.size()), 2);
  put(out, static_cast<std::uint32_t>(entries.size()), 2);
  put(out, static_cast<std::uint32_t>(directory.size()), 4);
  put(out, at, 4);
  put(out, 0, 2);  // comment
  return out;
}

// A sheet: its tab name and the XML of its rows (what goes inside <sheetData>).
struct SheetXml {
  std::string name;
  std::string rows;
};

// The entries of a workbook of those sheets, with shared strings (each the XML inside one
// <si>) and the cell styles' number format ids, when given.
inline std::vector<ZipEntry> WorkbookEntries(const std::vector<SheetXml>& sheets,
                                             const std::vector<std::string>& shared = {},
                                             const std::vector<int>& style_formats = {}) {
  const std::string ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
  const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  std::string book = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook " + ns + " xmlns:r=\"" +
                     rel + "\"><sheets>";
  std::string rels =
      "<?xml version=\"1.0\"?><Relationships "
      "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  std::vector<ZipEntry> entries;
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    book += "<sheet name=\"" + sheets[i].name + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
    rels += "<Relationship Id=\"rId" + n + "\" Type=\"" + rel +
            "/worksheet\" Target=\"worksheets/sheet" + n + ".xml\"/>";
    entries.push_back({"xl/worksheets/sheet" + n + ".xml",
                       "<?xml version=\"1.0\"?><worksheet " + ns + "><sheetData>" + sheets[i].rows +
                           "</sheetData></worksheet>"});
  }
  if (!shared.empty()) {
    std::string sst = "<?xml version=\"1.0\"?><sst " + ns + ">";
    for (const std::string& s : shared) sst += "<si>" + s + "</si>";
    entries.push_back({"xl/sharedStrings.xml", sst + "</sst>"});
    rels +=
        "<Relationship Id=\"rS\" Type=\"" + rel + "/sharedStrings\" Target=\"sharedStrings.xml\"/>";
  }
  if (!style_formats.empty()) {
    std::string styles = "<?xml version=\"1.0\"?><styleSheet " + ns + "><cellXfs>";
    for (const int f : style_formats) styles += "<xf numFmtId=\"" + std::to_string(f) + "\"/>";
    entries.push_back({"xl/styles.xml", styles + "</cellXfs></styleSheet>"});
    rels += "<Relationship Id=\"rT\" Type=\"" + rel + "/styles\" Target=\"styles.xml\"/>";
  }
  entries.push_back({"xl/workbook.xml", book + "</sheets></workbook>"});
  entries.push_back({"xl/_rels/workbook.xml.rels", rels + "</Relationships>"});
  return entries;
}

// A row of inline-string cells from column A: <row r="N"><c r="A N" t="inlineStr">….
inline std::string InlineRow(int row, const std::vector<std::string>& cells) {
  std::string xml = "<row r=\"" + std::to_string(row) + "\">";
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (cells[i].empty()) continue;
    const std::string ref = std::string(1, static_cast<char>('A' + i)) + std::to_string(row);
    xml += "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>" + cells[i] + "</t></is></c>";
  }
  return xml + "</row>";
}

}  // namespace chart_test
