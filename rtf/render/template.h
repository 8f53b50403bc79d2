// The RTF template every document is rendered onto, built into the library from
// rtf/render/template.rtf.
//
// It is RTF in lines ended by CR LF, without the closing brace (the body and the final "}"
// are appended). In order it holds: the document header ("\ansicpg936", "\uc2", default
// font 13); the font table (Times New Roman 0, Arial 1, Wingdings 10, 宋体 13, 黑体 17, their
// vertical faces 49 and 52, the script faces 270-278 and 280-288, SimSun Western 402 and
// the vertical face's Western face 762), Chinese names in code page 936 "\'" escapes; the
// colour table (automatic, then the sixteen colours of ColorEnum in order); the style sheet
// (Normal, heading 1 to 3 as styles 1 to 3, character style 10, table style 11); latent
// styles; four nine-level lists and the overrides "\ls1" (numbered, hybrid), "\ls2"
// (bullets, hybrid), "\ls3" (numbered), "\ls4" (bullets); the revision table and the
// generator; the information group; and three placeholder lines that Save replaces:
// kDocumentPropertiesPlaceholder, then the line-break character sets, then
// kSectionPropertiesPlaceholder, then kHeaderFooterPlaceholder directly followed by the
// nine "\*\pnseclvl" groups. Apart from the placeholders the text is ASCII.
#pragma once

#include <string_view>

namespace kxRTF {

inline constexpr std::string_view kDocumentPropertiesPlaceholder = "<文档属性>";
inline constexpr std::string_view kSectionPropertiesPlaceholder = "<节属性>";
inline constexpr std::string_view kHeaderFooterPlaceholder = "<页眉页脚>";

// The template text (UTF-8; static storage, valid for the life of the program).
std::string_view DocumentTemplate();

}  // namespace kxRTF
