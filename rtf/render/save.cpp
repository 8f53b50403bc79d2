// Save: renders the node list onto the template, fills the three placeholders, writes
// the file as it renders and optionally opens it.
#include <exception>
#include <optional>
#include <string_view>

#include "platform/MessageBox.h"
#include "platform/cp936_file.h"
#include "rtf/model/document.h"
#include "rtf/render/defaults.h"
#include "rtf/render/document_parts.h"
#include "rtf/render/rtf_text.h"
#include "rtf/render/template.h"

namespace kxRTF {
namespace {

// Replaces every occurrence of `placeholder` in `text` with what `write` appends.
template <class Write>
void FillPlaceholder(std::string& text, std::string_view placeholder, Write write) {
  if (text.find(placeholder) == std::string::npos) return;
  std::string piece;
  write(piece);
  std::string result;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find(placeholder, from)) != std::string::npos;
       from = at + placeholder.size()) {
    result.append(text, from, at - from);
    result += piece;
  }
  result.append(text, from);
  text = std::move(result);
}

bool HasNonSpace(const std::string& s) { return s.find_first_not_of(' ') != std::string::npos; }

// Room for the nodes' text before any of them has been measured.
constexpr std::size_t kFirstRoom = std::size_t{64} << 10;

// The file a Save writes as the document is rendered: after each node what the text has
// gained goes to the file (in code page 936, a block at a time), so the converted text is
// never held whole. A failed write is kept until the text is whole, so the text is built
// whatever happens to the file; an uncommitted file leaves the earlier one as it was.
class RenderedFile {
 public:
  explicit RenderedFile(const std::string& name) {
    if (!name.empty()) file_.emplace(name, AppendUnicodeEscape);
  }

  // Writes what text has gained since the last write.
  void Write(const std::string& text) {
    if (!file_ || failure_) return;
    try {
      file_->Append(std::string_view(text).substr(written_));
      written_ = text.size();
    } catch (...) {
      failure_ = std::current_exception();
    }
  }

  // Writes the rest of the whole text and replaces the file; throws the first failure.
  void Commit(const std::string& text) {
    Write(text);
    if (failure_) std::rethrow_exception(failure_);
    if (file_) file_->Commit();
  }

 private:
  std::optional<platform::Cp936File> file_;
  std::size_t written_ = 0;
  std::exception_ptr failure_;
};

}  // namespace

std::string cRTFDocument::LoadTemplate() { return std::string(DocumentTemplate()); }

void cRTFDocument::RenderNodes(const std::function<void()>& rendered) {
  for (const auto& node : *NodeList_) {
    const std::string& type = node->NodeType();
    if (type == kNodeText) {
      const auto run = Texts_->Item(node->SubID());
      render::GiveDefaults(*run, *this);
      run->AppendTextRTF(BodyText_);
    } else if (type == kNodePicture) {
      Pictures_->Item(node->SubID())->AppendTextRTF(BodyText_);
    } else if (type == kNodeTable) {
      Tables_->Item(node->SubID())->AppendTextRTF(BodyText_);
    } else if (type == kNodeParagraph) {
      const auto paragraph = Paragraphs_->Item(node->SubID());
      render::GiveDefaults(*paragraph, *this);
      paragraph->AppendTextRTF(BodyText_);
    }
    rendered();
  }
}

bool cRTFDocument::Save(const std::string& strFileName) {
  try {
    TakeBodyBack();
    if (HasNonSpace(strFileName)) FileName_ = strFileName;
    std::string filled = TemplateText_;
    FillPlaceholder(filled, kHeaderFooterPlaceholder,
                    [this](std::string& out) { render::AppendHeaderFooter(out, *this); });
    FillPlaceholder(filled, kDocumentPropertiesPlaceholder,
                    [this](std::string& out) { render::AppendDocumentProperties(out, *this); });
    FillPlaceholder(filled, kSectionPropertiesPlaceholder,
                    [this](std::string& out) { render::AppendSectionProperties(out, *this); });
    // TextRTF = template, body, "}" in one buffer: the nodes are rendered straight after
    // the filled template and the body so far, so no part of the text is moved or copied
    // again (a large table reserves the room it needs once, see table_rtf.cpp).
    std::string out;
    out.reserve(filled.size() + BodyText_.size() + kFirstRoom);
    out += filled;
    out += BodyText_;
    BodyText_ = std::move(out);
    RenderedFile file(FileName_);
    try {
      RenderNodes([&] { file.Write(BodyText_); });
    } catch (...) {
      BodyText_.erase(0, filled.size());  // the body keeps what was rendered, as before
      throw;
    }
    TemplateText_ = std::move(filled);
    const std::size_t body_size = BodyText_.size() - TemplateText_.size();
    TextRTF_ = std::move(BodyText_);
    BodyText_.clear();
    TextRTF_ += '}';
    body_in_text_rtf_ = BodyPlace{TemplateText_.size(), body_size};
    if (FileName_.empty()) return false;
    file.Commit(TextRTF_);
    if (OpenRTFInstance_ && !OpenInWord(FileName_)) {
      platform::MsgBox("不能定位 Microsoft Excel 或者 Excel Viewer 在系统中的位置.",
                       platform::vbExclamation, "应用程序未找到");
    }
    return true;
  } catch (const std::exception& e) {
    platform::MsgBox(std::string("保存数据时出错，原因:") + e.what(), platform::vbExclamation,
                     "提示：");
    return false;
  }
}

}  // namespace kxRTF
