// Kjkm: the status file of the control's own input controls.
#include <exception>
#include <filesystem>
#include <system_error>

#include "control/account/thread_objects.h"
#include "control/listctl/Kjkm.h"
#include "control/listctl/control_status.h"
#include "host/ProfileFile.h"
#include "host/SystemObject.h"

namespace QVN_J_RWT {

namespace {

constexpr const char* kStatusFolder = "selfbb";

// A name that stays inside the status folder: no path separator, no "..".
bool IsSafeFileName(const std::string& name) {
  return name.find_first_of("/\\") == std::string::npos && name.find("..") == std::string::npos;
}

// Runs use on the status file at path; nothing for an empty path. Errors are ignored:
// status files are a convenience, and the controls then stay as they are.
template <class Use>
void WithStatusFile(const std::string& path, Use use) {
  if (path.empty()) return;
  try {
    host::ProfileFile file;
    file.FileName(path);
    use(file);
  } catch (const std::exception&) {
  }
}

}  // namespace

std::string Kjkm::StatusFilePath() const {
  const std::shared_ptr<host::SystemObject>& system = Thread().System;
  if (!system || !IsSafeFileName(Name())) return {};
  const std::filesystem::path folder =
      std::filesystem::path(system->Environment().Path()) / kStatusFolder;
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  return (folder / (Name() + ".txt")).string();
}

void Kjkm::DoSaveFormStatus() {
  WithStatusFile(StatusFilePath(),
                 [this](host::ProfileFile& file) { listctl::SaveControlStates(Controls(), file); });
}

void Kjkm::DoGetFormStatus() {
  WithStatusFile(StatusFilePath(), [this](host::ProfileFile& file) {
    listctl::RestoreControlStates(Controls(), file);
  });
}

}  // namespace QVN_J_RWT
