// The five base categories (基类编号) and the tabs that show them, in tab order 0 to 4.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace QVN_J_RWT {

inline constexpr int kBaseCategoryCount = 5;

struct BaseCategory {
  std::string_view code;     // "100" .. "500", as the control keeps it
  std::string_view caption;  // the tab caption
};

inline constexpr std::array<BaseCategory, kBaseCategoryCount> kBaseCategories{{
    {"100", "资产类"},
    {"200", "负债类"},
    {"300", "权益类"},
    {"400", "成本类"},
    {"500", "损益类"},
}};

}  // namespace QVN_J_RWT
