// Which characters East Asian text shows at full width.
#pragma once

namespace platform {

// True for the wide East Asian characters: CJK ideographs, kana, hangul, CJK punctuation,
// full-width forms and signs. A grid gives them two character cells, and a CJK font draws
// them one em wide.
bool IsWideCharacter(char32_t cp);

}  // namespace platform
