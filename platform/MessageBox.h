// platform::MsgBox — the modal message box, through the thread's MessageBoxBackend.
//
// style = buttons + icon (+ default button), as the constants below add up: 68 is
// vbYesNo + vbInformation. The answer is the button pressed (vbOK ... vbNo).
#pragma once

#include <string>
#include <string_view>

#include "platform/ServiceSlot.h"

namespace platform {

// Buttons.
inline constexpr int vbOKOnly = 0;
inline constexpr int vbOKCancel = 1;
inline constexpr int vbAbortRetryIgnore = 2;
inline constexpr int vbYesNoCancel = 3;
inline constexpr int vbYesNo = 4;
inline constexpr int vbRetryCancel = 5;
// Icons.
inline constexpr int vbCritical = 16;
inline constexpr int vbQuestion = 32;
inline constexpr int vbExclamation = 48;
inline constexpr int vbInformation = 64;
// Default button.
inline constexpr int vbDefaultButton1 = 0;
inline constexpr int vbDefaultButton2 = 256;
inline constexpr int vbDefaultButton3 = 512;

// Answers.
inline constexpr int vbOK = 1;
inline constexpr int vbCancel = 2;
inline constexpr int vbAbort = 3;
inline constexpr int vbRetry = 4;
inline constexpr int vbIgnore = 5;
inline constexpr int vbYes = 6;
inline constexpr int vbNo = 7;

// Whether the buttons part of the style (style & 7) offers that answer (vbYesNo offers
// vbYes and vbNo). Unknown button codes offer OK only.
bool StyleOffers(int style, int answer);
// The answer of the style's default button (vbDefaultButton2 picks the second, ...).
int DefaultAnswer(int style);

class MessageBoxBackend {
 public:
  virtual ~MessageBoxBackend() = default;
  // Shows the box modally and returns the button pressed.
  virtual int Show(const std::string& text, int style, const std::string& title) = 0;
};
// Default backend (no user at hand): answers the style's default button, shows nothing.
template <>
MessageBoxBackend& ServiceSlot<MessageBoxBackend>::Default();

// Shows a message box through the thread's backend and returns its answer.
int MsgBox(std::string_view text, int style = vbOKOnly, std::string_view title = "");

}  // namespace platform
