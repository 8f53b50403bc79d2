// Key codes, shift masks and the unload modes that key and form events carry, with the
// values the forms and the host's key handler exchange.
#pragma once

namespace platform {

// KeyDown key codes.
inline constexpr int vbKeyBack = 8;
inline constexpr int vbKeyTab = 9;
inline constexpr int vbKeyReturn = 13;
inline constexpr int vbKeyEscape = 27;
inline constexpr int vbKeySpace = 32;
inline constexpr int vbKeyPageUp = 33;
inline constexpr int vbKeyPageDown = 34;
inline constexpr int vbKeyEnd = 35;
inline constexpr int vbKeyHome = 36;
inline constexpr int vbKeyLeft = 37;
inline constexpr int vbKeyUp = 38;
inline constexpr int vbKeyRight = 39;
inline constexpr int vbKeyDown = 40;
inline constexpr int vbKeyInsert = 45;
inline constexpr int vbKeyDelete = 46;
inline constexpr int vbKeyAdd = 107;       // + (either keyboard's)
inline constexpr int vbKeySubtract = 109;  // - (either keyboard's)
inline constexpr int vbKeyF1 = 112;
// Letters and digits have their upper-case ASCII code ('A' = 65, '0' = 48).

// The Shift argument of KeyDown.
inline constexpr int vbShiftMask = 1;
inline constexpr int vbCtrlMask = 2;
inline constexpr int vbAltMask = 4;

// The UnloadMode argument of QueryUnload.
inline constexpr int vbFormControlMenu = 0;  // the user closes the window
inline constexpr int vbFormCode = 1;         // the program unloads the form

// Show's modal argument.
inline constexpr int vbModeless = 0;
inline constexpr int vbModal = 1;

}  // namespace platform
