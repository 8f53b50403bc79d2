#include "platform/Value.h"

#include <atomic>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <stdexcept>

#include "platform/text.h"

namespace platform {

namespace value_detail {

// The reference count of a text's or an object's box (a count that would pass 2^32 would
// need 32 GiB of Values).
struct Box {
  std::atomic<std::uint32_t> refs{1};
};

}  // namespace value_detail

namespace {

// The two kinds of box, apart so that a text's box holds no object pointer. A text's box
// is one allocation: the count, the size and right after them the bytes (and a NUL), so a
// short text such as an account code takes 32 bytes of the heap.
struct TextBox : value_detail::Box {
  explicit TextBox(std::uint32_t n) : size(n) {}
  std::string_view Text() const { return {reinterpret_cast<const char*>(this + 1), size}; }
  char* Bytes() { return reinterpret_cast<char*>(this + 1); }
  static TextBox* Make(std::string_view s) {
    if (s.size() >= UINT32_MAX) throw std::length_error("Value: text of 4 GiB or more");
    auto* box = new (::operator new(sizeof(TextBox) + s.size() + 1))
        TextBox(static_cast<std::uint32_t>(s.size()));
    std::memcpy(box->Bytes(), s.data(), s.size());
    box->Bytes()[s.size()] = '\0';
    return box;
  }
  static void Free(TextBox* box) {
    box->~TextBox();
    ::operator delete(box);
  }
  std::uint32_t size;
};
static_assert(sizeof(TextBox) == 8);
struct ObjectBox : value_detail::Box {
  explicit ObjectBox(std::shared_ptr<Object> o) : object(std::move(o)) {}
  std::shared_ptr<Object> object;
};

}  // namespace

// Every empty text shares one box that is never freed (its own reference keeps it), so
// the many empty cells of a big grid allocate nothing.
Value::Box* Value::NewTextBox(std::string_view s) {
  static TextBox* const empty = TextBox::Make("");
  if (!s.empty()) return TextBox::Make(s);
  empty->refs.fetch_add(1, std::memory_order_relaxed);
  return empty;
}

std::uint64_t Value::BoxBits(std::uint64_t tag, Box* box) {
  static_assert(sizeof(Box*) == sizeof(std::uint64_t));
  const auto address = std::bit_cast<std::uint64_t>(box);
  if ((address & ~kPayloadMask) == 0) return Tagged(tag, address);
  if (box->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {  // the shared empty text stays
    if (tag == kTextTag)
      TextBox::Free(static_cast<TextBox*>(box));
    else
      delete static_cast<ObjectBox*>(box);
  }
  throw std::bad_alloc();
}

Value::Value(std::string_view s) : bits_(BoxBits(kTextTag, NewTextBox(s))) {}

Value::Value(std::shared_ptr<Object> o) : bits_(BoxBits(kObjectTag, new ObjectBox(std::move(o)))) {}

std::string_view Value::Text() const { return static_cast<const TextBox*>(HeldBox())->Text(); }

const std::shared_ptr<Object>& Value::HeldObject() const {
  return static_cast<const ObjectBox*>(HeldBox())->object;
}

void Value::Retain() const {
  if (Boxed()) HeldBox()->refs.fetch_add(1, std::memory_order_relaxed);
}

void Value::Release() {
  if (!Boxed() || HeldBox()->refs.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
  if (kind() == Kind::Text)
    TextBox::Free(static_cast<TextBox*>(HeldBox()));
  else
    delete static_cast<ObjectBox*>(HeldBox());
}

bool operator==(const Value& a, const Value& b) {
  if (a.kind() != b.kind()) return false;
  switch (a.kind()) {
    case Value::Kind::Boolean:
      return a.AsBool() == b.AsBool();
    case Value::Kind::Number:
      return a.Number() == b.Number();
    case Value::Kind::Text:
      return a.Text() == b.Text();
    case Value::Kind::Object:
      return a.HeldObject() == b.HeldObject();
    default:
      return true;
  }
}

std::string NumberToText(double d) {
  if (d == 0) return "0";  // also turns -0 into "0"
  char buf[40];
  // Fifteen digits hide binary rounding: 0.1 + 0.2 gives "0.3". From 1e15 up the text has an
  // exponent, "1e+15".
  std::snprintf(buf, sizeof buf, "%.15g", d);
  return buf;
}

std::string Value::ToText() const {
  switch (kind()) {
    case Kind::Boolean:
      return AsBool() ? "True" : "False";
    case Kind::Number:
      return NumberToText(Number());
    case Kind::Text:
      return std::string(Text());
    default:
      return {};
  }
}

double Value::ToNumber() const {
  switch (kind()) {
    case Kind::Boolean:
      return AsBool() ? 1 : 0;
    case Kind::Number:
      return Number();
    case Kind::Text:
      return NumericValue(Text());
    default:
      return 0;
  }
}

int32_t Value::ToInt() const {
  double d = std::trunc(ToNumber());
  // NaN would fail both range tests below and reach the cast, which is undefined for it.
  if (std::isnan(d)) return 0;
  if (d >= static_cast<double>(INT32_MAX)) return INT32_MAX;
  if (d <= static_cast<double>(INT32_MIN)) return INT32_MIN;
  return static_cast<int32_t>(d);
}

std::string_view Value::TextRef() const {
  return kind() == Kind::Text ? Text() : std::string_view();
}

std::shared_ptr<Object> Value::AsObject() const {
  return kind() == Kind::Object ? HeldObject() : nullptr;
}

}  // namespace platform
