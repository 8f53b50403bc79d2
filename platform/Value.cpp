#include "platform/Value.h"

#include <climits>
#include <cmath>
#include <cstdio>

#include "platform/text.h"

namespace platform {

std::string NumberToText(double d) {
  if (d == 0) return "0";  // also turns -0 into "0"
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.15g", d);
  return buf;
}

std::string Value::ToText() const {
  switch (kind()) {
    case Kind::Boolean:
      return AsBool() ? "True" : "False";
    case Kind::Number:
      return NumberToText(std::get<double>(v_));
    case Kind::Text:
      return std::get<std::string>(v_);
    default:
      return {};
  }
}

double Value::ToNumber() const {
  switch (kind()) {
    case Kind::Boolean:
      return AsBool() ? 1 : 0;
    case Kind::Number:
      return std::get<double>(v_);
    case Kind::Text:
      return NumericValue(std::get<std::string>(v_));
    default:
      return 0;
  }
}

int32_t Value::ToInt() const {
  double d = std::trunc(ToNumber());
  if (std::isnan(d)) return 0;
  if (d >= static_cast<double>(INT32_MAX)) return INT32_MAX;
  if (d <= static_cast<double>(INT32_MIN)) return INT32_MIN;
  return static_cast<int32_t>(d);
}

const std::string& Value::TextRef() const {
  static const std::string kEmpty;
  const auto* s = std::get_if<std::string>(&v_);
  return s ? *s : kEmpty;
}

std::shared_ptr<Object> Value::AsObject() const {
  const auto* o = std::get_if<std::shared_ptr<Object>>(&v_);
  return o ? *o : nullptr;
}

}  // namespace platform
