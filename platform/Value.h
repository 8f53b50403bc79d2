// platform::Value — the one variant for grid cells, recordset fields and cell data.
//
// A Value is empty, null, a boolean, a number (double), a text (UTF-8) or an object
// (shared, reference-counted). Conversions are locale-independent:
//   ToText    empty/null -> "", boolean -> "True"/"False", number -> shortest decimal
//             text of up to 15 significant digits ("3", "0.5", "-12"), object -> "".
//   ToNumber  number -> itself, boolean -> 1 or 0, text -> NumericValue (its leading
//             decimal number, 0 when there is none), anything else -> 0.
// Values are cheap to copy; an object Value shares its object.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

// Base of everything a Value can hold as an object.
class Object {
 public:
  virtual ~Object() = default;
};

class Value {
 public:
  enum class Kind { Empty, Null, Boolean, Number, Text, Object };

  Value() = default;
  Value(bool b) : v_(b) {}
  Value(int n) : v_(static_cast<double>(n)) {}
  Value(long n) : v_(static_cast<double>(n)) {}
  Value(long long n) : v_(static_cast<double>(n)) {}
  Value(double d) : v_(d) {}
  Value(const char* s) : v_(std::string(s)) {}
  Value(std::string s) : v_(std::move(s)) {}
  Value(std::string_view s) : v_(std::string(s)) {}
  Value(std::shared_ptr<Object> o) : v_(std::move(o)) {}

  static Value Null() {
    Value v;
    v.v_ = NullTag{};
    return v;
  }

  Kind kind() const { return static_cast<Kind>(v_.index()); }
  bool IsEmpty() const { return kind() == Kind::Empty; }
  bool IsNull() const { return kind() == Kind::Null; }
  bool IsBoolean() const { return kind() == Kind::Boolean; }
  bool IsNumber() const { return kind() == Kind::Number; }
  bool IsText() const { return kind() == Kind::Text; }
  bool IsObject() const { return kind() == Kind::Object; }

  std::string ToText() const;
  double ToNumber() const;
  // The number truncated toward zero to a 32-bit integer (saturating).
  int32_t ToInt() const;
  // REQUIRES: IsBoolean().
  bool AsBool() const { return std::get<bool>(v_); }
  // The held text, or "" when the value is not a text.
  const std::string& TextRef() const;
  // The held object, or nullptr.
  std::shared_ptr<Object> AsObject() const;
  template <class T>
  std::shared_ptr<T> As() const {
    return std::dynamic_pointer_cast<T>(AsObject());
  }

  // Same kind and same content (objects: the same object).
  friend bool operator==(const Value& a, const Value& b) { return a.v_ == b.v_; }

 private:
  struct NullTag {
    friend bool operator==(NullTag, NullTag) { return true; }
  };
  std::variant<std::monostate, NullTag, bool, double, std::string, std::shared_ptr<Object>> v_;
};

// Decimal text of a number as ToText writes it.
std::string NumberToText(double d);

}  // namespace platform
