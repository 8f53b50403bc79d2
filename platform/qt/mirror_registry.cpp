#include "platform/qt/mirror_registry.h"

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <vector>

namespace platform::qt {

namespace {

std::vector<Refreshable*>& Live() {
  static std::vector<Refreshable*> live;
  return live;
}

bool refresh_pending = false;

}  // namespace

Refreshable::Refreshable() { Live().push_back(this); }

Refreshable::~Refreshable() { std::erase(Live(), this); }

void RefreshAllMirrors() {
  refresh_pending = false;
  // A refresh may end a window's life (never in practice), so walk a copy and skip the
  // windows that went away meanwhile.
  const std::vector<Refreshable*> copy = Live();
  for (Refreshable* r : copy)
    if (std::find(Live().begin(), Live().end(), r) != Live().end()) r->Refresh();
}

void ScheduleMirrorRefresh() {
  if (refresh_pending || !QCoreApplication::instance()) return;
  refresh_pending = true;
  QTimer::singleShot(0, QCoreApplication::instance(), [] {
    if (refresh_pending) RefreshAllMirrors();
  });
}

}  // namespace platform::qt
