#pragma once

#include <wayland-client.h>

namespace brisquel::platform {

// The connection to the session's Wayland compositor ($WAYLAND_DISPLAY) with its registry, as
// the wlroots and the KWin backends open it. The owner declares it before the objects it binds
// from the registry, so that its own destructor releases those first; then the registry goes and
// what is still queued is sent before the connection closes.
class WaylandConnection {
  public:
    WaylandConnection() = default;
    ~WaylandConnection();
    WaylandConnection(const WaylandConnection&) = delete;
    WaylandConnection& operator=(const WaylandConnection&) = delete;

    // Connects, hands the globals the compositor announces to the listener with `data`, and
    // waits one round trip for them. False when no compositor answers.
    bool open(const wl_registry_listener& listener, void* data);

    wl_display* display() const { return display_; }

  private:
    wl_display* display_ = nullptr;
    wl_registry* registry_ = nullptr;
};

}  // namespace brisquel::platform
