// platform::FontProperties — the font of a caption: name, size in points, bold.
#pragma once

#include <string>

namespace platform {

class FontProperties {
 public:
  // Default: 宋体, 9 pt, not bold (the window font of the suite's forms).
  const std::string& FontName() const { return name_; }
  void FontName(std::string v) { name_ = std::move(v); }
  double FontSize() const { return size_; }
  void FontSize(double v) { size_ = v; }
  bool FontBold() const { return bold_; }
  void FontBold(bool v) { bold_ = v; }

 private:
  std::string name_ = "宋体";
  double size_ = 9;
  bool bold_ = false;
};

}  // namespace platform
