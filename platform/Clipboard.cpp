/*
 * Passes clipboard reads and writes to the thread's current ClipboardBackend, with an in-memory
 * one as default.
 */
#include "platform/Clipboard.h"

namespace platform {
namespace {

class ThreadClipboard : public ClipboardBackend {
 public:
  std::string Text() const override { return text_; }
  void Text(const std::string& text) override { text_ = text; }

 private:
  std::string text_;
};

}  // namespace

template <>
ClipboardBackend& ServiceSlot<ClipboardBackend>::Default() {
  // One backend per thread: text set on one thread is not seen by another's default.
  thread_local ThreadClipboard backend;
  return backend;
}

std::string ClipboardText() { return ServiceSlot<ClipboardBackend>::Current().Text(); }

void SetClipboardText(const std::string& text) {
  ServiceSlot<ClipboardBackend>::Current().Text(text);
}

}  // namespace platform
