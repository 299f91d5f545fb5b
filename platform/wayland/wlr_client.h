#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/bitmap.h"
#include "platform/geometry.h"

namespace brisquel::platform {

// One connection to a wlroots compositor with what Brisquel needs of it: its outputs by name,
// screen copies of them through wlr-screencopy into one reused shared-memory buffer, and a
// virtual pointer and keyboard that live as long as the connection (a device made fresh for
// each click loses its first events while clients pick it up). Use it from one thread.
class WlrClient {
  public:
    // Null when $WAYLAND_DISPLAY cannot be reached or the compositor lacks an output, wl_shm,
    // a seat, screencopy, the virtual pointer or the virtual keyboard.
    static std::unique_ptr<WlrClient> connect();
    ~WlrClient();
    WlrClient(const WlrClient&) = delete;
    WlrClient& operator=(const WlrClient&) = delete;

    // Copies the region of the named output (output-local logical pixels, right = left + width)
    // into `into` with its top-left corner at (x, y). The copy holds the region's physical pixels
    // (on a scaled output, the region times the scale, rounded as wlroots rounds a scaled box),
    // so it may be larger than the region; what falls outside `into` is left out. False when no
    // output has that name or the compositor failed the copy.
    bool copyRegion(std::string_view output, const Rect& region, Bitmap& into, std::int32_t x,
                    std::int32_t y);

    // Absolute motion to (x, y) within an extent of width x height logical pixels; fractions of
    // a pixel count, so that on a scaled output the pointer reaches every physical pixel.
    void movePointer(double x, double y, Size extent);
    // Linux input button codes (BTN_LEFT, ...).
    void pointerButton(std::uint32_t button, bool down);
    // Linux input key codes (KEY_LEFTCTRL, ...).
    void key(std::uint32_t code, bool down);

  private:
    struct Impl;
    explicit WlrClient(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace brisquel::platform
