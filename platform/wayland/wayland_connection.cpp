#include "platform/wayland/wayland_connection.h"

namespace brisquel::platform {

WaylandConnection::~WaylandConnection() {
    if (registry_) wl_registry_destroy(registry_);
    if (display_) {
        wl_display_flush(display_);
        wl_display_disconnect(display_);
    }
}

bool WaylandConnection::open(const wl_registry_listener& listener, void* data) {
    display_ = wl_display_connect(nullptr);
    if (!display_) return false;
    registry_ = wl_display_get_registry(display_);
    wl_registry_add_listener(registry_, &listener, data);
    return wl_display_roundtrip(display_) >= 0;
}

}  // namespace brisquel::platform
