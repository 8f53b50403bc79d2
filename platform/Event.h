// platform::Event — a multicast event of a control, a form or a service.
//
// Handlers run in the order they were connected, on the raising thread. Arguments that
// the handler may change (VB ByRef) are declared as references, e.g. Event<bool&>.
// A handler may connect or disconnect handlers while the event is being raised; the
// change takes effect from the next Raise.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Id = int;

  // Adds a handler; the returned id disconnects it.
  Id Connect(Handler h) {
    handlers_.push_back({++last_id_, std::make_shared<Handler>(std::move(h))});
    return last_id_;
  }
  void Disconnect(Id id) {
    std::erase_if(handlers_, [id](const Slot& s) { return s.id == id; });
  }
  void DisconnectAll() { handlers_.clear(); }
  bool HasHandlers() const { return !handlers_.empty(); }

  // Calls every handler with the arguments (references are passed through).
  void Raise(Args... args) const {
    auto copy = handlers_;
    for (const auto& s : copy) (*s.fn)(args...);
  }

 private:
  struct Slot {
    Id id;
    std::shared_ptr<Handler> fn;
  };
  std::vector<Slot> handlers_;
  Id last_id_ = 0;
};

}  // namespace platform
