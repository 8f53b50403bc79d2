// A word processor for tests of opening a written report: a registry of its own (naming
// none until Register) and a starter that records what it is asked to start and answers
// as told, both installed for the object's lifetime. Header-only.
#pragma once

#include <memory>

#include "platform/program.h"
#include "platform/registry.h"

namespace testing_support {

class FakeWordProcessor {
 public:
  // Names a word processor in the registry, as its application class does.
  void Register() {
    registry->Set(platform::kHkeyClassesRoot,
                  "CLSID\\{00020906-0000-0000-C000-000000000046}\\LocalServer32", "",
                  "/opt/office/writer");
  }

  std::shared_ptr<platform::MemoryRegistry> registry = std::make_shared<platform::MemoryRegistry>();
  std::shared_ptr<platform::RecordingStarter> starter =
      std::make_shared<platform::RecordingStarter>();

 private:
  platform::ScopedRegistry use_registry_{registry};
  platform::ScopedProgramStarter use_starter_{starter};
};

}  // namespace testing_support
