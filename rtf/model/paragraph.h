// cRTFParagraph, a sequence of text runs closed by a paragraph mark, and cRTFParagraphs,
// the document's collection of paragraphs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "rtf/model/collection.h"
#include "rtf/model/property.h"
#include "rtf/model/run_spacing.h"
#include "rtf/model/text.h"

namespace kxRTF {

// Arguments of cRTFParagraphs::Add and cRTFDocument::AddParagraph, in positional order.
struct AddParagraphArgs {
  std::string sKey = {};  // "" = no key
  bool IsInTable = false;
  int32_t SpaceBefore = 0;
  int32_t SpaceAfter = 0;
  int32_t SpaceLine = 0;
  int32_t SpaceFirstLine = 0;
  int32_t FontSizeDefault = 0;
};

class cRTFParagraph : public platform::Object, public detail::RunSpacing<cRTFParagraph, true> {
 public:
  cRTFParagraph();

  // The runs (made at construction). Setting another collection shares it; null throws
  // MemberError.
  const std::shared_ptr<cRTFTexts>& Texts() const { return Texts_; }
  void Texts(std::shared_ptr<cRTFTexts> texts);

  // Texts().Add(args), then Count = Texts().Count(). Returns the run's index.
  // Throws CollectionError (duplicate key).
  int32_t AddText(const AddTextArgs& args);
  // The last run. Throws CollectionError when there is none.
  std::shared_ptr<cRTFText> LastText() const { return Texts_->LastText(); }

  // The paragraph's RTF. Changes its runs: appends CR LF to the last run's Text (again on
  // every call) and gives each run the paragraph's non-zero spacing and size where the
  // run's own value is 0. Throws CollectionError when the paragraph has no runs.
  std::string GetTextRTF();
  void AppendTextRTF(std::string& out);

  // Number of runs as AddText last counted them.
  KXRTF_PROPERTY(int32_t, Count, 0)

  // The spacing setters (IsInTable, SpaceBefore, SpaceAfter, SpaceLine, SpaceFirstLine,
  // FontSizeDefault) give the value to every run already in Texts, then store it. See
  // RunSpacing.
  template <class F>
  void ForEachRun(F f) const {
    for (const auto& t : *Texts_) f(*t);
  }

 private:
  std::shared_ptr<cRTFTexts> Texts_;
};

class cRTFParagraphs : public detail::KeyedCollection<cRTFParagraph> {
 public:
  cRTFParagraphs() : KeyedCollection("cRTFParagraphs") {}

  // Makes a paragraph, sets IsInTable, SpaceBefore, SpaceAfter, SpaceLine, SpaceFirstLine
  // and FontSizeDefault in that order and appends it under args.sKey. Returns its index.
  // Throws CollectionError (duplicate key; nothing added).
  int32_t Add(const AddParagraphArgs& args);
  // Every paragraph's RTF in order (changes their runs as cRTFParagraph::GetTextRTF does).
  std::string GetTextRTF();
};

}  // namespace kxRTF
