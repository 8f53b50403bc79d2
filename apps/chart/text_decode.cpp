#include "apps/chart/text_decode.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

namespace chart {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// The length of the UTF-8 sequence led by b, with the allowed range of its second byte;
// 0 for a byte that cannot lead one.
struct Lead {
  int length;
  unsigned char low, high;
};
// The narrowed ranges reject overlong forms after E0 and F0, surrogates after ED, and values above
// U+10FFFF after F4.
Lead LeadOf(unsigned char b) {
  if (b < 0x80) return {1, 0, 0};
  if (b >= 0xC2 && b <= 0xDF) return {2, 0x80, 0xBF};
  if (b == 0xE0) return {3, 0xA0, 0xBF};
  if (b == 0xED) return {3, 0x80, 0x9F};
  if (b >= 0xE1 && b <= 0xEF) return {3, 0x80, 0xBF};
  if (b == 0xF0) return {4, 0x90, 0xBF};
  if (b >= 0xF1 && b <= 0xF3) return {4, 0x80, 0xBF};
  if (b == 0xF4) return {4, 0x80, 0x8F};
  return {0, 0, 0};
}

// The length of the valid UTF-8 sequence at s[i], or 0 when none starts there.
int SequenceAt(std::string_view s, std::size_t i) {
  const Lead lead = LeadOf(static_cast<unsigned char>(s[i]));
  if (lead.length == 0 || i + lead.length > s.size()) return 0;
  for (int k = 1; k < lead.length; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    const unsigned char low = k == 1 ? lead.low : 0x80;
    const unsigned char high = k == 1 ? lead.high : 0xBF;
    if (b < low || b > high) return 0;
  }
  return lead.length;
}

bool IsAscii(std::string_view s) {
  for (const char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// Appends the valid UTF-8 of s to out, '?' for each byte outside a sequence.
bool AppendUtf8(std::string_view s, std::string& out) {
  bool ok = true;
  for (std::size_t i = 0; i < s.size();) {
    const int n = SequenceAt(s, i);
    if (n == 0) {
      out += '?';
      ok = false;
      ++i;
    } else {
      out.append(s.substr(i, static_cast<std::size_t>(n)));
      i += static_cast<std::size_t>(n);
    }
  }
  return ok;
}

// The first line of a file, up to its first LF (or the whole of s).
std::string_view FirstLine(std::string_view s) { return s.substr(0, s.find('\n')); }

}  // namespace

bool IsValidUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const int n = SequenceAt(s, i);
    if (n == 0) return false;
    i += static_cast<std::size_t>(n);
  }
  return true;
}

namespace {

using namespace std::string_view_literals;

// A wide encoding by its byte-order mark.
struct WideBom {
  std::string_view bom;
  const char* encoding;
};
constexpr WideBom kWideBoms[] = {{"\xFF\xFE\0\0"sv, "UTF-32LE"},
                                 {"\0\0\xFE\xFF"sv, "UTF-32BE"},
                                 {"\xFF\xFE"sv, "UTF-16LE"},
                                 {"\xFE\xFF"sv, "UTF-16BE"}};

// The wide encoding of a first line without a byte-order mark, from where its first NUL
// bytes sit: beside each ASCII character (the delimiters at least) UTF-16 has one, UTF-32
// three; before it in big-endian order, after it in little-endian. null when the line has
// no NUL.
const char* WideWithoutBom(std::string_view line) {
  const std::size_t three = line.find("\0\0\0"sv);
  if (three != std::string_view::npos) return three % 4 == 0 ? "UTF-32BE" : "UTF-32LE";
  const std::size_t one = line.find('\0');
  if (one == std::string_view::npos) return nullptr;
  return one % 2 == 0 ? "UTF-16BE" : "UTF-16LE";
}

constexpr std::string_view kTwoBoms = "文件开头有两个字节顺序标记（BOM），请删去多余的一个后再导入";

}  // namespace

FileStart ExamineFileStart(std::string_view s) {
  FileStart start;
  for (const WideBom& w : kWideBoms) {
    if (!s.starts_with(w.bom)) continue;
    start.bom = w.bom.size();
    start.wide = w.encoding;
    if (s.substr(start.bom).starts_with(w.bom)) start.problem = kTwoBoms;
    return start;
  }
  if (s.starts_with(kBom)) {
    start.bom = kBom.size();
    if (s.substr(start.bom).starts_with(kBom)) start.problem = kTwoBoms;
    return start;
  }
  start.wide = WideWithoutBom(FirstLine(s));
  return start;
}

struct WideToUtf8::Converter {
  iconv_t cd;
  std::size_t unit;   // bytes of one code unit
  std::string carry;  // the start of a character cut at the end of the last bytes

  explicit Converter(const char* encoding)
      : cd(iconv_open("UTF-8", encoding)), unit(encoding[4] == '3' ? 4 : 2) {
    if (cd == reinterpret_cast<iconv_t>(-1))
      throw std::runtime_error(std::string("the system's iconv has no converter from ") + encoding);
  }
  ~Converter() { iconv_close(cd); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
};

WideToUtf8::WideToUtf8(const char* encoding) : c_(std::make_unique<Converter>(encoding)) {}

WideToUtf8::~WideToUtf8() = default;

void WideToUtf8::Convert(std::string_view bytes, bool at_end, std::string& out) {
  Converter& c = *c_;
  std::string in_bytes = std::move(c.carry);
  in_bytes.append(bytes);
  c.carry.clear();
  // A UTF-16 unit gives at most three bytes, a UTF-32 unit at most four.
  const std::size_t start = out.size();
  out.resize(start + in_bytes.size() * 2 + 4);
  char* in = in_bytes.data();
  std::size_t in_left = in_bytes.size();
  char* to = out.data() + start;
  std::size_t to_left = out.size() - start;
  while (in_left > 0) {
    if (iconv(c.cd, &in, &in_left, &to, &to_left) != static_cast<std::size_t>(-1)) break;
    if (errno == EINVAL && !at_end) {  // a character cut at the end: it waits for the rest
      c.carry.assign(in, in_left);
      break;
    }
    if (errno != EILSEQ && errno != EINVAL) break;  // E2BIG cannot happen by the sizing
    *to++ = '\xFF';  // no UTF-8 holds it: the row it falls in is rejected
    --to_left;
    const std::size_t skip = std::min(c.unit, in_left);
    in += skip;
    in_left -= skip;
  }
  out.resize(static_cast<std::size_t>(to - out.data()));
}

struct FieldDecoder::Converter {
  iconv_t cd;
  Converter() : cd(iconv_open("UTF-8", "GB18030")) {
    if (cd == reinterpret_cast<iconv_t>(-1))
      throw std::runtime_error("the system's iconv has no GB18030 converter");
  }
  ~Converter() { iconv_close(cd); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Appends the UTF-8 of s; a byte no character explains becomes '?' and decoding goes on
  // after it. The byte 0x80, which GB18030 leaves out, is code page 936's euro sign.
  bool Append(std::string_view s, std::string& out) {
    bool ok = true;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // No byte gives more than three (0x80 gives the euro sign's three).
    const std::size_t start = out.size();
    out.resize(start + s.size() * 3);
    char* in = const_cast<char*>(s.data());
    std::size_t in_left = s.size();
    char* to = out.data() + start;
    std::size_t to_left = out.size() - start;
    while (in_left > 0) {
      if (iconv(cd, &in, &in_left, &to, &to_left) != static_cast<std::size_t>(-1)) break;
      if (errno != EILSEQ && errno != EINVAL) break;  // E2BIG cannot happen by the sizing
      if (*in == '\x80') {
        constexpr std::string_view kEuro = "\xE2\x82\xAC";
        to = std::copy(kEuro.begin(), kEuro.end(), to);
        to_left -= kEuro.size();
      } else {
        *to++ = '?';
        --to_left;
        ok = false;
      }
      ++in;
      --in_left;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    out.resize(static_cast<std::size_t>(to - out.data()));
    return ok && in_left == 0;
  }
};

FieldDecoder::FieldDecoder(TextEncoding encoding) : encoding_(encoding) {
  if (encoding == TextEncoding::kGb18030) converter_ = std::make_unique<Converter>();
}

FieldDecoder::~FieldDecoder() = default;

bool FieldDecoder::Decode(std::string_view bytes, std::string& out) {
  if (IsAscii(bytes)) {
    out.append(bytes);
    return true;
  }
  const std::size_t start = out.size();
  const bool ok = converter_ ? converter_->Append(bytes, out) : AppendUtf8(bytes, out);
  return ok && std::string_view(out).substr(start).find(kReplacement) == std::string_view::npos;
}

}  // namespace chart
