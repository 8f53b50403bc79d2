// cRTFDocument: a Rich Text Format document built from text runs, paragraphs, tables
// and pictures in the order they are added, with page set-up, header, footer and page
// number, rendered onto the library's template by Save.
//
// Elements added through AddText, AddParagraph, AddTable and AddPicture are recorded in
// the document's node list and rendered in that order; elements added through a
// collection's own Add (Texts()->Add) are not rendered. Elements are shared: a change
// through any reference before Save is what Save renders. Not thread-safe.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "rtf/model/node.h"
#include "rtf/model/paragraph.h"
#include "rtf/model/picture.h"
#include "rtf/model/property.h"
#include "rtf/model/table.h"
#include "rtf/model/text.h"

namespace kxRTF {

// Arguments of cRTFDocument::AddPicture, in positional order. WidthOld and HeightOld are
// accepted and not used (the measured size is recorded instead).
struct AddPictureArgs {
  std::string FileName = {};
  int32_t Width = 0;   // twips; 0 = the natural width, written back
  int32_t Height = 0;  // twips; 0 = the natural height, written back
  int32_t Alignment = 0;
  std::string sKey = {};  // "" = no key
  int32_t ScaleX = 100;
  int32_t ScaleY = 100;
  int32_t CropLeft = 0;
  int32_t CropRight = 0;
  int32_t CropTop = 0;
  int32_t CropBottom = 0;
  int32_t WidthOld = 100;
  int32_t HeightOld = 100;
  int32_t PicType = 0;
  bool AddCRLF = true;  // becomes the picture's SingleLine
};

class cRTFDocument : public platform::Object {
 public:
  // Copies the template into the working template text; PageNumber true,
  // PageNumberAlign 3, PageHeadAlign 2, PageFooterAlign 2; empty collections.
  cRTFDocument();

  // The four content collections. Setting one shares the given collection (null throws
  // MemberError); the node list keeps addressing by index.
  const std::shared_ptr<cRTFTexts>& Texts() const { return Texts_; }
  void Texts(std::shared_ptr<cRTFTexts> value);
  const std::shared_ptr<cRTFPictures>& Pictures() const { return Pictures_; }
  void Pictures(std::shared_ptr<cRTFPictures> value);
  const std::shared_ptr<cRTFTables>& Tables() const { return Tables_; }
  void Tables(std::shared_ptr<cRTFTables> value);
  const std::shared_ptr<cRTFParagraphs>& Paragraphs() const { return Paragraphs_; }
  void Paragraphs(std::shared_ptr<cRTFParagraphs> value);

  // Each adds through the matching collection, then records a node for the new element.
  // Returns the element's index. Throws CollectionError on a duplicate key (no node).
  int32_t AddText(const AddTextArgs& args);
  int32_t AddParagraph(const AddParagraphArgs& args = {});
  int32_t AddTable(const AddTableArgs& args = {});
  // Measures the picture file (a missing or unknown file measures 0 x 0), replaces a
  // Width or Height of 0 with the natural size in twips (screen twips per pixel) and
  // writes the replaced values back into `args`; records the natural size as WidthOld and
  // HeightOld and AddCRLF as SingleLine. Does not fail on a missing file.
  int32_t AddPicture(AddPictureArgs& args);
  int32_t AddPicture(AddPictureArgs&& args) { return AddPicture(args); }

  // The last element of Texts, Paragraphs, Pictures, Tables. Throw CollectionError when
  // the collection is empty.
  std::shared_ptr<cRTFText> LastText() const { return Texts_->LastText(); }
  std::shared_ptr<cRTFParagraph> LastParagraph() const;
  std::shared_ptr<cRTFPicture> LastPicture() const { return Pictures_->LastPicture(); }
  std::shared_ptr<cRTFTable> LastTable() const { return Tables_->LastTable(); }

  // Renders the document into TextRTF and writes it to FileName (a non-blank
  // strFileName replaces FileName first) in code page 936; characters without a form
  // there are written as RTF Unicode escapes. Each element's text goes to the file as soon
  // as it is rendered; the file is replaced through a temporary file, so a failed write or
  // rendering keeps the old one, and TextRTF is built whatever happens to the file (a
  // failed rendering leaves it as it was). With OpenRTFInstance set, opens the
  // written file in the word processor (a missing one is reported in a message box and
  // is no failure). Returns true when the file was written; false, silently, when there
  // is no file name (TextRTF is still built), and false after a message box
  // "保存数据时出错，原因:" + description when anything fails. Never throws.
  // Changes the model: document defaults and line breaks go into the elements, and the
  // working template and body text keep what this call filled in.
  bool Save(const std::string& strFileName = "");

  KXRTF_TEXT_PROPERTY(FileName)
  // The rendered document, set by Save; a client may set it, and the next Save
  // overwrites it.
  const std::string& TextRTF() const { return TextRTF_; }
  void TextRTF(std::string value);
  KXRTF_TEXT_PROPERTY(Caption)
  KXRTF_TEXT_PROPERTY(PageHead)
  KXRTF_TEXT_PROPERTY(PageFooter)
  KXRTF_PROPERTY(bool, PageNumber, true)
  KXRTF_PROPERTY(int32_t, PageNumberAlign, 3)
  KXRTF_PROPERTY(int32_t, PageHeadAlign, 2)
  KXRTF_PROPERTY(int32_t, PageFooterAlign, 2)
  KXRTF_PROPERTY(int32_t, SpaceBefore, 0)
  KXRTF_PROPERTY(int32_t, SpaceAfter, 0)
  KXRTF_PROPERTY(int32_t, SpaceLine, 0)  // default member
  KXRTF_PROPERTY(int32_t, SpaceFirstLine, 0)
  KXRTF_PROPERTY(int32_t, FontSizeDefault, 0)
  KXRTF_PROPERTY(int32_t, DrawingDirection, 0)
  KXRTF_PROPERTY(int32_t, DefaultTabWidth, 0)  // below 1 = 420
  KXRTF_PROPERTY(int32_t, ViewKind, 0)         // below 1 = page view
  KXRTF_PROPERTY(int32_t, ViewScale, 0)        // below 1 = 100
  KXRTF_PROPERTY(int32_t, PaperSize, 0)        // used when PaperWidth, PaperHeight <= 0
  KXRTF_PROPERTY(int32_t, PaperWidth, 0)
  KXRTF_PROPERTY(int32_t, PaperHeight, 0)
  KXRTF_PROPERTY(int32_t, MarginLeft, 0)    // below 1 = 1800
  KXRTF_PROPERTY(int32_t, MarginRight, 0)   // below 1 = 1800
  KXRTF_PROPERTY(int32_t, MarginTop, 0)     // below 1 = 1440
  KXRTF_PROPERTY(int32_t, MarginBottom, 0)  // below 1 = 1440
  KXRTF_PROPERTY(int32_t, MarginGutter, 0)  // below 1 = 0
  KXRTF_PROPERTY(int32_t, PageBorderStyle, 0)
  KXRTF_PROPERTY(int32_t, PageBorderWidth, 0)  // 0 = 15
  KXRTF_PROPERTY(int32_t, PageBorderColor, 0)
  KXRTF_PROPERTY(int32_t, PageBorderArt, 0)    // 1 to 165; before PageBorderStyle
  KXRTF_PROPERTY(int32_t, PageBorderSpace, 0)  // below 1 = 480

 public:
  // Write only: open the saved file in the word processor after a successful write.
  void OpenRTFInstance(bool value) { OpenRTFInstance_ = value; }

  // Starts the word processor that the registry names on `file_name`, without a shell and
  // without waiting: what Save does with OpenRTFInstance set, for a client that writes and
  // opens in two steps. Returns true when it was started, false when the registry names
  // none; throws Error (errors.h) with the system's reason when it cannot be started.
  static bool OpenInWord(const std::string& file_name);

 private:
  // Puts the body back into BodyText_ when the last Save left it inside TextRTF_.
  void TakeBodyBack();
  // Renders every node into BodyText_, calling rendered after each (throws what an element
  // throws).
  void RenderNodes(const std::function<void()>& rendered);
  // The library's RTF template, as a new document copies it.
  static std::string LoadTemplate();

  bool OpenRTFInstance_ = false;
  std::shared_ptr<cRTFNodes> NodeList_;
  std::shared_ptr<cRTFTexts> Texts_;
  std::shared_ptr<cRTFPictures> Pictures_;
  std::shared_ptr<cRTFTables> Tables_;
  std::shared_ptr<cRTFParagraphs> Paragraphs_;
  std::string TemplateText_;
  std::string BodyText_;
  std::string TextRTF_;
  // Save moves the body into TextRTF_ (after the template) rather than copying it; while
  // it is there BodyText_ is empty and this holds its place.
  struct BodyPlace {
    std::size_t offset;
    std::size_t size;
  };
  std::optional<BodyPlace> body_in_text_rtf_;
};

}  // namespace kxRTF
