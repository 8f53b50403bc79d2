// Access keys of captions: "科目编码&B：" underlines B, and Alt+B acts on the control.
#pragma once

#include <string_view>

namespace platform {

// The character after the first single "&" of the caption ("&&" is a literal ampersand),
// with ASCII letters upper-cased; 0 when the caption has none.
char32_t AccessKeyOf(std::string_view caption);

// The key code of KeyDown that presses the access key ch (ASCII letters and digits have
// their upper-case code); 0 for characters that no key code names.
int AccessKeyCode(char32_t ch);

}  // namespace platform
