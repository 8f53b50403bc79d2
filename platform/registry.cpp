/*
 * Answers registry reads from memory or from a text file. ReadRegistryValue asks CurrentRegistry
 * for a reader: the installed one, else one over the configured file, else one that is always
 * empty. A file read parses the whole text into a MemoryRegistry, line by line through ParseLine,
 * and looks the address up there. The installed reader is shared state of the process, which
 * ScopedRegistry swaps in and out.
 */
#include "platform/registry.h"

#include <cstdlib>
#include <optional>
#include <utility>

#include "platform/files.h"

namespace platform {
namespace {

// Changes the bytes A to Z alone, so the bytes of multi-byte UTF-8 characters in key paths and
// names pass through untouched.
std::string LowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::optional<int32_t> RootFromName(std::string_view name) {
  // The names must be written in lower case here, since the lowered input is compared with them
  // exactly.
  static const std::pair<const char*, int32_t> kRoots[] = {
      {"hkey_classes_root", kHkeyClassesRoot},
      {"hkcr", kHkeyClassesRoot},
      {"hkey_current_user", kHkeyCurrentUser},
      {"hkcu", kHkeyCurrentUser},
      {"hkey_local_machine", kHkeyLocalMachine},
      {"hklm", kHkeyLocalMachine},
      {"hkey_users", kHkeyUsers},
      {"hku", kHkeyUsers},
      {"hkey_current_config", kHkeyCurrentConfig},
      {"hkcc", kHkeyCurrentConfig},
  };
  const std::string lower = LowerAscii(name);
  for (const auto& [root_name, root] : kRoots) {
    if (lower == root_name) return root;
  }
  return std::nullopt;
}

// The data of a "dword:" line: decimal or 0x-hexadecimal, within 32 bits.
std::optional<int32_t> ParseDword(std::string_view data) {
  int base = 10;
  // A bare "0x" does not pass the size test; it is then read as decimal and rejected at the "x".
  if (data.size() > 2 && data[0] == '0' && (data[1] == 'x' || data[1] == 'X')) {
    base = 16;
    data.remove_prefix(2);
  }
  // Ten digits are enough for 4294967295, and even ten hexadecimal digits stay below 2^40, so the
  // sum below cannot overflow 64 bits. Leading zeros count towards the ten.
  if (data.empty() || data.size() > 10) return std::nullopt;
  uint64_t n = 0;
  for (char c : data) {
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (base == 16 && c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      return std::nullopt;
    }
    n = n * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
  }
  if (n > 0xFFFFFFFFull) return std::nullopt;
  // The upper half of the range wraps to negative numbers: 0xFFFFFFFF gives -1.
  return static_cast<int32_t>(static_cast<uint32_t>(n));
}

// One "ROOT\key path\value name=type:data" line into `registry`; other lines change nothing.
void ParseLine(std::string_view line, MemoryRegistry& registry) {
  if (line.empty() || line[0] == '#' || line[0] == ';') return;
  // Splitting at the first "=" lets the data contain further ones.
  const std::size_t eq = line.find('=');
  if (eq == std::string_view::npos) return;
  const std::string_view address = line.substr(0, eq);
  const std::string_view typed = line.substr(eq + 1);
  const std::size_t first_sep = address.find('\\');
  const std::size_t last_sep = address.rfind('\\');
  const std::size_t colon = typed.find(':');
  if (first_sep == std::string_view::npos || colon == std::string_view::npos) return;
  const std::optional<int32_t> root = RootFromName(address.substr(0, first_sep));
  if (!root) return;
  // For "HKCR\Word.Application\CurVer\" the separators at both ends leave the key
  // "Word.Application\CurVer" and an empty name. With a single separator, as in "HKCU\Name", the
  // length last_sep - first_sep - 1 would wrap around and take the name as the key, so the key is
  // set empty instead.
  const std::string_view key = first_sep == last_sep
                                   ? std::string_view{}
                                   : address.substr(first_sep + 1, last_sep - first_sep - 1);
  const std::string_view name = address.substr(last_sep + 1);
  const std::string type = LowerAscii(typed.substr(0, colon));
  const std::string_view data = typed.substr(colon + 1);
  if (type == "sz") {
    registry.Set(*root, key, name, Value(data));
  } else if (type == "dword") {
    // A malformed number stores nothing, so an earlier line with the same address keeps its value.
    if (const std::optional<int32_t> n = ParseDword(data)) registry.Set(*root, key, name, *n);
  } else {
    // An unsupported type does store an empty Value, which replaces an earlier line with the same
    // address.
    registry.Set(*root, key, name, Value());
  }
}

// The reader where every read is empty: no registry file is configured.
class EmptyRegistry : public RegistryReader {
 public:
  Value Read(int32_t, std::string_view, std::string_view) const override { return Value(); }
};

// Holds null while no ScopedRegistry has installed a reader. Returned by reference so that the
// guard can exchange it.
std::shared_ptr<const RegistryReader>& InstalledReader() {
  static std::shared_ptr<const RegistryReader> reader;
  return reader;
}

}  // namespace

void MemoryRegistry::Set(int32_t root, std::string_view key_path, std::string_view value_name,
                         Value value) {
  // Set and Read must lower the path and name in the same way, or stored values would not be
  // found.
  values_[{root, LowerAscii(key_path), LowerAscii(value_name)}] = std::move(value);
}

Value MemoryRegistry::Read(int32_t root, std::string_view key_path,
                           std::string_view value_name) const {
  const auto it = values_.find({root, LowerAscii(key_path), LowerAscii(value_name)});
  return it == values_.end() ? Value() : it->second;
}

MemoryRegistry ParseRegistryText(std::string_view text) {
  MemoryRegistry registry;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Without a final line end, find gives npos: the line is then the whole rest, and the text
    // becomes empty, which ends the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ParseLine(line, registry);
  }
  return registry;
}

Value FileRegistry::Read(int32_t root, std::string_view key_path,
                         std::string_view value_name) const {
  std::string text;
  try {
    // The path is opened again at each call and nothing is cached between reads; a FileError
    // counts as a missing value.
    text = ReadWholeFile(path_);
  } catch (const FileError&) {
    return Value();
  }
  return ParseRegistryText(text).Read(root, key_path, value_name);
}

std::shared_ptr<const RegistryReader> CurrentRegistry() {
  if (auto installed = InstalledReader()) return installed;
  const char* file = std::getenv("KJKM_REGISTRY_FILE");
  if (file == nullptr || *file == '\0') {
    // One empty reader is made on first use and shared by later callers.
    static const auto empty = std::make_shared<const EmptyRegistry>();
    return empty;
  }
  return std::make_shared<const FileRegistry>(file);
}

Value ReadRegistryValue(int32_t root, std::string_view key_path, std::string_view value_name) {
  return CurrentRegistry()->Read(root, key_path, value_name);
}

// Keeps the reader it displaces, null for the outermost guard. Nested guards must end in reverse
// order, or an outer one would put back the wrong reader. Installing a null reader makes
// CurrentRegistry fall back to the environment variable.
ScopedRegistry::ScopedRegistry(std::shared_ptr<const RegistryReader> reader)
    : previous_(std::exchange(InstalledReader(), std::move(reader))) {}

ScopedRegistry::~ScopedRegistry() { InstalledReader() = std::move(previous_); }

}  // namespace platform
