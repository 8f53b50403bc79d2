/*
 * Scans code points rather than bytes, so a non-ASCII key comes back whole.
 */
#include "platform/access_key.h"

#include "platform/utf8.h"

namespace platform {

char32_t AccessKeyOf(std::string_view caption) {
  const std::vector<char32_t> cps = CodePoints(caption);
  // Stopping one short keeps i + 1 valid; a trailing "&" yields 0.
  for (std::size_t i = 0; i + 1 < cps.size(); ++i) {
    if (cps[i] != U'&') continue;
    if (cps[i + 1] == U'&') {
      ++i;  // "&&" is a literal ampersand
      continue;
    }
    const char32_t ch = cps[i + 1];
    return ch >= U'a' && ch <= U'z' ? ch - U'a' + U'A' : ch;
  }
  return 0;
}

}  // namespace platform
