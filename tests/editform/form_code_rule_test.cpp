// A new account's code under code rules that are unusable, fit no stored code, or use the
// rule arithmetic's edges (a zero digit between levels, more than five levels): the
// proposed and the typed code are checked before anything is stored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/account/code_rule.h"
#include "support/editform_form.h"

namespace {

using testsupport::EditFormFixture;

struct RuleCase {
  std::string rule;
  std::string proposal;       // the code proposed below 1002, or "" when it is refused ...
  std::string refusal;        // ... with this message
  std::string typed;          // a code typed instead
  std::string typed_refusal;  // "" when the typed code is stored
  std::string typed_level;    // 级次 stored for it
};

std::string RuleProblem(const std::string& rule) { return QVN_J_RWT::CodeRuleProblem(rule); }

const std::vector<RuleCase> kCases = {
    {"4222", "100203", "", "100299", "", "2"},
    {"0", "", RuleProblem("0"), "100299", RuleProblem("0"), ""},
    {"abc", "", RuleProblem("abc"), "100299", RuleProblem("abc"), ""},
    {"", "", RuleProblem(""), "100299", RuleProblem(""), ""},
    // 1002 fits no level of 99999: nothing below it, and a typed code fits none either.
    {"99999", "", "编码长度不对", "100299", "编码长度不对（编码规则允许的长度：9/18/27/36/45）",
     ""},
    // 4022: the second level is never reached; six characters are the third level, below
    // the first-level parent.
    {"4022", "", " 已经没有空间容纳新的编码!", "100299", "", "3"},
    {"422222", "100203", "", "10029", "编码长度不对（编码规则允许的长度：4/6/8/10/12）", ""},
};

// A form of its own and what it raises.
struct RuleForm {
  RuleForm() { got.Connect(f); }
  QVN_J_RWT::FmBkmAdd f;
  testsupport::FormRecorder got;
};

class FormCodeRuleTest : public EditFormFixture {
 protected:
  // Sets the rule and opens the form for a sub-account of 1002, as the control opens it.
  void Open(RuleForm& form, const std::string& rule) {
    store.system->GetParameter(12, 15).Value(rule);
    OpenForNew(form.f, "100", "1002", true);
  }
  // Names the account and saves it. With refusal "" the code is stored at level (and
  // removed again for the next case); otherwise the save is refused with that level-2
  // message and nothing is stored.
  void ExpectSave(RuleForm& form, const std::string& code, const std::string& refusal,
                  const std::string& level) {
    const int before = store.AccountCount();
    EnterName(form.f, "新科目");
    form.got.errors.clear();
    form.f.Cmd(5).PerformClick();
    if (refusal.empty()) {
      EXPECT_TRUE(form.got.errors.empty()) << form.got.ErrorTexts()[0];
      EXPECT_EQ(store.ColumnOf(code, "级次"), level);
      store.Exec("delete from qvnkjkm where 科目编码='" + code + "'");
    } else {
      ASSERT_FALSE(form.got.errors.empty());
      EXPECT_EQ(form.got.errors.back().msg, refusal);
      EXPECT_EQ(form.got.errors.back().level, 2);
      EXPECT_EQ(store.IdOf(code), -1);
    }
    EXPECT_EQ(store.AccountCount(), before);
  }
};

TEST_P(FormCodeRuleTest, ProposedCodeIsStoredOnlyWhenTheRuleAcceptsIt) {
  for (const RuleCase& c : kCases) {
    SCOPED_TRACE("rule " + c.rule);
    RuleForm form;
    Open(form, c.rule);
    if (c.proposal.empty()) {
      ASSERT_FALSE(form.got.errors.empty());
      EXPECT_EQ(form.got.errors.back().msg, c.refusal);
      EXPECT_EQ(form.got.errors.back().level, 2);
      continue;
    }
    EXPECT_EQ(form.f.Txt(0).Text(), c.proposal);
    ExpectSave(form, c.proposal, "", "2");
  }
}

TEST_P(FormCodeRuleTest, TypedCodeIsStoredOnlyWhenTheRuleAcceptsIt) {
  for (const RuleCase& c : kCases) {
    SCOPED_TRACE("rule " + c.rule);
    RuleForm form;
    Open(form, c.rule);
    EnterCode(form.f, c.typed);
    ExpectSave(form, c.typed, c.typed_refusal, c.typed_level);
  }
}

// Below a fifth-level code a rule of six levels proposes a sixth-level code; it is refused
// before it is stored, as the level check allows five levels only.
TEST_P(FormCodeRuleTest, SixthLevelProposalIsNeverStored) {
  int id = 90000;
  for (const char* code : {"10020101", "1002010101", "100201010101"})
    store.Exec("insert into qvnkjkm (科目ID,科目编码,科目名称,科目类别ID) values (" +
               std::to_string(++id) + ",'" + code + "','x',1)");
  store.system->GetParameter(12, 15).Value("422222");
  const int before = store.AccountCount();
  OpenForNew(*form, "100", "100201010101", true);
  EXPECT_EQ(form->Txt(0).Text(), "10020101010101");
  EnterName(*form, "第六级");
  raised.errors.clear();
  form->Cmd(5).PerformClick();
  ASSERT_EQ(raised.errors.size(), 1u);
  EXPECT_EQ(raised.errors[0].msg, QVN_J_RWT::kMsgOnlyFiveLevels);
  EXPECT_EQ(raised.errors[0].level, 2);
  EXPECT_EQ(store.AccountCount(), before);
  EXPECT_TRUE(form->DataChanged());
}

INSTANTIATE_TEST_SUITE_P(Stores, FormCodeRuleTest, testsupport::EveryStore(),
                         testsupport::StoreCaseName);

}  // namespace
