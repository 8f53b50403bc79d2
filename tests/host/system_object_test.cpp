// The system object's parts and the keyed parameter sets the host hands out.
#include <gtest/gtest.h>

#include "host/Database.h"
#include "host/SystemObject.h"
#include "platform/Form.h"

namespace host {
namespace {

// Pins down how the host keeps shared state between calls. A parameter looked up in a ParameterSet
// or through GetParameter starts out empty, and a value written to it is read back by the next
// lookup of the same key. The form manager test connects its listener first, then checks that
// activations reach it in call order.
TEST(ParameterSet, ItemAddsAnEmptyValueAndExistsSeesIt) {
  ParameterSet set;
  EXPECT_FALSE(set.Exists("backcolor"));
  EXPECT_TRUE(set.Item("driver").Value().IsEmpty());
  EXPECT_TRUE(set.Exists("driver"));
  set.Item("backcolor").Value(0xFFFFF0);
  EXPECT_TRUE(set.Exists("backcolor"));
  EXPECT_EQ(set.Item("backcolor").Value().ToInt(), 0xFFFFF0);
  EXPECT_FALSE(set.Exists("BackColor"));  // keys are exact
}

TEST(SystemObject, ParametersEnvironmentAndDatabase) {
  auto db = std::make_shared<Database>();
  SystemObject system(db);
  EXPECT_EQ(system.Database(), db);
  EXPECT_TRUE(system.GetParameter(12, 15).Value().IsEmpty());
  system.GetParameter(12, 15).Value("4222");
  system.GetParameter(12, 16).Value("other");
  EXPECT_EQ(system.GetParameter(12, 15).Value(), platform::Value("4222"));
  // The two numbers are an ordered pair: (15, 12) is still empty after (12, 15) was set to 4222.
  EXPECT_EQ(system.GetParameter(15, 12).Value(), platform::Value());
  system.Environment().Path("/srv/host");
  EXPECT_EQ(system.Environment().Path(), "/srv/host");
  EXPECT_EQ(SystemObject().Database(), nullptr);
}

TEST(FormManager, RecordsAndRaisesEachActivation) {
  SystemObject system;
  platform::Form first("FmBkmAdd"), second("FmOther");
  std::vector<std::string> seen;
  system.FormManager().Activated.Connect([&](platform::Form& f) { seen.push_back(f.Name()); });
  EXPECT_EQ(system.FormManager().LastActivated(), nullptr);
  system.FormManager().FormActivated(first);
  system.FormManager().FormActivated(second);
  system.FormManager().FormActivated(first);
  // A repeated activation counts again: two forms, three calls, and first is the last one although
  // it also came first.
  EXPECT_EQ(system.FormManager().ActivationCount(), 3);
  EXPECT_EQ(system.FormManager().LastActivated(), &first);
  EXPECT_EQ(seen, (std::vector<std::string>{"FmBkmAdd", "FmOther", "FmBkmAdd"}));
}

}  // namespace
}  // namespace host
