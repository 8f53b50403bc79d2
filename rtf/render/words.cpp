/*
 * Turns enumeration values into RTF control words by position: the value indexes a constant array,
 * and a value outside the array gives that function's default. The array lookups go through Pick,
 * except Paper, which returns a struct and checks its own range; DrawingDirection is a plain
 * comparison. No state is kept, so calls may come in any order, and the returned views point at
 * string literals that outlive every caller. The order of the entries is therefore the contract:
 * inserting or sorting one changes the word of each value after it.
 */
#include "rtf/render/words.h"

#include <array>

namespace kxRTF::words {
namespace {

// The entry at `value` of a table indexed from 0, or `other` outside it.
template <std::size_t N>
std::string_view Pick(const std::array<std::string_view, N>& table, int64_t value,
                      std::string_view other) {
  // Both bounds are tested before the table is read. An empty entry inside the table is returned
  // as it is and not replaced by `other`: CellPattern(0) gives "", while CellPattern(13), one past
  // the end, gives "\clshdrawnil".
  return value >= 0 && static_cast<std::size_t>(value) < N ? table[value] : other;
}

}  // namespace

std::string_view Alignment(int32_t a) {
  // Entries 0 and 1 are both left, so an unset alignment and an explicit left one give the same
  // word. 5 gives "\qd"; 6 and -1 fall back to "\ql".
  static constexpr std::array<std::string_view, 6> kWords = {"\\ql", "\\ql", "\\qc",
                                                             "\\qr", "\\qj", "\\qd"};
  return Pick(kWords, a, "\\ql");
}

std::string_view HeaderAlignment(int32_t a) {
  // Differs from Alignment in entry 0 and in the default, both centred here. An explicit 1 still
  // gives left.
  static constexpr std::array<std::string_view, 6> kWords = {"\\qc", "\\ql", "\\qc",
                                                             "\\qr", "\\qj", "\\qd"};
  return Pick(kWords, a, "\\qc");
}

std::string_view PageNumberPosition(int32_t a) {
  // The order is right, left, centre, unlike the left, centre, right of Alignment, so the two
  // tables can't be shared. 3, which is right in Alignment, is past the end here and reaches
  // "\posxr" through the default.
  static constexpr std::array<std::string_view, 3> kWords = {"\\posxr", "\\posxl", "\\posxc"};
  return Pick(kWords, a, "\\posxr");
}

std::string_view Underline(int32_t u) {
  // The empty entry 0 keeps the kinds 1 to 17 at their own index. The words happen to run
  // alphabetically, but a new one must not be sorted in, as it would renumber the kinds behind it.
  static constexpr std::array<std::string_view, 18> kWords = {"",
                                                              "\\ul",
                                                              "\\uld",
                                                              "\\uldash",
                                                              "\\uldashd",
                                                              "\\uldashdd",
                                                              "\\uldb",
                                                              "\\ulhwave",
                                                              "\\ulldash",
                                                              "\\ulth",
                                                              "\\ulthd",
                                                              "\\ulthdash",
                                                              "\\ulthdashd",
                                                              "\\ulthdashdd",
                                                              "\\ulthldash",
                                                              "\\ululdbwave",
                                                              "\\ulw",
                                                              "\\ulwave"};
  return u == 0 ? std::string_view() : Pick(kWords, u, "\\ulnone");
}

std::string_view CharPattern(int32_t p) {
  static constexpr std::array<std::string_view, 13> kWords = {"",
                                                              "\\chbghoriz",
                                                              "\\chbgvert",
                                                              "\\chbgfdiag",
                                                              "\\chbgbdiag",
                                                              "\\chbgcross",
                                                              "\\chbgdcross",
                                                              "\\chbgdkhoriz",
                                                              "\\chbgdkvert",
                                                              "\\chbgdkfdiag",
                                                              "\\chbgdkbdiag",
                                                              "\\chbgdkcross",
                                                              "\\chbgdkdcross"};
  // An unknown pattern gives the same empty text as 0. AppendCharShading tests PatType itself, so
  // for 13 it writes no pattern word but still writes the colours.
  return Pick(kWords, p, "");
}

std::string_view CellPattern(int32_t p) {
  // Same pattern order as CharPattern, but the words can't be derived by swapping the prefix:
  // entry 7 ends in "hor" here and in "horiz" there.
  static constexpr std::array<std::string_view, 13> kWords = {"",
                                                              "\\clbghoriz",
                                                              "\\clbgvert",
                                                              "\\clbgfdiag",
                                                              "\\clbgbdiag",
                                                              "\\clbgcross",
                                                              "\\clbgdcross",
                                                              "\\clbgdkhor",
                                                              "\\clbgdkvert",
                                                              "\\clbgdkfdiag",
                                                              "\\clbgdkbdiag",
                                                              "\\clbgdkcross",
                                                              "\\clbgdkdcross"};
  return Pick(kWords, p, "\\clshdrawnil");
}

std::string_view BorderStyle(int32_t b) {
  // 0 and 2 both draw a single line. Having no border takes an explicit 1, since 0 and unknown
  // values such as 29 give "\brdrs".
  static constexpr std::array<std::string_view, 29> kWords = {
      "\\brdrs",        "\\brdrnone",       "\\brdrs",        "\\brdrth",       "\\brdrsh",
      "\\brdrdb",       "\\brdrdot",        "\\brdrdash",     "\\brdrhair",     "\\brdrinset",
      "\\brdrdashsm",   "\\brdrdashd",      "\\brdrdashdd",   "\\brdroutset",   "\\brdrtriple",
      "\\brdrtnthsg",   "\\brdrthtnsg",     "\\brdrtnthtnsg", "\\brdrtnthmg",   "\\brdrthtnmg",
      "\\brdrtnthtnmg", "\\brdrtnthlg",     "\\brdrthtnlg",   "\\brdrtnthtnlg", "\\brdrwavy",
      "\\brdrwavydb",   "\\brdrdashdotstr", "\\brdremboss",   "\\brdrengrave"};
  return Pick(kWords, b, "\\brdrs");
}

std::string_view VerticalAlignment(int32_t v) {
  static constexpr std::array<std::string_view, 4> kWords = {"\\clvertalt", "\\clvertalt",
                                                             "\\clvertalc", "\\clvertalb"};
  return Pick(kWords, v, "\\clvertalt");
}

std::string_view RowAlignment(int32_t r) {
  // Rows have no justified or distributed form: 4 and 5, valid in Alignment, fall back to left
  // here.
  static constexpr std::array<std::string_view, 4> kWords = {"\\trql", "\\trql", "\\trqc",
                                                             "\\trqr"};
  return Pick(kWords, r, "\\trql");
}

std::string_view DrawingDirection(int32_t d) { return d == 1 ? "\\vertsect" : "\\horzsect"; }

std::string_view ListBullet(int32_t l) {
  static constexpr std::array<std::string_view, 7> kBullets = {"\\'6c", "\\'6e", "\\'75", "\\'a8",
                                                               "\\'fc", "\\'d8", "\\'b2"};
  // ListType 9 is the first bullet, so 9 reads entry 0 and 15 entry 6; a numbered item's 8 becomes
  // -1 and gives "". Widening before the subtraction keeps the lowest 32-bit values from
  // overflowing. AppendBulletItem takes the same 9 off for "\ilvl", so bullet and list level must
  // change together.
  return Pick(kBullets, int64_t{l} - 9, "");
}

PaperSize Paper(int32_t p) {
  // Each pair is width, then height, and each is upright. At 1440 twips to the inch, 11906 is
  // about 210 mm.
  static constexpr std::array<PaperSize, 9> kSizes = {{{11906, 16838},
                                                       {12242, 15842},
                                                       {15842, 24477},
                                                       {12242, 20163},
                                                       {16840, 23814},
                                                       {11907, 16840},
                                                       {8392, 11907},
                                                       {14572, 20639},
                                                       {10319, 14572}}};
  // The 9 repeats the array's size, so adding a paper size means changing both. Entry 0 equals the
  // fallback, which makes unset and unknown sizes agree.
  return p >= 0 && p < 9 ? kSizes[p] : PaperSize{11906, 16838};
}

}  // namespace kxRTF::words
