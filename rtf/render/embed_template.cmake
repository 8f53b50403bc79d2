# cmake -DIN=template.rtf -DOUT=template_text.cpp -P embed_template.cmake
# Writes a source file that holds the bytes of the RTF template and defines
# kxRTF::DocumentTemplate(). Every line of the result ends in CR LF whatever line ends the
# checked-out file has.
file(READ "${IN}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REPLACE "0x0d," "" bytes "${bytes}")
string(REPLACE "0x0a," "0x0d,0x0a,\n" bytes "${bytes}")
file(WRITE "${OUT}.tmp" "// Generated from rtf/render/template.rtf by embed_template.cmake; do not edit.
#include \"rtf/render/template.h\"

namespace kxRTF {
namespace {
constexpr unsigned char kTemplateBytes[] = {
${bytes}};
}  // namespace

std::string_view DocumentTemplate() {
  return {reinterpret_cast<const char*>(kTemplateBytes), sizeof kTemplateBytes};
}

}  // namespace kxRTF
")
file(RENAME "${OUT}.tmp" "${OUT}")
