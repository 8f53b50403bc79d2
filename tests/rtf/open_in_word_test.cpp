// Opening the saved file in the word processor the registry names, and reading registry
// values through Registry.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/MessageBox.h"
#include "platform/ScriptedMessageBox.h"
#include "platform/program.h"
#include "platform/registry.h"
#include "rtf/kxRTF.h"
#include "rtf/render/registry_key.h"
#include "support/temp_dir.h"

namespace kxRTF {
namespace {

using platform::kHkeyClassesRoot;
using platform::ScopedService;
using platform::ScriptedMessageBox;
using testing_support::TempDir;

// Looked up directly when the chain from CurVer yields no command. Its class id differs from the
// one in SetVersionChain, so a test can tell which way a command was found.
constexpr const char* kFallbackKey = "CLSID\\{00020906-0000-0000-C000-000000000046}\\LocalServer32";

// A registry, a recording program starter and a scripted message box for one test.
struct Machine {
  // Members are built in this order and destroyed in reverse, so the registry, starter and box
  // exist before the scoped objects that put them in use, and outlive them.
  std::shared_ptr<platform::MemoryRegistry> registry = std::make_shared<platform::MemoryRegistry>();
  std::shared_ptr<platform::RecordingStarter> starter =
      std::make_shared<platform::RecordingStarter>();
  platform::ScopedRegistry use_registry{registry};
  platform::ScopedProgramStarter use_starter{starter};
  ScriptedMessageBox box;
  ScopedService<platform::MessageBoxBackend> use_box{box};

  // Writes under the empty value name, which is the default value of the key.
  void Set(const std::string& key, platform::Value v) {
    registry->Set(kHkeyClassesRoot, key, "", std::move(v));
  }
  // Lays out the three steps of the lookup: CurVer names a version, the key of that version names
  // a class id, and LocalServer32 under that class id holds the command.
  void SetVersionChain(const std::string& command) {
    Set("Word.Application\\CurVer", "Word.Application.11");
    Set("Word.Application.11\\CLSID", "{000209FF-0000-0000-C000-000000000046}");
    Set("CLSID\\{000209FF-0000-0000-C000-000000000046}\\LocalServer32", command);
  }
};

// OpenRTFInstance only states the wish; the program is started within Save. The result therefore
// also turns false when a program was found but could not start.
bool SaveAndOpen(const std::string& file) {
  cRTFDocument doc;
  doc.OpenRTFInstance(true);
  return doc.Save(file);
}

TEST(OpenInWord, StartsTheCurrentVersionWithTheFileAsOneArgument) {
  TempDir dir;
  Machine m;
  m.SetVersionChain("/opt/word/winword /Automation");
  // The fallback is present as well, which shows that the chain wins when both could serve.
  m.Set(kFallbackKey, "/opt/word/fallback");
  // The space, quote and semicolon must arrive unchanged in one last argument, while the command
  // from the registry is split at its space into program and switch.
  const std::string file = dir.File("a b\"; rm -rf x.rtf");
  EXPECT_TRUE(SaveAndOpen(file));
  ASSERT_EQ(m.starter->calls.size(), 1u);
  EXPECT_EQ(m.starter->calls[0].arguments,
            (std::vector<std::string>{"/opt/word/winword", "/Automation", file}));
  EXPECT_EQ(m.starter->calls[0].show, platform::WindowShow::Maximized);
  EXPECT_TRUE(m.box.Shown().empty());
}

TEST(OpenInWord, BrokenChainFallsBackToTheApplicationClass) {
  TempDir dir;
  Machine m;
  // The chain stops at its second step, so the command has to come from the fallback key.
  m.Set("Word.Application\\CurVer", "Word.Application.11");  // no CLSID under it
  m.Set(kFallbackKey, "/opt/word/fallback");
  EXPECT_TRUE(SaveAndOpen(dir.File("a.rtf")));
  ASSERT_EQ(m.starter->calls.size(), 1u);
  EXPECT_EQ(m.starter->calls[0].arguments[0], "/opt/word/fallback");
}

TEST(OpenInWord, NoWordProcessorIsReportedButTheSaveSucceeds) {
  TempDir dir;
  Machine m;
  m.Set("Word.Application\\CurVer", 5);  // a number is a result too: "5\CLSID" is missing
  m.box.Expect(
      platform::ExpectedBox{.text = "不能定位 Microsoft Excel 或者 Excel Viewer 在系统中的位置.",
                            .answer = platform::vbOK,
                            .style = platform::vbExclamation,
                            .title = std::string("应用程序未找到")});
  // Finding no program does not undo the save: the user is told and the result stays true. A
  // program that is found but fails to start gives false, as the next test shows.
  EXPECT_TRUE(SaveAndOpen(dir.File("a.rtf")));
  EXPECT_EQ(m.box.Pending(), 0u);
  EXPECT_TRUE(m.starter->calls.empty());
}

TEST(OpenInWord, ProgramThatCannotStartFailsTheSave) {
  TempDir dir;
  Machine m;
  m.Set(kFallbackKey, "/opt/word/missing");
  // The starter reports this instead of success; its text must reach the user behind the program's
  // name.
  m.starter->result = {false, "No such file or directory"};
  m.box.Expect("", platform::vbOK);
  EXPECT_FALSE(SaveAndOpen(dir.File("a.rtf")));
  ASSERT_EQ(m.box.Shown().size(), 1u);
  EXPECT_EQ(m.box.Shown()[0].text,
            "保存数据时出错，原因:cannot start \"/opt/word/missing\": No such file or directory");
}

// Two halves of the condition, one document each: the first asks for opening but has no file, the
// second has a file but does not ask. The registry holds a usable command, so an empty call list
// is not for want of a program.
TEST(OpenInWord, NotAskedOrNoFileStartsNothing) {
  Machine m;
  m.SetVersionChain("/opt/word/winword");
  cRTFDocument doc;
  doc.OpenRTFInstance(true);
  EXPECT_FALSE(doc.Save());  // no file name: nothing written, nothing opened
  TempDir dir;
  cRTFDocument quiet;
  EXPECT_TRUE(quiet.Save(dir.File("q.rtf")));
  EXPECT_TRUE(m.starter->calls.empty());
}

// None of these lookups throws. A value that is neither text nor number, a key that does not exist
// and a key under another root all read as empty.
TEST(RegistryKey, GivesTextNumberOrEmpty) {
  auto registry = std::make_shared<platform::MemoryRegistry>();
  registry->Set(kHkeyClassesRoot, "K", "", "text");
  registry->Set(kHkeyClassesRoot, "K", "n", 42);
  registry->Set(kHkeyClassesRoot, "K", "binary", platform::Value());
  platform::ScopedRegistry use(registry);
  Registry r;
  EXPECT_EQ(r.GetKeyValue(kHkeyClassesRoot, "K", "").ToText(), "text");
  EXPECT_EQ(r.GetKeyValue(kHkeyClassesRoot, "K", "n").ToNumber(), 42);
  EXPECT_TRUE(r.GetKeyValue(kHkeyClassesRoot, "K", "binary").IsEmpty());
  EXPECT_TRUE(r.GetKeyValue(kHkeyClassesRoot, "Missing", "").IsEmpty());
  EXPECT_TRUE(r.GetKeyValue(platform::kHkeyLocalMachine, "K", "").IsEmpty());
}

}  // namespace
}  // namespace kxRTF
