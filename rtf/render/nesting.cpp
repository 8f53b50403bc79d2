/*
 * Keeps one number per thread; each guard holds the value it replaced, so guards must end in
 * reverse order of creation.
 */
#include "rtf/render/nesting.h"

namespace kxRTF::render {
namespace {

int64_t& Level() {
  static thread_local int64_t level = 0;
  return level;
}

}  // namespace

int64_t ParagraphNesting() { return Level(); }

ScopedParagraphNesting::ScopedParagraphNesting(int64_t level) : saved_(Level()) { Level() = level; }

ScopedParagraphNesting::~ScopedParagraphNesting() { Level() = saved_; }

}  // namespace kxRTF::render
