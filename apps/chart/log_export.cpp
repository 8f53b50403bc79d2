#include "apps/chart/log_export.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "apps/chart/csv_field.h"
#include "platform/files.h"
#include "platform/text.h"

namespace chart {
namespace {

bool EndsWithCsv(const std::string& path) {
  if (path.size() < 4) return false;
  std::string tail = path.substr(path.size() - 4);
  std::transform(tail.begin(), tail.end(), tail.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return tail == ".csv";
}

}  // namespace

std::string EntryWho(const host::LogEntry& e) {
  if (e.program == "程序外") return e.account.empty() ? "程序外" : "程序外（" + e.account + "）";
  if (e.clerk.empty()) return e.account;
  return e.clerk + "（" + e.account + "）";
}

std::string EntryLine(const host::LogEntry& e) {
  std::string line = e.time + " " + EntryWho(e) + " " + e.action + " " + e.object + " " + e.code;
  if (!e.name.empty()) line += " " + e.name;
  if (!e.change.empty()) line += "：" + e.change;
  if (!e.operation.empty()) line += "（" + e.operation + "）";
  if (!e.file.empty()) line += "（文件 " + e.file + "）";
  return platform::ShownText(line, std::numeric_limits<long>::max());
}

std::string ExportLogEntries(const std::vector<host::LogEntry>& entries, const std::string& path) {
  if (!EndsWithCsv(path)) return "操作日志只能导出为 .csv 文件：" + path;
  std::string out =
      "\xEF\xBB\xBF日志ID,时间,操作员,账号,程序,操作,动作,对象,对象ID,编码,名称,内容,文件,操作ID,"
      "哈希\r\n";
  for (const host::LogEntry& e : entries) {
    const std::string id = std::to_string(e.id);
    const std::string_view fields[] = {id,          e.time,   e.clerk,  e.account,      e.program,
                                       e.operation, e.action, e.object, e.object_id,    e.code,
                                       e.name,      e.change, e.file,   e.operation_id, e.hash};
    bool first = true;
    for (std::string_view f : fields) {
      if (!first) out += ',';
      first = false;
      AppendCsvText(out, f);
    }
    out += "\r\n";
  }
  try {
    platform::WriteFileReplacing(path, out);
  } catch (const std::exception& ex) {
    return "导出失败：" + std::string(ex.what());
  }
  return {};
}

}  // namespace chart
