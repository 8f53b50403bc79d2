/*
 * Show compares a box with the front expectation, records it and only then reports a fault, so the
 * record is complete even when the handler throws.
 */
#include "platform/ScriptedMessageBox.h"

namespace platform {
namespace {

std::string Describe(const ShownBox& box) {
  return "\"" + box.text + "\" (style " + std::to_string(box.style) + ", title \"" + box.title +
         "\")";
}

}  // namespace

ScriptedMessageBox& ScriptedMessageBox::Expect(ExpectedBox box) {
  expected_.push_back(std::move(box));
  return *this;
}

std::string ScriptedMessageBox::Mismatch(const ExpectedBox& want, const ShownBox& got) {
  if (!want.text.empty() && want.text != got.text) return "expected text \"" + want.text + "\"";
  if (want.style && *want.style != got.style)
    return "expected style " + std::to_string(*want.style);
  if (want.title && *want.title != got.title) return "expected title \"" + *want.title + "\"";
  // Tested against the style really shown, so a bad answer is caught even when the expectation
  // names no style.
  if (!StyleOffers(got.style, want.answer))
    return "scripted answer " + std::to_string(want.answer) + " is not one of its buttons";
  return "";
}

int ScriptedMessageBox::Show(const std::string& text, int style, const std::string& title) {
  // Starting with the style's default answer means a fault needs no answer of its own.
  ShownBox box{text, style, title, DefaultAnswer(style)};
  std::string fault;
  if (expected_.empty()) {
    fault = "unexpected message box " + Describe(box);
  } else {
    fault = Mismatch(expected_.front(), box);
    if (fault.empty()) {
      box.answer = expected_.front().answer;
    } else {
      fault = "message box " + Describe(box) + ": " + fault;
    }
    // A mismatch uses up its expectation too, so the next box meets the next one.
    expected_.pop_front();
  }
  shown_.push_back(box);
  if (!fault.empty()) on_failure_(fault);
  return box.answer;
}

}  // namespace platform
