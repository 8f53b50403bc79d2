// Where two long texts first differ, for a test that compares megabytes: a failure then
// names an offset instead of printing both texts.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace testing_support {

// The first offset at which a and b differ (the shorter one's size when one begins the
// other); std::string::npos when they are equal.
inline std::size_t FirstDifference(std::string_view a, std::string_view b) {
  const auto [at, unused] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  if (at == a.end() && a.size() == b.size()) return std::string::npos;
  return static_cast<std::size_t>(at - a.begin());
}

}  // namespace testing_support
