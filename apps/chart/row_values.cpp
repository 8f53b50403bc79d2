#include "apps/chart/row_values.h"

#include "platform/text.h"

namespace chart {
namespace {

using QVN_J_RWT::AccountRecord;

constexpr int kCategory = 4;  // index of 科目类别 in ChartColumns()

bool IsSpaceOrTab(char c) { return c == ' ' || c == '\t'; }

Rejection Reject(const RowView& row, int column, std::string_view value, std::string_view why) {
  return MakeRejection(row.line, ChartColumns()[column].header, value, why);
}

// True for a control character other than tab, CR and LF: C0, DEL, or C1 (U+0080..U+009F,
// in UTF-8 0xC2 0x80..0x9F).
bool HasControl(std::string_view v) {
  for (std::size_t i = 0; i < v.size(); ++i) {
    const auto b = static_cast<unsigned char>(v[i]);
    if ((b < 0x20 && b != '\t' && b != '\r' && b != '\n') || b == 0x7F) return true;
    if (b == 0xC2 && i + 1 < v.size() && (static_cast<unsigned char>(v[i + 1]) & 0xE0) == 0x80)
      return true;
  }
  return false;
}

// The length of UTF-8 text in UTF-16 units, as a text box counts it.
std::size_t Utf16Length(std::string_view v) {
  std::size_t n = 0;
  for (const char c : v) {
    const auto b = static_cast<unsigned char>(c);
    n += (b & 0xC0) != 0x80;  // a character starts here
    n += b >= 0xF0;           // beyond the basic plane: a surrogate pair
  }
  return n;
}

// Blanks and characters that take no room: what a name cannot be made of alone.
bool IsBlankOrInvisible(char32_t c) {
  return c <= 0x20 || c == 0x7F || (c >= 0x80 && c <= 0xA0) || c == 0xAD || c == 0x034F ||
         c == 0x115F || c == 0x1160 || c == 0x1680 || c == 0x180E || (c >= 0x2000 && c <= 0x200F) ||
         (c >= 0x2028 && c <= 0x202F) || (c >= 0x205F && c <= 0x206F) || c == 0x3000 ||
         c == 0x3164 || c == 0xFEFF || c == 0xFFA0;
}

// REQUIRES: v is valid UTF-8.
bool IsBlankText(std::string_view v) {
  for (std::size_t i = 0; i < v.size();) {
    const auto b = static_cast<unsigned char>(v[i]);
    const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    char32_t c = n == 1 ? b : b & (0x7F >> n);
    for (int k = 1; k < n && i + k < v.size(); ++k)
      c = c << 6 | (static_cast<unsigned char>(v[i + k]) & 0x3F);
    if (!IsBlankOrInvisible(c)) return false;
    i += static_cast<std::size_t>(n);
  }
  return true;
}

// Looks a reference name up; false when it is not there.
bool Lookup(const std::unordered_map<std::string, int32_t>& names, std::string_view name,
            int32_t& id) {
  const auto it = names.find(std::string(name));
  if (it == names.end()) return false;
  id = it->second;
  return true;
}

// The category cell: known and unambiguous. (Whether it is in the parent's base category
// is checked once every row is read, as the parent may change later in the file.)
std::string_view TakeCategory(std::string_view v, const StoreSnapshot& store, bool direction_given,
                              AccountRecord& rec) {
  const std::string name(v);
  if (store.ambiguous_categories.contains(name)) return kMsgAmbiguousCategory;
  const auto it = store.categories.find(name);
  if (it == store.categories.end()) return kMsgUnknownCategory;
  rec.科目类别ID = it->second.id;
  // As choosing a category in the edit form does, it brings its balance direction.
  if (!direction_given && !it->second.direction.empty()) rec.余额方向 = it->second.direction;
  return {};
}

// One non-empty cell of column c; "" when taken, else why not.
std::string_view TakeCell(const ChartColumn& c, std::string_view v, AccountRecord& rec,
                          const StoreSnapshot& store) {
  switch (c.kind) {
    case ColumnKind::kText:
      (c.header == "科目名称" ? rec.科目名称 : rec.助忆词).assign(v);
      return {};
    case ColumnKind::kDirection:
      if (v != "借" && v != "贷") return kMsgDirection;
      rec.余额方向.assign(v);
      return {};
    case ColumnKind::kCurrencyKind:
      return Lookup(store.currency_kinds, v, rec.核算币别种类ID) ? "" : kMsgUnknownKind;
    case ColumnKind::kCurrency:
      return Lookup(store.currencies, v, rec.币种ID) ? "" : kMsgUnknownCurrency;
    case ColumnKind::kItem:
      return Lookup(store.items, v, rec.核算项目ID) ? "" : kMsgUnknownItem;
    case ColumnKind::kUnit:
      return Lookup(store.units, v, rec.数量单位ID) ? "" : kMsgUnknownUnit;
    case ColumnKind::kFlag:
      if (v != "0" && v != "1") return kMsgFlag;
      // The column's own member pointer selects which flag of the record is set.
      rec.*c.flag = v == "1" ? 1 : 0;
      return {};
    default:  // the code, the category (taken before) and the columns not read
      return {};
  }
}

}  // namespace

ColumnPositions PositionsOf(const std::vector<std::string>& header) {
  ColumnPositions pos;
  pos.fill(-1);
  for (std::size_t i = 0; i < header.size(); ++i) {
    const int c = ChartColumnIndex(platform::Trim(header[i]));
    // A known index must stay below 32, the size of ColumnPositions.
    if (c >= 0 && pos[c] < 0) pos[c] = static_cast<int>(i);
  }
  return pos;
}

std::string_view CellOf(const RowView& row, const ColumnPositions& pos, int column) {
  const int i = pos[column];
  if (i < 0 || static_cast<std::size_t>(i) >= row.fields.size()) return {};
  std::string_view v = row.fields[static_cast<std::size_t>(i)];
  // A loop rather than find_first_not_of, which searches the set of blanks for each byte:
  // this runs for every cell of every row.
  while (!v.empty() && IsSpaceOrTab(v.front())) v.remove_prefix(1);
  while (!v.empty() && IsSpaceOrTab(v.back())) v.remove_suffix(1);
  if (v.starts_with('\'')) v.remove_prefix(1);
  return v;
}

std::optional<Rejection> TextProblem(const RowView& row, const ColumnPositions& pos) {
  const auto columns = ChartColumns();
  for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
    const std::string_view v = CellOf(row, pos, c);
    if (v.empty()) continue;
    if (HasControl(v)) return Reject(row, c, v, kMsgControl);
    if (columns[c].kind != ColumnKind::kText) continue;
    if (v.front() == '\r' || v.front() == '\n') return Reject(row, c, v, kMsgLeadingBreak);
    if (v.size() > kMaxTextLength && Utf16Length(v) > kMaxTextLength)
      return Reject(row, c, v, kMsgTooLong);
  }
  return std::nullopt;
}

std::optional<Rejection> ApplyCells(const RowView& row, const ColumnPositions& pos,
                                    const StoreSnapshot& store, int32_t parent_base,
                                    AccountRecord& rec) {
  const auto columns = ChartColumns();
  const std::string_view category = CellOf(row, pos, kCategory);
  if (!category.empty()) {
    const bool direction_given = !CellOf(row, pos, ChartColumnIndex("余额方向")).empty();
    if (auto why = TakeCategory(category, store, direction_given, rec); !why.empty())
      return Reject(row, kCategory, category, why);
  } else if (parent_base == 0 && rec.科目类别ID < 0) {
    return Reject(row, kCategory, "", kMsgNoCategory);
  }
  for (int c = 1; c < static_cast<int>(columns.size()); ++c) {
    const std::string_view v = CellOf(row, pos, c);
    const bool text = columns[c].kind == ColumnKind::kText && pos[c] >= 0;
    if (v.empty() && !text) continue;
    if (auto why = TakeCell(columns[c], v, rec, store); !why.empty()) return Reject(row, c, v, why);
  }
  if (IsBlankText(rec.科目名称))
    return Reject(row, ChartColumnIndex("科目名称"), "", kMsgNameEmpty);
  if (rec.核算币别种类ID == 1 && rec.币种ID < 0)
    return Reject(row, ChartColumnIndex("外币名称"), "", kMsgNoCurrency);
  return std::nullopt;
}

}  // namespace chart
