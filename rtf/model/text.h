// cRTFText, a text run with complete paragraph and character formatting, and cRTFTexts,
// the collection of runs (of the document or of a paragraph).
//
// A run made directly has 0, false or empty in every member (ScaleX 0, CharShadow false);
// cRTFTexts::Add gives the defaults of AddTextArgs. Enumeration-typed members (ColorEnum,
// FontSizeEnum, ...) hold any 32-bit value; values outside an enumeration render as the
// mapping's default. Runs are shared: the collection, clients and cells may hold one run.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Value.h"
#include "rtf/model/collection.h"
#include "rtf/model/property.h"
#include "rtf/model/run_spacing.h"

namespace kxRTF {

// Arguments of cRTFTexts::Add, cRTFDocument::AddText and cRTFParagraph::AddText, in
// positional order. FontSize is a FontSizeEnum and goes into the run's FontSizeFixup;
// CharShadow is an integer whose non-zero value sets the run's CharShadow flag.
struct AddTextArgs {
  std::string Text = {};
  std::string sKey = {};  // optional key in the collection; "" = none
  int32_t Alignment = 0;
  bool Bold = false;
  bool Italic = false;
  int32_t ForeColor = 0;
  int32_t FontSize = 0;
  int32_t FontStyle = 0;
  int32_t CharStyle = 0;
  int32_t AnimType = 0;
  int32_t ScaleX = 100;
  int32_t Embo = 0;
  int32_t Expand = 0;
  bool OutLine = false;
  bool Shadow = false;
  bool Strike = false;
  bool StrikeD = false;
  bool SubChar = false;
  bool SuperChar = false;
  int32_t UnderLineType = 0;
  int32_t UnderLineColor = 0;
  bool Hided = false;
  bool WebHidden = false;
  bool CharBorder = false;
  int32_t CharShadow = 100;
  int32_t CharPatForeColor = 0;
  int32_t CharPatBackColor = 0;
  int32_t PatType = 0;
  bool Highlight = false;
  int32_t HighlightColor = 0;
  int32_t ListType = 0;
  bool IsInTable = false;
};

class cRTFText : public platform::Object {
 public:
  // The run's RTF: paragraph part, character part, CR LF, then the escaped Text. Changes
  // nothing. Never fails.
  std::string GetTextRTF() const;
  // Appends GetTextRTF() to out (the writer behind it).
  void AppendTextRTF(std::string& out) const;

  KXRTF_TEXT_PROPERTY(Text)  // default member
  KXRTF_PROPERTY(int32_t, Alignment, 0)
  KXRTF_PROPERTY(bool, Bold, false)
  KXRTF_PROPERTY(bool, Italic, false)
  KXRTF_PROPERTY(int32_t, ForeColor, 0)
  KXRTF_PROPERTY(int32_t, FontSize, 0)         // points; first choice
  KXRTF_PROPERTY(int32_t, FontSizeFixup, 0)    // FontSizeEnum; second choice
  KXRTF_PROPERTY(int32_t, FontSizeDefault, 0)  // points; fallback
  KXRTF_TEXT_PROPERTY(FontName)                // only "黑体" changes the output
  KXRTF_PROPERTY(int32_t, FontStyle, 0)
  KXRTF_PROPERTY(int32_t, CharStyle, 0)
  KXRTF_PROPERTY(int32_t, AnimType, 0)
  KXRTF_PROPERTY(int32_t, ScaleX, 0)
  KXRTF_PROPERTY(int32_t, Embo, 0)
  KXRTF_PROPERTY(int32_t, Expand, 0)
  KXRTF_PROPERTY(bool, OutLine, false)
  KXRTF_PROPERTY(bool, Shadow, false)
  KXRTF_PROPERTY(bool, Strike, false)
  KXRTF_PROPERTY(bool, StrikeD, false)
  KXRTF_PROPERTY(bool, SubChar, false)
  KXRTF_PROPERTY(bool, SuperChar, false)
  KXRTF_PROPERTY(int32_t, UnderLineType, 0)
  KXRTF_PROPERTY(int32_t, UnderLineColor, 0)
  KXRTF_PROPERTY(bool, Hided, false)
  KXRTF_PROPERTY(bool, WebHidden, false)
  KXRTF_PROPERTY(bool, CharBorder, false)
  KXRTF_PROPERTY(bool, CharShadow, false)
  KXRTF_PROPERTY(int32_t, CharPatForeColor, 0)
  KXRTF_PROPERTY(int32_t, CharPatBackColor, 0)
  KXRTF_PROPERTY(int32_t, PatType, 0)
  KXRTF_PROPERTY(bool, Highlight, false)
  KXRTF_PROPERTY(int32_t, HighlightColor, 0)
  KXRTF_PROPERTY(int32_t, ListType, 0)
  KXRTF_PROPERTY(bool, IsInTable, false)
  KXRTF_PROPERTY(int32_t, SpaceBefore, 0)     // twips
  KXRTF_PROPERTY(int32_t, SpaceAfter, 0)      // twips
  KXRTF_PROPERTY(int32_t, SpaceLine, 0)       // twips; negative = exact spacing
  KXRTF_PROPERTY(int32_t, SpaceFirstLine, 0)  // characters
};

class cRTFTexts : public detail::KeyedCollection<cRTFText>,
                  public detail::RunSpacing<cRTFTexts, false> {
 public:
  cRTFTexts() : KeyedCollection("cRTFTexts") {}

  // Makes a run, sets it from `args` (see AddTextArgs) and appends it under args.sKey.
  // Returns its 1-based index. Throws CollectionError (duplicate key; nothing added).
  int32_t Add(const AddTextArgs& args);
  // The last run. Throws CollectionError when empty.
  std::shared_ptr<cRTFText> LastText() const { return LastItem(); }
  // The runs' RTF in collection order, concatenated. Changes nothing.
  std::string GetTextRTF() const;

  // The spacing setters (IsInTable, SpaceBefore, SpaceAfter, SpaceLine, SpaceFirstLine)
  // give the value to every run already held, then store it; FontSizeDefault is only
  // stored. See RunSpacing.
  template <class F>
  void ForEachRun(F f) const {
    for (const auto& t : *this) f(*t);
  }
};

}  // namespace kxRTF
