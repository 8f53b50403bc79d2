/*
 * Stores the input state of a control's children in a profile file and reads it back.
 * SaveControlStates and RestoreControlStates walk the collection and pass each child to SaveOne or
 * RestoreOne, which pick the accessor by type name and take the entry key from StatusKey. Both
 * directions must agree on key and value type, so a new kind needs a branch in each.
 */
#include "control/listctl/control_status.h"

#include <exception>

#include "host/ProfileFile.h"
#include "platform/CheckBox.h"
#include "platform/ComboBox.h"
#include "platform/OptionButton.h"
#include "platform/TextBox.h"
#include "platform/text.h"

namespace QVN_J_RWT::listctl {

namespace {

constexpr const char* kSection = "Form";

// If a type name matches a branch but the object is of another class, the reference cast throws
// std::bad_cast, which the calling loop catches.
void SaveOne(platform::Control& c, host::ProfileFile& file) {
  const std::string type = platform::UpperAscii(c.TypeName());
  const std::string key = StatusKey(c);
  if (type == "CHECKBOX") {
    file.WriteLong(kSection, key, dynamic_cast<platform::CheckBox&>(c).Value());
  } else if (type == "TEXTBOX") {
    file.WriteString(kSection, key, platform::Trim(dynamic_cast<platform::TextBox&>(c).Text()));
  } else if (type == "COMBOBOX") {
    file.WriteString(kSection, key, platform::Trim(dynamic_cast<platform::ComboBox&>(c).Text()));
  } else if (type == "OPTIONBUTTON") {
    file.WriteBool(kSection, key, dynamic_cast<platform::OptionButton&>(c).Value());
  }
}

// Each read passes the child's present value as the default, so without an entry the setter is
// handed what the child already holds.
void RestoreOne(platform::Control& c, host::ProfileFile& file) {
  const std::string type = platform::UpperAscii(c.TypeName());
  const std::string key = StatusKey(c);
  if (type == "CHECKBOX") {
    auto& box = dynamic_cast<platform::CheckBox&>(c);
    box.Value(static_cast<int>(file.ReadLong(kSection, key, box.Value())));
  } else if (type == "TEXTBOX") {
    auto& box = dynamic_cast<platform::TextBox&>(c);
    box.Text(file.ReadString(kSection, key, box.Text()));
  } else if (type == "COMBOBOX") {
    auto& list = dynamic_cast<platform::ComboBox&>(c);
    list.Text(file.ReadString(kSection, key, list.Text()));
  } else if (type == "OPTIONBUTTON") {
    auto& option = dynamic_cast<platform::OptionButton&>(c);
    option.Value(file.ReadBool(kSection, key, option.Value()));
  }
}

}  // namespace

std::string StatusKey(const platform::Control& control) {
  std::string key = platform::UpperAscii(control.TypeName()) + "_" + control.Name();
  // Index -1 means the child is in no control array; 0 is a real member, so Txt at index 0 gives
  // TEXTBOX_Txt_0.
  if (control.Index() != -1) key += "_" + std::to_string(control.Index());
  return key;
}

void SaveControlStates(const platform::ControlCollection& controls, host::ProfileFile& file) {
  for (platform::Control& c : controls) {
    try {
      SaveOne(c, file);
    } catch (const std::exception&) {
      // This child keeps no entry; the others are still written.
    }
  }
}

void RestoreControlStates(const platform::ControlCollection& controls, host::ProfileFile& file) {
  for (platform::Control& c : controls) {
    try {
      RestoreOne(c, file);
    } catch (const std::exception&) {
      // This child keeps its state.
    }
  }
}

}  // namespace QVN_J_RWT::listctl
