/*
 * Works out which buttons a style offers and which one is the default, and passes message boxes to
 * the current backend; the default backend answers with that button.
 */
#include "platform/MessageBox.h"

#include <vector>

namespace platform {
namespace {

// The order matters: DefaultAnswer uses the default-button number as an index into this list.
// Codes 6 and 7 fall through to OK alone.
std::vector<int> Answers(int style) {
  switch (style & 7) {
    case vbOKCancel:
      return {vbOK, vbCancel};
    case vbAbortRetryIgnore:
      return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel:
      return {vbYes, vbNo, vbCancel};
    case vbYesNo:
      return {vbYes, vbNo};
    case vbRetryCancel:
      return {vbRetry, vbCancel};
    default:
      return {vbOK};
  }
}

class DefaultButton : public MessageBoxBackend {
 public:
  int Show(const std::string&, int style, const std::string&) override {
    return DefaultAnswer(style);
  }
};

}  // namespace

bool StyleOffers(int style, int answer) {
  for (int a : Answers(style))
    if (a == answer) return true;
  return false;
}

int DefaultAnswer(int style) {
  const std::vector<int> answers = Answers(style);
  // vbYesNo + vbDefaultButton2 is 260: 260 & 7 is 4 and 260 >> 8 is 1, so the answer is vbNo. With
  // vbDefaultButton3 the index 2 is past the end and the first button, vbYes, is used.
  const std::size_t which = static_cast<std::size_t>((style >> 8) & 3);
  return which < answers.size() ? answers[which] : answers.front();
}

template <>
MessageBoxBackend& ServiceSlot<MessageBoxBackend>::Default() {
  thread_local DefaultButton backend;
  return backend;
}

int MsgBox(std::string_view text, int style, std::string_view title) {
  return ServiceSlot<MessageBoxBackend>::Current().Show(std::string(text), style,
                                                        std::string(title));
}

}  // namespace platform
