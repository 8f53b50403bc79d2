// Giving a holder's spacing and size defaults to a text run at rendering: for SpaceAfter,
// SpaceBefore, SpaceLine, SpaceFirstLine and FontSizeDefault in that order, a non-zero
// value of the source replaces the run's value when that is 0. Stored in the run.
#pragma once

#include "rtf/model/text.h"

namespace kxRTF::render {

template <class Source>
void GiveDefaults(cRTFText& run, const Source& source) {
  if (source.SpaceAfter() != 0 && run.SpaceAfter() == 0) run.SpaceAfter(source.SpaceAfter());
  if (source.SpaceBefore() != 0 && run.SpaceBefore() == 0) run.SpaceBefore(source.SpaceBefore());
  if (source.SpaceLine() != 0 && run.SpaceLine() == 0) run.SpaceLine(source.SpaceLine());
  if (source.SpaceFirstLine() != 0 && run.SpaceFirstLine() == 0)
    run.SpaceFirstLine(source.SpaceFirstLine());
  if (source.FontSizeDefault() != 0 && run.FontSizeDefault() == 0)
    run.FontSizeDefault(source.FontSizeDefault());
}

}  // namespace kxRTF::render
