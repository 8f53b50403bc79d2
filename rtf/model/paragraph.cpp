/*
 * Keeps a paragraph's runs in a shared, replaceable collection, and makes new paragraphs from an
 * argument struct, appending each once its fields are set.
 */
#include "rtf/model/paragraph.h"

#include "rtf/model/errors.h"

namespace kxRTF {

cRTFParagraph::cRTFParagraph() : Texts_(std::make_shared<cRTFTexts>()) {}

void cRTFParagraph::Texts(std::shared_ptr<cRTFTexts> texts) {
  if (!texts) throw MemberError("cRTFParagraph.Texts: a collection is required");
  Texts_ = std::move(texts);
}

int32_t cRTFParagraph::AddText(const AddTextArgs& args) {
  const int32_t index = Texts_->Add(args);
  // Read from the collection rather than incremented, so runs added directly through Texts() are
  // counted too.
  Count_ = Texts_->Count();
  return index;
}

int32_t cRTFParagraphs::Add(const AddParagraphArgs& a) {
  auto p = std::make_shared<cRTFParagraph>();
  p->IsInTable(a.IsInTable);
  p->SpaceBefore(a.SpaceBefore);
  p->SpaceAfter(a.SpaceAfter);
  p->SpaceLine(a.SpaceLine);
  p->SpaceFirstLine(a.SpaceFirstLine);
  p->FontSizeDefault(a.FontSizeDefault);
  return Append(std::move(p), a.sKey);
}

}  // namespace kxRTF
