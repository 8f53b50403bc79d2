/*
 * Finds or adds an item in a std::map, whose nodes never move when later keys arrive.
 */
#include "host/ParameterSet.h"

namespace host {

ParameterItem& ParameterSet::Item(std::string_view key) {
  auto it = items_.find(key);
  if (it == items_.end()) it = items_.emplace(std::string(key), ParameterItem{}).first;
  return it->second;
}

}  // namespace host
