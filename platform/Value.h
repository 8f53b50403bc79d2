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
#include <utility>

namespace platform {

// Base of everything a Value can hold as an object.
class Object {
 public:
  virtual ~Object() = default;
};

namespace value_detail {
struct Box;
}

class Value {
 public:
  enum class Kind { Empty, Null, Boolean, Number, Text, Object };

  Value() = default;
  Value(bool b) : kind_(Kind::Boolean), p_{.boolean = b} {}
  Value(int n) : Value(static_cast<double>(n)) {}
  Value(long n) : Value(static_cast<double>(n)) {}
  Value(long long n) : Value(static_cast<double>(n)) {}
  Value(double d) : kind_(Kind::Number), p_{.number = d} {}
  Value(const char* s) : Value(std::string(s)) {}
  Value(std::string s);
  Value(std::string_view s) : Value(std::string(s)) {}
  Value(std::shared_ptr<Object> o);

  Value(const Value& other) noexcept : kind_(other.kind_), p_(other.p_) { Retain(); }
  Value(Value&& other) noexcept : kind_(std::exchange(other.kind_, Kind::Empty)), p_(other.p_) {}
  Value& operator=(const Value& other) noexcept {
    Value copy(other);
    Swap(copy);
    return *this;
  }
  Value& operator=(Value&& other) noexcept {
    Value taken(std::move(other));
    Swap(taken);
    return *this;
  }
  ~Value() { Release(); }

  static Value Null() {
    Value v;
    v.kind_ = Kind::Null;
    return v;
  }

  Kind kind() const { return kind_; }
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
  bool AsBool() const { return p_.boolean; }
  // The held text, or "" when the value is not a text.
  const std::string& TextRef() const;
  // The held object, or nullptr.
  std::shared_ptr<Object> AsObject() const;
  template <class T>
  std::shared_ptr<T> As() const {
    return std::dynamic_pointer_cast<T>(AsObject());
  }

  // Same kind and same content (objects: the same object).
  friend bool operator==(const Value& a, const Value& b);

 private:
  // A text or an object lives in a box on the heap that copies share (it never changes
  // after it is made), so a Value takes 16 bytes and a copy allocates nothing.
  using Box = value_detail::Box;
  static Box* NewTextBox(std::string s);
  // REQUIRES: IsText(), IsObject().
  const std::string& Text() const;
  const std::shared_ptr<Object>& HeldObject() const;

  bool Boxed() const { return kind_ == Kind::Text || kind_ == Kind::Object; }
  void Retain() const;
  void Release();
  void Swap(Value& other) noexcept {
    std::swap(kind_, other.kind_);
    std::swap(p_, other.p_);
  }

  union Payload {
    double number;
    bool boolean;
    Box* box;
  };
  Kind kind_ = Kind::Empty;
  Payload p_{.number = 0};
};
static_assert(sizeof(Value) == 16, "a grid holds millions of values: keep them small");

// Decimal text of a number as ToText writes it.
std::string NumberToText(double d);

}  // namespace platform
