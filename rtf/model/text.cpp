/*
 * Turns an argument struct into a formatted run and appends it to the collection; the spacing
 * members have no argument and stay 0, the value that GiveDefaults replaces at rendering.
 */
#include "rtf/model/text.h"

namespace kxRTF {

int32_t cRTFTexts::Add(const AddTextArgs& a) {
  auto t = std::make_shared<cRTFText>();
  t->Text(a.Text);
  t->Alignment(a.Alignment);
  t->Bold(a.Bold);
  t->Italic(a.Italic);
  t->ForeColor(a.ForeColor);
  t->FontSizeFixup(a.FontSize);
  t->FontStyle(a.FontStyle);
  t->CharStyle(a.CharStyle);
  t->AnimType(a.AnimType);
  t->ScaleX(a.ScaleX);
  t->Embo(a.Embo);
  t->Expand(a.Expand);
  t->OutLine(a.OutLine);
  t->Shadow(a.Shadow);
  t->Strike(a.Strike);
  t->StrikeD(a.StrikeD);
  t->SubChar(a.SubChar);
  t->SuperChar(a.SuperChar);
  t->UnderLineType(a.UnderLineType);
  t->UnderLineColor(a.UnderLineColor);
  t->Hided(a.Hided);
  t->WebHidden(a.WebHidden);
  t->CharBorder(a.CharBorder);
  // The argument's default of 100 also sets the flag, so a caller must pass 0 to get a run without
  // it.
  if (a.CharShadow != 0) t->CharShadow(true);
  t->CharPatForeColor(a.CharPatForeColor);
  t->CharPatBackColor(a.CharPatBackColor);
  t->PatType(a.PatType);
  t->Highlight(a.Highlight);
  t->HighlightColor(a.HighlightColor);
  t->ListType(a.ListType);
  t->IsInTable(a.IsInTable);
  return Append(std::move(t), a.sKey);
}

}  // namespace kxRTF
