// The paragraph nesting level ("\itap") that the paragraphs being written state, so that
// runs, paragraphs and pictures inside a nested table's cell stay in that cell.
#pragma once

#include <cstdint>

namespace kxRTF::render {

// 0 in the document body and in the cells of a table in the body (whose paragraphs state
// "\itap0"); while a nested table's cell content is written, that table's nesting level
// (2 for a table in a cell of a body table, one more for each table further in). Per thread.
int64_t ParagraphNesting();

// Sets ParagraphNesting() on this thread to `level` for its lifetime and then restores the
// earlier level. Not copyable.
class ScopedParagraphNesting {
 public:
  explicit ScopedParagraphNesting(int64_t level);
  ~ScopedParagraphNesting();
  ScopedParagraphNesting(const ScopedParagraphNesting&) = delete;
  ScopedParagraphNesting& operator=(const ScopedParagraphNesting&) = delete;

 private:
  int64_t saved_;
};

}  // namespace kxRTF::render
