// One XML part of an XLSX workbook parsed as a stream (expat) straight from the zip entry:
// elements and text are handed to a handler as they are read, so a part is never held
// whole. Names are handed over without their namespace. A part with a document type
// declaration is refused (the format has none; it is how entity expansion gets in).
// Internal to the import.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "apps/chart/xlsx_zip.h"

namespace chart {

// What a parse tells; a handler ends the parse early with Fail.
class XmlHandler {
 public:
  virtual ~XmlHandler() = default;
  // attrs: name, value, name, value, …, null; names without their namespace but for those
  // of the relationships namespace, which keep it as "relationships|NAME".
  virtual void Start(std::string_view name, const char** attrs) = 0;
  virtual void End(std::string_view name) = 0;
  virtual void Text(std::string_view text) = 0;

  // Stops the parse; ParseXmlPart then answers message.
  void Fail(std::string message);
  const std::string& failure() const { return failure_; }
  // The entry being parsed.
  const std::string& part() const { return part_; }

 private:
  friend std::string ParseXmlPart(const ZipArchive&, const std::string&, XmlHandler&,
                                  const std::function<void(std::uint64_t)>&);
  void* parser_ = nullptr;
  std::string part_, failure_;
};

// The value of the attribute of that name, or null.
const char* Attr(const char** attrs, std::string_view name);

// Told the bytes of the entry inflated so far.
using XmlProgress = std::function<void(std::uint64_t inflated)>;

// Parses the entry name through handler. Answers "" or the error: the archive's, the
// handler's, or XML that is not well formed (naming the part and the line).
std::string ParseXmlPart(const ZipArchive& zip, const std::string& name, XmlHandler& handler,
                         const XmlProgress& progress = {});

}  // namespace chart
