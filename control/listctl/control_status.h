// The state of a control's input children in its status file: one entry per child in
// section "Form" of a host::ProfileFile, keyed by the upper-cased type name, "_", the
// child's name and, for a member of a control array, "_" and its index
// ("CHECKBOX_Chk", "TEXTBOX_Txt_3").
//
// Kinds kept: check boxes (the state as a number), text boxes and drop-down lists (the
// trimmed text), option buttons (selected or not). Children of other kinds are skipped.
// Each child is handled on its own: an error with one (an unreadable value, a write that
// fails) leaves that child as it was and goes on with the next.
#pragma once

#include <string>

#include "platform/ControlCollection.h"

namespace host {
class ProfileFile;
}

namespace QVN_J_RWT::listctl {

// The entry key of a child control.
std::string StatusKey(const platform::Control& control);

// Writes the state of every child of a kept kind into file.
void SaveControlStates(const platform::ControlCollection& controls, host::ProfileFile& file);

// Gives every child of a kept kind the state stored in file; a missing entry keeps the
// child's current state.
void RestoreControlStates(const platform::ControlCollection& controls, host::ProfileFile& file);

}  // namespace QVN_J_RWT::listctl
