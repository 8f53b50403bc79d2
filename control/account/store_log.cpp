#include "control/account/store_log.h"

#include "control/account/schema.h"

namespace QVN_J_RWT {

const std::vector<host::LoggedTable>& LoggedTables() {
  static const std::vector<host::LoggedTable> tables = {
      {.name = "qvnkjkm",
       .object = "科目",
       .key = "科目ID",
       .code = "科目编码",
       .title = "科目名称",
       .enabled = "是否使用",
       .columns = {"科目编码",       "科目名称",
                   "助忆词",         "余额方向",
                   "科目类别ID",     "核算币别种类ID",
                   "币种ID",         "是否明细",
                   "是否使用",       "级次",
                   "是否系统科目",   "是否期末调汇",
                   "核算项目ID",     "是否数量金额辅助核算",
                   "数量单位ID",     "是否往来核算",
                   "是否存货科目",   "是否结算科目",
                   "是否出日记帐",   "是否现金科目",
                   "是否多核算",     "是否核算往来单位",
                   "是否核算部门",   "是否核算职员",
                   "是否出银行帐",   "是否核算客户",
                   "是否核算供应商", "是否核算项目",
                   "科目性质",       "帐页格式",
                   "项目类别编码",   "是否项目核算"},
       .version = std::string(kRowVersionColumn)},
      {.name = "qvnxtsz",
       .object = "设置",
       .key = "设置项",
       .code = "设置项",
       .title = "",
       .enabled = "",
       .columns = {"设置值"}},
  };
  return tables;
}

std::string CreateStoreLog(host::Database& db) {
  return host::CreateOperationLog(db, LoggedTables());
}

}  // namespace QVN_J_RWT
