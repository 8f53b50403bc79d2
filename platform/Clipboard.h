// platform::Clipboard — the system clipboard's text, through the thread's backend.
//
// The default backend keeps the text in the thread itself (a program without a desktop, and
// the tests, copy and paste within the process); the desktop host installs the Qt one.
#pragma once

#include <string>

#include "platform/ServiceSlot.h"

namespace platform {

class ClipboardBackend {
 public:
  virtual ~ClipboardBackend() = default;
  // The clipboard's text, "" when it holds none.
  virtual std::string Text() const = 0;
  // Replaces the clipboard's content with text.
  virtual void Text(const std::string& text) = 0;
};
// Default backend: a text kept for the thread.
template <>
ClipboardBackend& ServiceSlot<ClipboardBackend>::Default();

std::string ClipboardText();
void SetClipboardText(const std::string& text);

}  // namespace platform
