// Reading values from the system registry, without a Windows registry.
//
// A value is addressed by a root key handle (the Windows handle numbers below), the path of
// a key under it ("CLSID\{...}\LocalServer32") and the name of a value in that key ("" names
// the key's default value). A read gives a text, a 32-bit integer (held as a number), or an
// empty Value when the key or value is missing or has a type other than those two.
//
// The reader in use is a process-wide setting: by default the file backend below, reading
// the file named by the environment variable KJKM_REGISTRY_FILE; tests swap in their own
// reader with ScopedRegistry.
//
// File format (UTF-8, one value per line, CR LF or LF line ends):
//   ROOT\key path\value name=type:data
//   ROOT     HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS,
//            HKEY_CURRENT_CONFIG, or their short forms HKCR, HKCU, HKLM, HKU, HKCC
//   name     the text after the last "\" before the first "="; empty for the default value
//            ("HKCR\Word.Application\CurVer\=sz:Word.Application.11")
//   type     "sz" (the data is the rest of the line, unchanged), "dword" (decimal, or
//            hexadecimal after "0x"); any other type is a value of an unsupported type
// Key paths, value names and root names compare without regard to ASCII case, as the
// registry does. Blank lines and lines starting with "#" or ";" are ignored, and so are
// lines that do not have this form. Key paths and value names cannot contain "=".
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/Value.h"

namespace platform {

// Root key handles, as the Windows registry numbers them.
inline constexpr int32_t kHkeyClassesRoot = static_cast<int32_t>(0x80000000u);
inline constexpr int32_t kHkeyCurrentUser = static_cast<int32_t>(0x80000001u);
inline constexpr int32_t kHkeyLocalMachine = static_cast<int32_t>(0x80000002u);
inline constexpr int32_t kHkeyUsers = static_cast<int32_t>(0x80000003u);
inline constexpr int32_t kHkeyCurrentConfig = static_cast<int32_t>(0x80000005u);

// Reads registry values. Implementations must be safe to call from several threads.
class RegistryReader {
 public:
  virtual ~RegistryReader() = default;
  // The value `value_name` of key `key_path` under `root`: a text Value, a number Value
  // holding a 32-bit integer, or an empty Value (missing key or value, unknown root,
  // unsupported type). Never throws.
  virtual Value Read(int32_t root, std::string_view key_path,
                     std::string_view value_name) const = 0;
};

// Values held in memory, filled by the caller (tests, and the file backend's parser).
class MemoryRegistry : public RegistryReader {
 public:
  // Stores `value` (a text, a number, or an empty Value for a value of an unsupported
  // type) under the address, replacing what was there.
  void Set(int32_t root, std::string_view key_path, std::string_view value_name, Value value);
  Value Read(int32_t root, std::string_view key_path, std::string_view value_name) const override;

 private:
  std::map<std::tuple<int32_t, std::string, std::string>, Value> values_;
};

// Parses registry file text (format above) into a MemoryRegistry.
MemoryRegistry ParseRegistryText(std::string_view text);

// The file backend: reads and parses the file at every Read, so a changed file is seen at
// once. A missing or unreadable file makes every read empty.
class FileRegistry : public RegistryReader {
 public:
  explicit FileRegistry(std::string path) : path_(std::move(path)) {}
  Value Read(int32_t root, std::string_view key_path, std::string_view value_name) const override;

 private:
  std::string path_;
};

// The reader in use: the one the innermost live ScopedRegistry installed, else a
// FileRegistry over the file that KJKM_REGISTRY_FILE names at this call, else (the variable
// unset or empty) a reader where every read is empty. Never null.
std::shared_ptr<const RegistryReader> CurrentRegistry();

// Shorthand for CurrentRegistry()->Read(...).
Value ReadRegistryValue(int32_t root, std::string_view key_path, std::string_view value_name);

// Installs `reader` as the reader in use for its lifetime and restores the previous one
// when destroyed. Guards nest. Install and remove them only while no other thread reads.
class ScopedRegistry {
 public:
  explicit ScopedRegistry(std::shared_ptr<const RegistryReader> reader);
  ~ScopedRegistry();
  ScopedRegistry(const ScopedRegistry&) = delete;
  ScopedRegistry& operator=(const ScopedRegistry&) = delete;

 private:
  std::shared_ptr<const RegistryReader> previous_;
};

}  // namespace platform
