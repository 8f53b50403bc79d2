// Access keys of captions: "科目编码&B：" underlines B, and Alt+B acts on the control.
#pragma once

#include <string_view>

namespace platform {

// The character after the first single "&" of the caption ("&&" is a literal ampersand),
// with ASCII letters upper-cased; 0 when the caption has none.
char32_t AccessKeyOf(std::string_view caption);

}  // namespace platform
