// A small headless form with one control of each kind the form mirror shows, laid out in
// twips like the account edit form: labels with access keys, text boxes, a captioned frame
// with two option buttons, a check box, a list, picture and caption buttons, and a hidden
// frame holding a hidden text box. It records the keys its key preview sees.
#pragma once

#include <vector>

#include "platform/CheckBox.h"
#include "platform/ComboBox.h"
#include "platform/Form.h"
#include "platform/Frame.h"
#include "platform/Label.h"
#include "platform/OptionButton.h"
#include "platform/TextBox.h"
#include "platform/kxButton.h"

namespace qt_test {

class SampleForm : public platform::Form {
 public:
  SampleForm();

  template <class T>
  T& Place(T& c, int left, int top, int width, int height, int tab) {
    c.Move(left, top, width, height);
    c.TabIndex(tab);
    return c;
  }

  platform::Label& lblCode;
  platform::TextBox& txtCode;
  platform::Label& lblName;
  platform::TextBox& txtName;
  platform::Frame& frame;
  platform::OptionButton& optDebit;
  platform::OptionButton& optCredit;
  platform::CheckBox& chk;
  platform::ComboBox& combo;
  platform::kxButton& cmdFirst;
  platform::kxButton& cmdSave;
  platform::Frame& hidden;
  platform::TextBox& txtId;

  std::vector<int> preview_keys;  // KeyDown codes seen by the key preview
  int saves = 0;                  // clicks of cmdSave
  int firsts = 0;                 // clicks of cmdFirst
  bool refuse_close = false;      // QueryUnload cancels while set
};

}  // namespace qt_test
