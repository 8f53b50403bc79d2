// mEmVswz — the grid columns of an account row, in the order of the load query.
// Every part of the control addresses grid cells through these values.
#pragma once

namespace QVN_J_RWT {

enum mEmVswz : int {
  SubjectCode = 0,       // 科目编码
  SubjectName = 1,       // 科目名称
  ShortSubject = 2,      // 助忆词
  Direction = 3,         // 余额方向
  SubjectSort = 4,       // 科目类别ID
  exoCoin = 5,           // 核算币别种类ID
  CoinID = 6,            // 币种ID
  Coin = 7,              // 外币名称
  IsMx = 8,              // 是否明细
  IsUse = 9,             // 是否使用
  SubjectLevel = 10,     // 级次
  IsSystemSubject = 11,  // 是否系统科目
  Status = 12,           // constant empty text
  IsAdjustHL = 13,       // 是否期末调汇
  sItem = 14,            // 核算项目ID
  IsAmountAdjust = 15,   // 是否数量金额辅助核算
  AUnitID = 16,          // 数量单位ID
  AmountUnit = 17,       // unit name
  IsWlAdjust = 18,       // 是否往来核算
  IsGoods = 19,          // 是否存货科目
  IsJs = 20,             // 是否结算科目
  IsRJZ = 21,            // 是否出日记帐
  IsXJ = 22,             // 是否现金科目
  IsMultyAdjust = 23,    // 是否多核算
  IsCompany = 24,        // 是否核算往来单位
  IsDepot = 25,          // 是否核算部门
  IsEmploee = 26,        // 是否核算职员
  是否出银行帐 = 27,
  是否核算客户 = 28,
  是否核算供应商 = 29,
  是否核算项目 = 30,
  SubjectBaseType = 31,  // 基类编号 of the category
  AutoID = 32,           // 科目ID
  SubjectSortName = 33,  // category name
  exoCoinName = 34,      // currency-accounting kind name
  FieldCount = 35,       // number of columns
};

}  // namespace QVN_J_RWT
