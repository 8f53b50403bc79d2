// The back colours with which the account trees mark accounts, as BGR values; the legend
// swatches below the tab control show the same two marks.
#pragma once

#include "platform/Color.h"

namespace QVN_J_RWT {

inline constexpr platform::Color kSystemAccountColor = 0xFFFFF0;    // 是否系统科目
inline constexpr platform::Color kDisabledAccountColor = 0xC0E0FF;  // 是否使用 = 0
inline constexpr platform::Color kPlainRowColor = 0xFFFFFF;         // an enabled account

}  // namespace QVN_J_RWT
