#include "platform/wide_character.h"

namespace platform {

bool IsWideCharacter(char32_t cp) {
  return (cp >= 0x1100 && cp <= 0x115F) ||  // hangul jamo
         (cp >= 0x2E80 && cp <= 0xA4CF) ||  // CJK radicals .. yi, CJK punctuation, kana
         (cp >= 0xAC00 && cp <= 0xD7A3) ||  // hangul syllables
         (cp >= 0xF900 && cp <= 0xFAFF) ||  // CJK compatibility ideographs
         (cp >= 0xFE30 && cp <= 0xFE4F) ||  // CJK compatibility forms
         (cp >= 0xFF00 && cp <= 0xFF60) ||  // full-width forms
         (cp >= 0xFFE0 && cp <= 0xFFE6) ||  // full-width signs
         (cp >= 0x20000 && cp <= 0x3FFFD);  // supplementary ideographs
}

}  // namespace platform
