// RunSpacing<Holder>: the spacing properties that a holder of text runs (a paragraph, a
// run collection) passes down. Each setter gives the value to every run the holder
// already has, in order, and then stores it; runs added later keep their own values.
// FontSizeDefault is passed down only when kPassFontSize is true, else only stored.
// Holder provides `template <class F> void ForEachRun(F f)` calling f(cRTFText&).
#pragma once

#include <cstdint>

namespace kxRTF::detail {

template <class Holder, bool kPassFontSize>
class RunSpacing {
 public:
  bool IsInTable() const { return IsInTable_; }
  void IsInTable(bool value) {
    Pass(IsInTable_, value, [value](auto& t) { t.IsInTable(value); });
  }
  int32_t SpaceBefore() const { return SpaceBefore_; }
  void SpaceBefore(int32_t value) {
    Pass(SpaceBefore_, value, [value](auto& t) { t.SpaceBefore(value); });
  }
  int32_t SpaceAfter() const { return SpaceAfter_; }
  void SpaceAfter(int32_t value) {
    Pass(SpaceAfter_, value, [value](auto& t) { t.SpaceAfter(value); });
  }
  int32_t SpaceLine() const { return SpaceLine_; }
  void SpaceLine(int32_t value) {
    Pass(SpaceLine_, value, [value](auto& t) { t.SpaceLine(value); });
  }
  int32_t SpaceFirstLine() const { return SpaceFirstLine_; }
  void SpaceFirstLine(int32_t value) {
    Pass(SpaceFirstLine_, value, [value](auto& t) { t.SpaceFirstLine(value); });
  }
  int32_t FontSizeDefault() const { return FontSizeDefault_; }
  void FontSizeDefault(int32_t value) {
    if constexpr (kPassFontSize) {
      Pass(FontSizeDefault_, value, [value](auto& t) { t.FontSizeDefault(value); });
    } else {
      FontSizeDefault_ = value;
    }
  }

 private:
  template <class T, class F>
  void Pass(T& member, T value, F give) {
    static_cast<Holder*>(this)->ForEachRun(give);
    member = value;
  }

  bool IsInTable_ = false;
  int32_t SpaceBefore_ = 0;
  int32_t SpaceAfter_ = 0;
  int32_t SpaceLine_ = 0;
  int32_t SpaceFirstLine_ = 0;
  int32_t FontSizeDefault_ = 0;
};

}  // namespace kxRTF::detail
