// Giving spacing and size defaults at rendering (paragraph -> run, document -> run,
// document -> paragraph): for SpaceAfter, SpaceBefore, SpaceLine, SpaceFirstLine and
// FontSizeDefault in that order, a non-zero value of the source replaces the target's
// value when that is 0. Stored in the target through its setters (a paragraph's setters
// pass the value on to its runs).
#pragma once

namespace kxRTF::render {

template <class Target, class Source>
void GiveDefaults(Target& target, const Source& source) {
  if (source.SpaceAfter() != 0 && target.SpaceAfter() == 0) target.SpaceAfter(source.SpaceAfter());
  if (source.SpaceBefore() != 0 && target.SpaceBefore() == 0)
    target.SpaceBefore(source.SpaceBefore());
  if (source.SpaceLine() != 0 && target.SpaceLine() == 0) target.SpaceLine(source.SpaceLine());
  if (source.SpaceFirstLine() != 0 && target.SpaceFirstLine() == 0)
    target.SpaceFirstLine(source.SpaceFirstLine());
  if (source.FontSizeDefault() != 0 && target.FontSizeDefault() == 0)
    target.FontSizeDefault(source.FontSizeDefault());
}

}  // namespace kxRTF::render
