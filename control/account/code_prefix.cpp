#include "control/account/code_prefix.h"

#include <vector>

#include "control/account/sql_literal.h"
#include "host/CodeRuleCalc.h"
#include "platform/utf8.h"

namespace QVN_J_RWT {
namespace {

constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr char32_t kBeforeSurrogates = 0xD7FF;
constexpr char32_t kAfterSurrogates = 0xE000;

std::string Encoded(const std::vector<char32_t>& cps) {
  std::string out;
  for (const char32_t cp : cps) out += platform::Utf8Of(cp);
  return out;
}

// The successor of a text that is not valid UTF-8, byte by byte.
std::optional<std::string> ByteSuccessor(std::string_view code) {
  std::string bytes(code);
  while (!bytes.empty() && static_cast<unsigned char>(bytes.back()) == 0xFF) bytes.pop_back();
  if (bytes.empty()) return std::nullopt;
  bytes.back() = static_cast<char>(static_cast<unsigned char>(bytes.back()) + 1);
  return bytes;
}

}  // namespace

std::optional<std::string> CodePrefixSuccessor(std::string_view code) {
  std::vector<char32_t> cps = platform::CodePoints(code);
  // CodePoints maps an invalid byte to a code point of its own value, which encodes
  // differently: the round trip tells valid UTF-8 from the rest.
  if (Encoded(cps) != code) return ByteSuccessor(code);
  while (!cps.empty() && cps.back() >= kLastCodePoint) cps.pop_back();
  if (cps.empty()) return std::nullopt;
  cps.back() = cps.back() == kBeforeSurrogates ? kAfterSurrogates : cps.back() + 1;
  return Encoded(cps);
}

std::string CodeBeginsWith(std::string_view code) {
  std::string sql = "(科目编码>=" + SqlText(code) + " COLLATE BINARY";
  if (const std::optional<std::string> next = CodePrefixSuccessor(code))
    sql += " and 科目编码<" + SqlText(*next) + " COLLATE BINARY";
  return sql + ")";
}

AccountAndSubtree::AccountAndSubtree(std::string_view code, std::string_view rule)
    : code_(code), subtree_(host::CodeRuleCalc().CodeLevel(code, rule) > 0) {}

std::string AccountAndSubtree::Sql() const {
  return subtree_ ? CodeBeginsWith(code_) : "(科目编码=" + SqlText(code_) + ")";
}

bool AccountAndSubtree::Holds(std::string_view candidate) const {
  return subtree_ ? candidate.starts_with(code_) : candidate == code_;
}

}  // namespace QVN_J_RWT
