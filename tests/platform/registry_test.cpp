// Registry reads: the value file format, the file backend, and swapping the reader.
#include "platform/registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "support/temp_dir.h"

namespace platform {
namespace {

using testing_support::TempDir;

// Feeds registry text to the parser, the file backend and the process-wide reader, and compares
// what comes back with a Value, where a default-constructed Value() means nothing was found.
// ParseRegistryText turns text into a MemoryRegistry, FileRegistry reads the same format from
// disk, and ReadRegistryValue goes to the installed reader or to the file named by
// KJKM_REGISTRY_FILE. ScopedEnv and ScopedRegistry change that process-wide state, so their blocks
// decide which source answers each read. The sample text mixes line endings, root spellings and
// letter case on purpose of coverage, and its malformed lines sit last.
constexpr const char kFile[] =
    "# the word processor\r\n"
    "HKEY_CLASSES_ROOT\\Word.Application\\CurVer\\=sz:Word.Application.11\r\n"
    "HKCR\\CLSID\\{000209FF-0000-0000-C000-000000000046}\\LocalServer32\\=sz:"
    "\"C:\\Program Files\\Office\\WINWORD.EXE\" /Automation\n"
    "hklm\\Software\\Kjkm\\Count=dword:42\n"
    "HKLM\\Software\\Kjkm\\Mask=dword:0xFFFFFFFF\n"
    "HKLM\\Software\\Kjkm\\Blob=binary:00ff\n"
    "HKLM\\Software\\Kjkm\\Empty=sz:\n"
    "HKLM\\Software\\Kjkm\\Equation=sz:a=b\n"
    "HKCU\\=sz:top\n"
    "; malformed lines change nothing\n"
    "HKLM\\Software\\Kjkm\\NoType\n"
    "HKXX\\Software\\Kjkm\\Bad=sz:x\n"
    "HKLM\\Software\\Kjkm\\BadNumber=dword:12z\n"
    "HKLM\\Software\\Kjkm\\TooBig=dword:4294967296\n";

TEST(RegistryText, ReadsTextsNumbersAndNothingElse) {
  const MemoryRegistry r = ParseRegistryText(kFile);
  struct Case {
    int32_t root;
    const char* key;
    const char* name;
    // Mask shows the 32-bit rule: 0xFFFFFFFF has all bits set and reads back as the signed number
    // -1. TooBig is 4294967296, one more than that range holds, so it gives no value instead of
    // wrapping to 0.
    Value expected;
  } cases[] = {
      {kHkeyClassesRoot, "Word.Application\\CurVer", "", "Word.Application.11"},
      {kHkeyClassesRoot, "word.application\\curver", "", "Word.Application.11"},
      {kHkeyClassesRoot, "CLSID\\{000209FF-0000-0000-C000-000000000046}\\LocalServer32", "",
       "\"C:\\Program Files\\Office\\WINWORD.EXE\" /Automation"},
      {kHkeyLocalMachine, "Software\\Kjkm", "Count", 42},
      {kHkeyLocalMachine, "Software\\Kjkm", "count", 42},
      {kHkeyLocalMachine, "Software\\Kjkm", "Mask", -1},
      {kHkeyLocalMachine, "Software\\Kjkm", "Blob", Value()},    // unsupported type
      {kHkeyLocalMachine, "Software\\Kjkm", "Empty", ""},        // an empty text is a result
      {kHkeyLocalMachine, "Software\\Kjkm", "Equation", "a=b"},  // data keeps its "="
      {kHkeyCurrentUser, "", "", "top"},
      {kHkeyCurrentUser, "Word.Application\\CurVer", "", Value()},  // other root
      {kHkeyLocalMachine, "Software\\Kjkm", "NoType", Value()},
      {kHkeyLocalMachine, "Software\\Kjkm", "Bad", Value()},
      {kHkeyLocalMachine, "Software\\Kjkm", "BadNumber", Value()},
      {kHkeyLocalMachine, "Software\\Kjkm", "TooBig", Value()},
      {kHkeyLocalMachine, "Software\\Missing", "Count", Value()},
  };
  for (const Case& c : cases) {
    const Value got = r.Read(c.root, c.key, c.name);
    EXPECT_EQ(got, c.expected) << c.key << " / " << c.name << " gave \"" << got.ToText() << '"';
  }
}

TEST(RegistryText, DefaultValueAndNamedValueAreDifferent) {
  const MemoryRegistry r = ParseRegistryText(
      "HKCR\\.rtf\\=sz:Word.RTF.8\n"
      "HKCR\\.rtf\\Content Type=sz:application/rtf\n");
  EXPECT_EQ(r.Read(kHkeyClassesRoot, ".rtf", ""), Value("Word.RTF.8"));
  EXPECT_EQ(r.Read(kHkeyClassesRoot, ".rtf", "Content Type"), Value("application/rtf"));
  // The last backslash before the equals sign splits key from value name, so "Content Type" is a
  // value of .rtf. Asking for it as a subkey's default value must find nothing.
  EXPECT_EQ(r.Read(kHkeyClassesRoot, ".rtf\\Content Type", ""), Value());
}

TEST(FileRegistry, MissingFileReadsEmptyAndAChangedFileIsSeen) {
  TempDir dir;
  // The reader is built while the file does not exist yet, which must not be an error. The same
  // object is used for the three reads, so the later results prove that it does not hold on to the
  // first answer.
  const FileRegistry r(dir.File("registry.txt"));
  EXPECT_EQ(r.Read(kHkeyClassesRoot, "Word.Application\\CurVer", ""), Value());
  dir.Write("registry.txt", "HKCR\\Word.Application\\CurVer\\=sz:Word.Application.11\n");
  EXPECT_EQ(r.Read(kHkeyClassesRoot, "Word.Application\\CurVer", ""), Value("Word.Application.11"));
  dir.Write("registry.txt", "HKCR\\Word.Application\\CurVer\\=sz:Word.Application.12\n");
  EXPECT_EQ(r.Read(kHkeyClassesRoot, "Word.Application\\CurVer", ""), Value("Word.Application.12"));
}

// Sets an environment variable for the scope's lifetime.
class ScopedEnv {
 public:
  // Saves the old value as a copy before touching the environment, because setenv and unsetenv may
  // invalidate the pointer from getenv. A null value means the variable is removed for the scope.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_.empty()) {
      ::unsetenv(name_);
    } else {
      ::setenv(name_, old_.c_str(), 1);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive the guard; the string literals used here
  // do.
  const char* name_;
  std::string old_;
};

TEST(CurrentRegistry, FollowsTheSettingAndReadsEmptyWithoutIt) {
  TempDir dir;
  const std::string file = dir.Write("reg.txt", "HKCU\\Software\\A\\=sz:from file\n");
  {
    ScopedEnv env("KJKM_REGISTRY_FILE", file.c_str());
    EXPECT_EQ(ReadRegistryValue(kHkeyCurrentUser, "Software\\A", ""), Value("from file"));
  }
  {
    // The file is still on disk in this block. Only the setting is gone, so the empty result shows
    // that the path is not remembered from the read above.
    ScopedEnv env("KJKM_REGISTRY_FILE", nullptr);
    EXPECT_EQ(ReadRegistryValue(kHkeyCurrentUser, "Software\\A", ""), Value());
  }
}

TEST(ScopedRegistry, InstallsNestsAndRestores) {
  // With the variable removed, the last read below cannot pick up a registry file from the
  // environment the tests run in.
  ScopedEnv env("KJKM_REGISTRY_FILE", nullptr);
  auto outer = std::make_shared<MemoryRegistry>();
  outer->Set(kHkeyClassesRoot, "K", "", "outer");
  auto inner = std::make_shared<MemoryRegistry>();
  inner->Set(kHkeyClassesRoot, "K", "", "inner");
  {
    ScopedRegistry a(outer);
    EXPECT_EQ(ReadRegistryValue(kHkeyClassesRoot, "K", ""), Value("outer"));
    {
      ScopedRegistry b(inner);
      EXPECT_EQ(ReadRegistryValue(kHkeyClassesRoot, "K", ""), Value("inner"));
    }
    // The inner guard has ended, so the reader it replaced answers again; a guard that reset to
    // the default would give an empty value here.
    EXPECT_EQ(ReadRegistryValue(kHkeyClassesRoot, "K", ""), Value("outer"));
  }
  EXPECT_EQ(ReadRegistryValue(kHkeyClassesRoot, "K", ""), Value());
}

}  // namespace
}  // namespace platform
