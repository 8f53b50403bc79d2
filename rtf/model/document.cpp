/*
 * Each Add method stores the element in its typed collection, then files the returned index with a
 * type tag in NodeList_, which thus holds the order across types. The rendered body can sit in
 * BodyText_ or inside TextRTF_; body_in_text_rtf_ marks the second case.
 */
#include "rtf/model/document.h"

#include "rtf/model/errors.h"

namespace kxRTF {
namespace {

template <class C>
void SetCollection(std::shared_ptr<C>& member, std::shared_ptr<C> value, const char* name) {
  if (!value) throw MemberError(std::string("cRTFDocument.") + name + ": a collection is required");
  member = std::move(value);
}

}  // namespace

cRTFDocument::cRTFDocument()
    : NodeList_(std::make_shared<cRTFNodes>()),
      Texts_(std::make_shared<cRTFTexts>()),
      Pictures_(std::make_shared<cRTFPictures>()),
      Tables_(std::make_shared<cRTFTables>()),
      Paragraphs_(std::make_shared<cRTFParagraphs>()) {
  TemplateText_ = LoadTemplate();
}

void cRTFDocument::Texts(std::shared_ptr<cRTFTexts> value) {
  SetCollection(Texts_, std::move(value), "Texts");
}
void cRTFDocument::Pictures(std::shared_ptr<cRTFPictures> value) {
  SetCollection(Pictures_, std::move(value), "Pictures");
}
void cRTFDocument::Tables(std::shared_ptr<cRTFTables> value) {
  SetCollection(Tables_, std::move(value), "Tables");
}
void cRTFDocument::Paragraphs(std::shared_ptr<cRTFParagraphs> value) {
  SetCollection(Paragraphs_, std::move(value), "Paragraphs");
}

int32_t cRTFDocument::AddText(const AddTextArgs& args) {
  // Adding the run first lets a duplicate key throw before any node exists. With two runs held, k
  // is 3 and the node records (3, kNodeText).
  const int32_t k = Texts_->Add(args);
  NodeList_->Add(k, kNodeText);
  return k;
}

int32_t cRTFDocument::AddParagraph(const AddParagraphArgs& args) {
  const int32_t k = Paragraphs_->Add(args);
  NodeList_->Add(k, kNodeParagraph);
  return k;
}

int32_t cRTFDocument::AddTable(const AddTableArgs& args) {
  const int32_t k = Tables_->Add(args);
  NodeList_->Add(k, kNodeTable);
  return k;
}

void cRTFDocument::TextRTF(std::string value) {
  // The body must be copied out before TextRTF_ is replaced, because its saved offset and size
  // index the current string.
  TakeBodyBack();
  TextRTF_ = std::move(value);
}

void cRTFDocument::TakeBodyBack() {
  if (!body_in_text_rtf_) return;
  BodyText_.assign(TextRTF_, body_in_text_rtf_->offset, body_in_text_rtf_->size);
  // Cleared so that a second call returns early and leaves BodyText_ alone.
  body_in_text_rtf_.reset();
}

std::shared_ptr<cRTFParagraph> cRTFDocument::LastParagraph() const {
  return Paragraphs_->Item(Paragraphs_->Count());
}

}  // namespace kxRTF
