// platform::ScriptedPopupMenu — a popup-menu backend for tests: it records every menu
// popped up and answers from a queue of choices (an item's caption, or "" for none).
//
// A popup with the queue empty, or a choice that names no visible, enabled item of the
// menu, is reported to the failure handler (default: throw ScriptError) and, if the
// handler returns, answered with no choice.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/Menu.h"
#include "platform/ScriptFailure.h"

namespace platform {

struct PoppedMenu {
  std::string name;
  int x = 0, y = 0;
  // The items as they were when shown: caption and whether the user could choose it.
  std::vector<std::pair<std::string, bool>> items;
};

class ScriptedPopupMenu : public PopupMenuBackend {
 public:
  explicit ScriptedPopupMenu(ScriptFailure on_failure = ThrowScriptError())
      : on_failure_(std::move(on_failure)) {}

  // Queues the user's next choice: the caption of an item, "" for none.
  ScriptedPopupMenu& Pick(std::string caption) {
    choices_.push_back(std::move(caption));
    return *this;
  }
  const std::vector<PoppedMenu>& Popped() const { return popped_; }
  std::size_t Pending() const { return choices_.size(); }

  Menu* Choose(Menu& menu, int x, int y) override;

 private:
  ScriptFailure on_failure_;
  std::deque<std::string> choices_;
  std::vector<PoppedMenu> popped_;
};

}  // namespace platform
