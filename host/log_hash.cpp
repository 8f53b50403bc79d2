#include <openssl/evp.h>

#include <stdexcept>

#include "host/operation_log.h"

namespace host {
namespace {

void Field(std::string& out, const char* name, std::string_view value) {
  out += name;
  out += '=';
  out += std::to_string(value.size());  // the length keeps fields apart whatever they hold
  out += ':';
  out += value;
  out += '\n';
}

}  // namespace

std::string CanonicalEntry(const LogEntry& e, std::string_view previous_hash) {
  std::string out;
  Field(out, "previous", previous_hash);
  Field(out, "id", std::to_string(e.id));
  Field(out, "operation_id", e.operation_id);
  Field(out, "time", e.time);
  Field(out, "clerk", e.clerk);
  Field(out, "account", e.account);
  Field(out, "program", e.program);
  Field(out, "operation", e.operation);
  Field(out, "action", e.action);
  Field(out, "object", e.object);
  Field(out, "object_id", e.object_id);
  Field(out, "code", e.code);
  Field(out, "name", e.name);
  Field(out, "change", e.change);
  Field(out, "file", e.file);
  return out;
}

std::string EntryHash(const LogEntry& entry, std::string_view previous_hash) {
  const std::string text = CanonicalEntry(entry, previous_hash);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(text.data(), text.size(), digest, &size, EVP_sha256(), nullptr) != 1)
    throw std::runtime_error("SHA-256 is not available");
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex(size * 2, '0');
  for (unsigned int i = 0; i < size; ++i) {
    hex[2 * i] = kHex[digest[i] >> 4];
    hex[2 * i + 1] = kHex[digest[i] & 15];
  }
  return hex;
}

}  // namespace host
