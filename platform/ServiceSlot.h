// platform::ServiceSlot / ScopedService — the per-thread "current backend" of a user-
// interface service (message box, input box, mouse pointer, screen, popup menu, modal
// driver).
//
// Each thread starts with the service's default backend. A ScopedService installs another
// backend for its lifetime and puts the previous one back when it ends, so guards nest;
// tests install scripted backends, the desktop host its real ones. The guard does not own
// the backend, which must outlive it. Guards must end in reverse order of creation.
#pragma once

namespace platform {

template <class Service>
class ServiceSlot {
 public:
  // The backend in use on this thread.
  static Service& Current() { return installed_ ? *installed_ : Default(); }
  // The backend a thread starts with; defined by each service (declared in its header).
  static Service& Default();
  // Installs s (nullptr: back to the default); returns what was installed before.
  static Service* Exchange(Service* s) {
    Service* old = installed_;
    installed_ = s;
    return old;
  }

 private:
  static inline thread_local Service* installed_ = nullptr;
};

template <class Service>
class ScopedService {
 public:
  explicit ScopedService(Service& s) : previous_(ServiceSlot<Service>::Exchange(&s)) {}
  ~ScopedService() { ServiceSlot<Service>::Exchange(previous_); }
  ScopedService(const ScopedService&) = delete;
  ScopedService& operator=(const ScopedService&) = delete;

 private:
  Service* previous_;
};

}  // namespace platform
