/*
 * Builds an XLSX workbook through libxlsxwriter and puts it at its target only once it is
 * complete. WriteXlsxFile makes a temporary folder, lets the caller's function fill an XlsxBook
 * there, closes the book and then writes the finished bytes to the target. Within a book
 * BeginSheet comes first, then the cells row by row downwards, then Close. The methods share
 * error_: once it is set no more cells are added, and Close reports it.
 */
#include "apps/chart/xlsx_write.h"

#include <stdlib.h>
#include <xlsxwriter.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/cp936.h"
#include "platform/files.h"
#include "platform/utf8.h"

namespace chart {
namespace {

bool IsHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// True when text[i] begins "_xHHHH_", which a reader takes for an escaped character.
bool LooksLikeEscape(std::string_view text, std::size_t i) {
  // An escape is exactly seven characters long: "_x0041_" qualifies, "_x041_" does not. The length
  // test comes first and keeps the indexes after it inside text.
  if (i + 7 > text.size() || text[i] != '_' || text[i + 1] != 'x' || text[i + 6] != '_')
    return false;
  for (std::size_t k = i + 2; k < i + 6; ++k)
    if (!IsHex(text[k])) return false;
  return true;
}

// A folder of this process's own under the system's temporary folder, removed with what it
// holds: the library writes the workbook there by name, not at the target.
class PrivateFolder {
 public:
  PrivateFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kjkm-xlsx-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in the buffer itself, hence the writable string, and gives
    // access to the owner alone. When this throws, the destructor does not run, so there is no
    // half-made folder to remove.
    if (::mkdtemp(pattern.data()) == nullptr)
      throw platform::FileError("cannot create a temporary folder in \"" +
                                std::filesystem::temp_directory_path().string() +
                                "\": " + std::strerror(errno));
    path_ = pattern;
  }
  ~PrivateFolder() {
    // The error_code overload is used because an exception leaving a destructor would end the
    // program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // A copy would remove the folder while the other object still uses it.
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;

  std::string File(const char* name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace

std::string XlsxCellText(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    // NextUtf8 moves pos past the character, while LooksLikeEscape needs the place where it began.
    const std::size_t from = pos;
    char32_t cp = platform::NextUtf8(text, pos);
    if (cp == U'_' && LooksLikeEscape(text, from)) {
      // Only the underscore is replaced and the rest follows as ordinary characters: "_x0041_" is
      // stored as "_x005F_x0041_", which a reader turns back into "_x0041_".
      out += "_x005F_";
    } else if (cp < 0x20 && cp != U'\t' && cp != U'\n') {
      // cp is below 0x20, so two digits after "00" are enough: a CR (0x0D) gives "_x000D_". A NUL
      // becomes "_x0000_", so the c_str() taken from the result is not cut short there.
      out += "_x00";
      out += kHex[cp >> 4];
      out += kHex[cp & 0xF];
      out += '_';
    } else {
      if (cp == 0xFFFE || cp == 0xFFFF) cp = 0xFFFD;
      out += platform::Utf8Of(cp);  // written anew: what was no well-formed UTF-8 is U+FFFD
    }
  }
  return out;
}

struct XlsxBook::Impl {
  lxw_workbook* book = nullptr;
  lxw_worksheet* sheet = nullptr;
  lxw_format* bold = nullptr;
  lxw_format* text = nullptr;
  std::vector<bool> text_columns;  // of the current sheet
};

XlsxBook::XlsxBook(const std::string& path) : impl_(std::make_unique<Impl>()) {
  lxw_workbook_options options{};
  // The library cannot go back to a row it has flushed, so callers must write rows in ascending
  // order.
  options.constant_memory = LXW_TRUE;  // rows go to disk as they are written
  impl_->book = workbook_new_opt(path.c_str(), &options);
  if (!impl_->book) {
    error_ = "无法建立文件 " + path;
    return;
  }
  // Both formats belong to the workbook and are freed with it by workbook_close.
  impl_->bold = workbook_add_format(impl_->book);
  format_set_bold(impl_->bold);
  impl_->text = workbook_add_format(impl_->book);
  format_set_num_format(impl_->text, "@");
}

XlsxBook::~XlsxBook() {
  // Still set only when Close was not called, as when build throws. The book is freed here, but an
  // error in finishing the file goes unreported.
  if (impl_->book) workbook_close(impl_->book);
}

void XlsxBook::BeginSheet(std::string_view name, std::span<const XlsxColumn> columns) {
  if (!error_.empty()) return;
  impl_->sheet = workbook_add_worksheet(impl_->book, std::string(name).c_str());
  if (!impl_->sheet) {
    error_ = "无法建立工作表 " + std::string(name);
    return;
  }
  impl_->text_columns.assign(columns.size(), false);
  for (std::size_t c = 0; c < columns.size(); ++c) {
    const auto k = static_cast<lxw_col_t>(c);
    const XlsxColumn& column = columns[c];
    impl_->text_columns[c] = column.text_format;
    // worksheet_set_column needs a width in any case, so a text column that names none is given
    // the library's default.
    if (column.width > 0 || column.text_format)
      worksheet_set_column(impl_->sheet, k, k, column.width > 0 ? column.width : LXW_DEF_COL_WIDTH,
                           column.text_format ? impl_->text : nullptr);
  }
  worksheet_freeze_panes(impl_->sheet, 1, 0);
  for (std::size_t c = 0; c < columns.size() && error_.empty(); ++c) {
    const lxw_error e =
        worksheet_write_string(impl_->sheet, 0, static_cast<lxw_col_t>(c),
                               XlsxCellText(columns[c].header).c_str(), impl_->bold);
    if (e != LXW_NO_ERROR) error_ = lxw_strerror(e);
  }
}

bool XlsxBook::Text(int row, int column, std::string_view text) {
  if (!error_.empty()) return false;
  if (text.empty()) return true;
  const auto c = static_cast<std::size_t>(column);
  // A column beyond those given to BeginSheet has no flag and gets no format.
  lxw_format* format =
      c < impl_->text_columns.size() && impl_->text_columns[c] ? impl_->text : nullptr;
  const lxw_error e =
      worksheet_write_string(impl_->sheet, static_cast<lxw_row_t>(row),
                             static_cast<lxw_col_t>(column), XlsxCellText(text).c_str(), format);
  // The error stays, so one refused cell ends the writing of the whole book.
  if (e != LXW_NO_ERROR) error_ = lxw_strerror(e);
  return e == LXW_NO_ERROR;
}

bool XlsxBook::Number(int row, int column, double value) {
  if (!error_.empty()) return false;
  const lxw_error e = worksheet_write_number(impl_->sheet, static_cast<lxw_row_t>(row),
                                             static_cast<lxw_col_t>(column), value, nullptr);
  if (e != LXW_NO_ERROR) error_ = lxw_strerror(e);
  return e == LXW_NO_ERROR;
}

std::string XlsxBook::Close() {
  if (impl_->book) {
    const lxw_error e = workbook_close(impl_->book);
    if (e != LXW_NO_ERROR && error_.empty()) error_ = lxw_strerror(e);
  }
  // workbook_close frees the workbook even when it fails, so the pointer is dropped either way. A
  // second Close then only repeats error_, and the destructor has nothing to free.
  impl_->book = nullptr;
  return error_;
}

std::string WriteXlsxFile(const std::string& path,
                          const std::function<std::string(XlsxBook& book)>& build) {
  std::string error;
  try {
    const PrivateFolder folder;
    const std::string built = folder.File("book.xlsx");
    {
      XlsxBook book(built);
      error = build(book);
      const std::string closed = book.Close();
      // build's own error goes first; a cell error that build overlooked still comes out through
      // closed.
      if (error.empty()) error = closed;
    }
    // The target is then written as every file of the programs is: through a symbolic
    // link, a target that is no regular file refused, the old file kept on a failure.
    if (error.empty()) platform::WriteFileReplacing(path, platform::ReadWholeFile(built));
  } catch (const std::exception& e) {
    error = e.what();
  }
  return error;
}

}  // namespace chart
