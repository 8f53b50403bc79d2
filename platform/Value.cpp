/*
 * Holds texts and objects in counted heap boxes, while booleans and numbers sit inline in the
 * payload. Copies of a Value share its box through Retain, and Release drops that share; kind_
 * decides both whether there is a count to touch and which box type is finally deleted. The
 * conversions also switch on the kind and give an empty or zero result where it has no
 * counterpart.
 */
#include "platform/Value.h"

#include <atomic>
#include <climits>
#include <cmath>
#include <cstdio>

#include "platform/text.h"

namespace platform {

namespace value_detail {

// The reference count of a text's or an object's box.
struct Box {
  std::atomic<std::size_t> refs{1};
};

}  // namespace value_detail

namespace {

// The two kinds of box, apart so that a text's box holds no object pointer.
struct TextBox : value_detail::Box {
  explicit TextBox(std::string s) : text(std::move(s)) {}
  std::string text;
};
struct ObjectBox : value_detail::Box {
  explicit ObjectBox(std::shared_ptr<Object> o) : object(std::move(o)) {}
  std::shared_ptr<Object> object;
};

}  // namespace

// Every empty text shares one box that is never freed (its own reference keeps it), so
// the many empty cells of a big grid allocate nothing.
Value::Box* Value::NewTextBox(std::string s) {
  static TextBox* const empty = new TextBox(std::string());
  if (!s.empty()) return new TextBox(std::move(s));
  empty->refs.fetch_add(1, std::memory_order_relaxed);
  return empty;
}

Value::Value(std::string s) : kind_(Kind::Text), p_{.box = NewTextBox(std::move(s))} {}

Value::Value(std::shared_ptr<Object> o)
    : kind_(Kind::Object), p_{.box = new ObjectBox(std::move(o))} {}

const std::string& Value::Text() const { return static_cast<const TextBox*>(p_.box)->text; }

const std::shared_ptr<Object>& Value::HeldObject() const {
  return static_cast<const ObjectBox*>(p_.box)->object;
}

void Value::Retain() const {
  // Relaxed order is enough: the caller already holds a reference, so the count cannot reach zero
  // meanwhile.
  if (Boxed()) p_.box->refs.fetch_add(1, std::memory_order_relaxed);
}

void Value::Release() {
  // fetch_sub returns the old count, so 1 means this was the last reference. The acquire-release
  // order makes other threads' earlier uses of the box finish before it is deleted.
  if (!Boxed() || p_.box->refs.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
  // Box has no virtual destructor, so the delete must go through the concrete type.
  if (kind_ == Kind::Text)
    delete static_cast<TextBox*>(p_.box);
  else
    delete static_cast<ObjectBox*>(p_.box);
}

bool operator==(const Value& a, const Value& b) {
  if (a.kind_ != b.kind_) return false;
  switch (a.kind_) {
    case Value::Kind::Boolean:
      return a.p_.boolean == b.p_.boolean;
    case Value::Kind::Number:
      // Compared as doubles: 0 equals -0, and a NaN does not equal even its own copy.
      return a.p_.number == b.p_.number;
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
      return NumberToText(p_.number);
    case Kind::Text:
      return Text();
    default:
      return {};
  }
}

double Value::ToNumber() const {
  switch (kind()) {
    case Kind::Boolean:
      return AsBool() ? 1 : 0;
    case Kind::Number:
      return p_.number;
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

const std::string& Value::TextRef() const {
  static const std::string kEmpty;
  return kind_ == Kind::Text ? Text() : kEmpty;
}

std::shared_ptr<Object> Value::AsObject() const {
  return kind_ == Kind::Object ? HeldObject() : nullptr;
}

}  // namespace platform
