// ProfileFile reading on arbitrary file contents: reads never fail, and a write of one
// entry is read back as written while the other entries read as before.
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz_check.h"
#include "host/ProfileFile.h"

namespace {

using fuzz::Check;

// The status file of this fuzzing process, in a folder of its own.
const std::string& StatusPath() {
  static const std::string path = [] {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("kjkm-fuzz-profile-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return (dir / "status.ini").string();
  }();
  return path;
}

// A section or key name from a small alphabet, so that the file's bytes can name it too.
std::string Name(FuzzedDataProvider& in) {
  static constexpr const char* kLetters[] = {"A", "b", "1", "_", "中", "Chk"};
  std::string name = kLetters[in.ConsumeIntegralInRange<int>(0, 5)];
  for (int n = in.ConsumeIntegralInRange<int>(0, 3); n > 0; --n)
    name += kLetters[in.ConsumeIntegralInRange<int>(0, 5)];
  return name;
}

struct Entry {
  std::string section, key;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const Entry written{Name(in), Name(in)};
  const Entry others[] = {{written.section, Name(in)}, {Name(in), written.key}};
  const std::string value = in.ConsumeRandomLengthString(40);
  const int32_t number = in.ConsumeIntegral<int32_t>();
  {
    std::ofstream file(StatusPath(), std::ios::binary | std::ios::trunc);
    file << in.ConsumeRemainingBytesAsString();
  }
  host::ProfileFile profile;
  profile.FileName(StatusPath());

  std::string before[2];
  for (int i = 0; i < 2; ++i) {
    const Entry& e = others[i];
    before[i] = profile.ReadString(e.section, e.key, "\x01none");
    (void)profile.ReadLong(e.section, e.key, -7);
    (void)profile.ReadBool(e.section, e.key, true);
  }
  Check(profile.WriteString(written.section, written.key, value), "WriteString failed");
  Check(profile.ReadString(written.section, written.key, "\x01none") == value,
        "a written text does not read back");
  for (int i = 0; i < 2; ++i) {
    const Entry& e = others[i];
    if (e.section == written.section && e.key == written.key) continue;
    Check(profile.ReadString(e.section, e.key, "\x01none") == before[i],
          "writing one entry changed another");
  }
  Check(profile.WriteLong(written.section, written.key, number), "WriteLong failed");
  Check(profile.ReadLong(written.section, written.key, number == 0 ? 1 : 0) == number,
        "a written number does not read back");
  return 0;
}
