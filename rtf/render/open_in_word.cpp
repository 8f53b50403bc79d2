// Opening a saved document in the word processor that the registry names.
#include <optional>

#include "platform/program.h"
#include "platform/registry.h"
#include "rtf/model/document.h"
#include "rtf/model/errors.h"
#include "rtf/render/registry_key.h"

namespace kxRTF {
namespace {

// The default value of a key under the classes root; nothing when GetKeyValue gives an
// empty value (an empty text is a result and is used as it is).
std::optional<std::string> ReadDefault(const std::string& key) {
  const platform::Value v = Registry().GetKeyValue(platform::kHkeyClassesRoot, key, "");
  if (v.IsEmpty()) return std::nullopt;
  return v.ToText();
}

// The word processor's command line: through its current version's class identifier, or
// else the class identifier of the word processor's application object.
std::optional<std::string> WordCommandLine() {
  if (auto version = ReadDefault("Word.Application\\CurVer")) {
    if (auto clsid = ReadDefault(*version + "\\CLSID")) {
      if (auto command = ReadDefault("CLSID\\" + *clsid + "\\LocalServer32")) return command;
    }
  }
  return ReadDefault("CLSID\\{00020906-0000-0000-C000-000000000046}\\LocalServer32");
}

}  // namespace

bool cRTFDocument::OpenInWord(const std::string& file_name) {
  const std::optional<std::string> command = WordCommandLine();
  if (!command) return false;
  // The file goes as one argument of its own: no shell ever sees the command line.
  const platform::StartResult started =
      platform::StartProgramOnFile(*command, file_name, platform::WindowShow::Maximized);
  if (!started) throw Error("cannot start \"" + *command + "\": " + started.error);
  return true;
}

}  // namespace kxRTF
