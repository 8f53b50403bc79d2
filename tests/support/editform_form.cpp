/*
 * Records what an FmBkmAdd raises and drives the form through the calls a user's actions would
 * make. The fixture's constructor connects its own form to the recorder, so later signals land in
 * the recorder's vectors for a test to compare.
 */
#include "editform_form.h"

namespace testsupport {

void FormRecorder::Connect(QVN_J_RWT::FmBkmAdd& form) {
  // The handlers capture this, so the recorder must stay at the same address while the form can
  // still raise.
  form.ErrMessage.Connect([this](const std::string& m, int32_t l, const std::string& t) {
    errors.push_back({m, l, t});
  });
  form.Message.Connect([this](const std::string& m) { messages.push_back(m); });
  form.EvHasLoad.Connect([this](bool is_new) { loads.push_back(is_new); });
}

std::vector<std::string> FormRecorder::ErrorTexts() const {
  std::vector<std::string> out;
  for (const FormError& e : errors) out.push_back(e.msg);
  return out;
}

EditFormFixture::EditFormFixture() { raised.Connect(*form); }

void EditFormFixture::OpenForNew(QVN_J_RWT::FmBkmAdd& f, const std::string& base,
                                 const std::string& code, bool sub) {
  f.py_SubLb(base);
  f.py_SubProgram({.pbNew = true, .pnNewNext = sub, .psBm = code});
}

void EditFormFixture::EnterCode(QVN_J_RWT::FmBkmAdd& f, const std::string& text) {
  ASSERT_TRUE(f.Txt(0).SetFocus());
  f.Txt(0).SelStart(0);
  // Selecting the whole old text makes the paste replace it rather than insert before it.
  f.Txt(0).SelLength(static_cast<int>(f.Txt(0).Text().size()));
  f.Txt(0).UserPaste(text);
  f.Txt(1).SetFocus();
}

void EditFormFixture::EnterName(QVN_J_RWT::FmBkmAdd& f, const std::string& text) {
  ASSERT_TRUE(f.Txt(1).SetFocus());
  f.Txt(1).SelStart(0);
  f.Txt(1).SelLength(static_cast<int>(f.Txt(1).Text().size()));
  f.Txt(1).UserPaste(text);
}

}  // namespace testsupport
