/*
 * Feeds one zip entry through expat chunk by chunk and passes elements and text on to an
 * XmlHandler. ParseXmlPart registers the On… callbacks, which shorten the names and call the
 * handler through Guarded. A failure can come from the handler, from expat or from the archive;
 * the handler keeps its own in failure_, and ParseXmlPart picks which one to answer.
 */
#include "apps/chart/xlsx_xml.h"

#include <expat.h>

#include <memory>

namespace chart {
namespace {

// Expat joins namespace and local name with this character, and the functions below split at its
// last occurrence.
constexpr char kSeparator = '|';

// An element's name as handlers see it: the local name.
std::string_view Local(const char* name) {
  // The result is a tail of name, so its data() is still null-terminated; the same holds for
  // AttrName, whose results OnStart stores back as C strings.
  const std::string_view n(name);
  const std::size_t bar = n.rfind(kSeparator);
  return bar == std::string_view::npos ? n : n.substr(bar + 1);
}

// An attribute's name as handlers see it: the local name, or "relationships|NAME" in any
// namespace ending in "relationships" (the transitional and the strict one).
std::string_view AttrName(const char* name) {
  const std::string_view n(name);
  const std::size_t bar = n.rfind(kSeparator);
  if (bar == std::string_view::npos) return n;
  // Keeps the last path segment of the namespace: ".../officeDocument/relationships|id" becomes
  // "relationships|id". Without a slash rfind gives npos, and npos + 1 is 0, so the whole name is
  // kept.
  if (n.substr(0, bar).ends_with("relationships")) return n.substr(n.rfind('/', bar) + 1);
  return n.substr(bar + 1);
}

XmlHandler& HandlerOf(void* data) { return *static_cast<XmlHandler*>(data); }

// Expat is C: nothing may be thrown through it, so a failure becomes Fail.
template <typename F>
void Guarded(void* data, F&& f) {
  XmlHandler& h = HandlerOf(data);
  // Expat may still deliver some callbacks after XML_StopParser, such as the end of an empty
  // element; a handler that has failed must not see them.
  if (!h.failure().empty()) return;
  try {
    f(h);
  } catch (const std::exception& e) {
    h.Fail(e.what());
  }
}

void OnStart(void* data, const XML_Char* name, const XML_Char** attrs) {
  Guarded(data, [&](XmlHandler& h) {
    // Names of attributes are rewritten in place, as handlers see them.
    for (const XML_Char** a = attrs; *a; a += 2) *a = AttrName(*a).data();
    h.Start(Local(name), attrs);
  });
}

void OnEnd(void* data, const XML_Char* name) {
  Guarded(data, [&](XmlHandler& h) { h.End(Local(name)); });
}

void OnText(void* data, const XML_Char* s, int len) {
  Guarded(data, [&](XmlHandler& h) { h.Text({s, static_cast<std::size_t>(len)}); });
}

void OnDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
  XmlHandler& h = HandlerOf(data);
  h.Fail("XLSX 文件中的 " + h.part() + " 含有文档类型声明（DOCTYPE），不予读取");
}

struct ParserFree {
  void operator()(XML_Parser p) const { XML_ParserFree(p); }
};

}  // namespace

void XmlHandler::Fail(std::string message) {
  if (failure_.empty()) failure_ = std::move(message);
  // parser_ is set only while ParseXmlPart runs; outside it Fail just records the message.
  if (parser_) XML_StopParser(static_cast<XML_Parser>(parser_), XML_FALSE);
}

const char* Attr(const char** attrs, std::string_view name) {
  for (const char** a = attrs; *a; a += 2)
    if (name == a[0]) return a[1];
  return nullptr;
}

std::string ParseXmlPart(const ZipArchive& zip, const std::string& name, XmlHandler& handler,
                         const XmlProgress& progress) {
  const std::unique_ptr<XML_ParserStruct, ParserFree> parser(
      XML_ParserCreateNS(nullptr, kSeparator));
  if (!parser) throw std::bad_alloc();
  XML_Parser p = parser.get();
  XML_SetUserData(p, &handler);
  XML_SetElementHandler(p, OnStart, OnEnd);
  XML_SetCharacterDataHandler(p, OnText);
  XML_SetStartDoctypeDeclHandler(p, OnDoctype);
  handler.parser_ = p;
  handler.part_ = name;
  handler.failure_.clear();
  std::string xml_error;
  const auto fail = [&] {
    // Stopping the parser makes XML_Parse report an error too, which must not hide the handler's
    // reason.
    if (!handler.failure().empty()) return;
    xml_error = "XLSX 文件中的 " + name + " 不是有效的 XML（第 " +
                std::to_string(XML_GetCurrentLineNumber(p)) + " 行）：" +
                XML_ErrorString(XML_GetErrorCode(p));
  };
  std::uint64_t inflated = 0;
  std::string error = zip.Read(name, [&](std::string_view chunk) {
    inflated += chunk.size();
    if (progress) progress(inflated);
    if (XML_Parse(p, chunk.data(), static_cast<int>(chunk.size()), XML_FALSE) == XML_STATUS_OK)
      return true;
    fail();
    return false;
  });
  // The empty final call tells expat that the input has ended, which is how an unclosed element is
  // found. It is skipped after an earlier error, so a broken archive is not reported as bad XML.
  if (error.empty() && xml_error.empty() && handler.failure().empty() &&
      XML_Parse(p, "", 0, XML_TRUE) != XML_STATUS_OK)
    fail();
  // The parser is freed on return while the handler lives on, so the pointer must not stay behind.
  handler.parser_ = nullptr;
  if (!handler.failure().empty()) return handler.failure();
  return !xml_error.empty() ? xml_error : error;
}

}  // namespace chart
