#include "platform/cp936_file.h"

#include <algorithm>
#include <utility>

namespace platform {

namespace {

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The bytes of the UTF-8 sequence that b begins, as NextUtf8 reads it; 1 for a byte that
// begins none (it is taken alone).
std::size_t SequenceLength(unsigned char b) {
  return b >= 0xF0 && b <= 0xF4 ? 4 : b >= 0xE0 && b < 0xF0 ? 3 : b >= 0xC2 && b < 0xE0 ? 2 : 1;
}

// Where the unfinished character at the end of text begins (text.size() when there is
// none): the last byte that is no continuation byte, when the sequence it begins needs
// more bytes than text has after it. Cutting text anywhere else before a byte that is no
// continuation byte cuts it where NextUtf8 reading the whole text would step, so the
// pieces convert to the bytes of the whole.
std::size_t UnfinishedTail(std::string_view text) {
  const std::size_t n = text.size();
  for (std::size_t back = 1; back <= 3 && back <= n; ++back) {
    const auto b = static_cast<unsigned char>(text[n - back]);
    if (IsContinuation(b)) continue;
    return SequenceLength(b) > back ? n - back : n;
  }
  return n;
}

}  // namespace

Cp936File::Cp936File(std::string path, Cp936Fallback fallback, std::size_t block)
    : path_(std::move(path)),
      fallback_(std::move(fallback)),
      block_(std::max<std::size_t>(block, 4)) {
  converted_.reserve(block_ + block_ / 8);
}

void Cp936File::Append(std::string_view utf8) {
  if (!pending_.empty()) {
    // Complete the character begun in an earlier piece, or end it where its bytes stop.
    const std::size_t need = SequenceLength(static_cast<unsigned char>(pending_[0]));
    std::size_t taken = 0;
    while (pending_.size() < need && taken < utf8.size() &&
           IsContinuation(static_cast<unsigned char>(utf8[taken])))
      pending_ += utf8[taken++];
    utf8.remove_prefix(taken);
    if (pending_.size() < need && utf8.empty()) return;  // still unfinished
    Convert(std::exchange(pending_, {}));
  }
  const std::size_t tail = UnfinishedTail(utf8);
  pending_.assign(utf8.substr(tail));
  Convert(utf8.substr(0, tail));
}

void Cp936File::Commit() {
  Convert(std::exchange(pending_, {}));
  Flush();
  if (!file_) file_.emplace(path_);
  file_->Commit();
}

void Cp936File::Convert(std::string_view utf8) {
  // Converted a block at a time, so the gathered bytes stay near a block.
  while (!utf8.empty()) {
    std::string_view piece = utf8.substr(0, block_);
    // utf8 may be cut at its end; inside, only before a character (a block has room for
    // the longest, so some of it is left).
    if (piece.size() < utf8.size()) piece = piece.substr(0, UnfinishedTail(piece));
    AppendUtf8AsCp936(converted_, piece, fallback_);
    utf8.remove_prefix(piece.size());
    if (converted_.size() >= block_) Flush();
  }
}

void Cp936File::Flush() {
  if (converted_.empty()) return;
  if (!file_) file_.emplace(path_);
  file_->Append(converted_);
  converted_.clear();
}

}  // namespace platform
