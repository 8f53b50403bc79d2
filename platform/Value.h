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

#include <bit>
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
  Value(bool b) : bits_(Tagged(kBooleanTag, b ? 1 : 0)) {}
  Value(int n) : Value(static_cast<double>(n)) {}
  Value(long n) : Value(static_cast<double>(n)) {}
  Value(long long n) : Value(static_cast<double>(n)) {}
  // Every NaN is held as the one quiet NaN, so that no number looks like a tag.
  Value(double d) : bits_(d != d ? kCanonicalNaN : std::bit_cast<std::uint64_t>(d)) {}
  Value(const char* s) : Value(std::string_view(s)) {}
  Value(const std::string& s) : Value(std::string_view(s)) {}
  // Throws std::length_error for a text of 4 GiB or more.
  Value(std::string_view s);
  Value(std::shared_ptr<Object> o);

  Value(const Value& other) noexcept : bits_(other.bits_) { Retain(); }
  Value(Value&& other) noexcept : bits_(std::exchange(other.bits_, kEmptyBits)) {}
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
    v.bits_ = Tagged(kNullTag, 0);
    return v;
  }

  Kind kind() const {
    switch (bits_ >> kTagShift) {
      case kEmptyTag:
        return Kind::Empty;
      case kNullTag:
        return Kind::Null;
      case kBooleanTag:
        return Kind::Boolean;
      case kTextTag:
        return Kind::Text;
      case kObjectTag:
        return Kind::Object;
      default:
        return Kind::Number;
    }
  }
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
  bool AsBool() const { return (bits_ & kPayloadMask) != 0; }
  // The held text, or "" when the value is not a text; valid while this Value or a copy of
  // it holds the text.
  std::string_view TextRef() const;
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
  // after it is made), so a copy allocates nothing. A Value is the 8 bytes of a double: a
  // number is its own bits; the other kinds are negative quiet NaNs, which no number is
  // held as, with the kind in the top 16 bits and the boolean or the box's address (below
  // 2^48, as user-space addresses are) in the other 48.
  using Box = value_detail::Box;
  static constexpr int kTagShift = 48;
  static constexpr std::uint64_t kPayloadMask = (std::uint64_t{1} << kTagShift) - 1;
  static constexpr std::uint64_t kEmptyTag = 0xFFF9, kNullTag = 0xFFFA, kBooleanTag = 0xFFFB,
                                 kTextTag = 0xFFFC, kObjectTag = 0xFFFD;
  static constexpr std::uint64_t kCanonicalNaN = 0x7FF8000000000000;
  static constexpr std::uint64_t Tagged(std::uint64_t tag, std::uint64_t payload) {
    return tag << kTagShift | payload;
  }
  static constexpr std::uint64_t kEmptyBits = kEmptyTag << kTagShift;
  // The bits of a Value of kind tag holding box. Throws std::bad_alloc when the box lies
  // beyond the 48 bits a Value keeps (freeing it first).
  static std::uint64_t BoxBits(std::uint64_t tag, Box* box);
  static Box* NewTextBox(std::string_view s);
  // REQUIRES: IsText(), IsObject().
  std::string_view Text() const;
  const std::shared_ptr<Object>& HeldObject() const;

  bool Boxed() const {
    const std::uint64_t tag = bits_ >> kTagShift;
    return tag == kTextTag || tag == kObjectTag;
  }
  Box* HeldBox() const { return std::bit_cast<Box*>(bits_ & kPayloadMask); }
  double Number() const { return std::bit_cast<double>(bits_); }
  void Retain() const;
  void Release();
  void Swap(Value& other) noexcept { std::swap(bits_, other.bits_); }

  std::uint64_t bits_ = kEmptyBits;
};
static_assert(sizeof(Value) == 8, "a grid holds millions of values: keep them small");

// Decimal text of a number as ToText writes it.
std::string NumberToText(double d);

}  // namespace platform
