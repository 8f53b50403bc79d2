/*
 * Turns a log entry into one unambiguous text and hashes that text with SHA-256. EntryHash builds
 * the text through CanonicalEntry, which puts the previous entry's hash first, so each hash
 * depends on the one before it and entries must be hashed in order. A failing digest throws rather
 * than giving an empty hash.
 */
#include <openssl/evp.h>

#include <charconv>
#include <stdexcept>

#include "host/operation_log.h"

namespace host {
namespace {

// The length counts bytes, not characters: a code of "A1" gives "code=2:A1" and a line feed.
void Field(std::string& out, const char* name, std::string_view value) {
  out += name;
  out += '=';
  char length[24];  // the length keeps fields apart whatever they hold
  out.append(length, std::to_chars(length, length + sizeof length, value.size()).ptr);
  out += ':';
  out += value;
  out += '\n';
}

}  // namespace

// The names, order and format of the fields are all hashed, so changing any of them makes stored
// hashes differ from recomputed ones. The entry's own hash is not put in.
std::string CanonicalEntry(const LogEntry& e, std::string_view previous_hash) {
  std::string out;
  out.reserve(256 + previous_hash.size() + e.operation_id.size() + e.time.size() + e.clerk.size() +
              e.account.size() + e.program.size() + e.operation.size() + e.action.size() +
              e.object.size() + e.object_id.size() + e.code.size() + e.name.size() +
              e.change.size() + e.file.size());
  Field(out, "previous", previous_hash);
  char id[24];
  Field(out, "id", std::string_view(id, std::to_chars(id, id + sizeof id, e.id).ptr - id));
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
  // One digest context per thread with SHA-256 looked up once: a fresh context and lookup
  // per entry took longer than the hashing itself.
  struct Sha256 {
    Sha256() : md(EVP_MD_fetch(nullptr, "SHA2-256", nullptr)), ctx(EVP_MD_CTX_new()) {}
    ~Sha256() {
      EVP_MD_CTX_free(ctx);
      EVP_MD_free(md);
    }
    EVP_MD* md;
    EVP_MD_CTX* ctx;
  };
  // Lives until its thread ends. If the fetch failed, later calls on that thread throw too.
  thread_local const Sha256 sha;
  const std::string text = CanonicalEntry(entry, previous_hash);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (!sha.md || !sha.ctx || EVP_DigestInit_ex(sha.ctx, sha.md, nullptr) != 1 ||
      EVP_DigestUpdate(sha.ctx, text.data(), text.size()) != 1 ||
      EVP_DigestFinal_ex(sha.ctx, digest, &size) != 1)
    throw std::runtime_error("SHA-256 is not available");
  static constexpr char kHex[] = "0123456789abcdef";
  // Two digits per byte, high half first: 0xAF gives "af", and the 32 bytes give 64 digits.
  std::string hex(size * 2, '0');
  for (unsigned int i = 0; i < size; ++i) {
    hex[2 * i] = kHex[digest[i] >> 4];
    hex[2 * i + 1] = kHex[digest[i] & 15];
  }
  return hex;
}

}  // namespace host
