#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/bitmap.h"
#include "platform/geometry.h"

namespace brisquel::platform {

// A screen-cast stream received through PipeWire, keeping only its newest frame. PipeWire's
// own thread copies each frame that arrives into one buffer; a capture copies from that buffer
// and never waits for the next frame. Frames come in shared memory (memfd or plain memory) in
// BGRx, BGRA, RGBx or RGBA. Safe to use from any one thread besides PipeWire's.
class FrameStream {
  public:
    // Connects to the PipeWire node: through `pipewireFd` when it is not negative (the portal's
    // remote, whose ownership passes here), else through the user's PipeWire daemon. Null when
    // PipeWire cannot be reached or the stream cannot be made.
    static std::unique_ptr<FrameStream> connect(int pipewireFd, std::uint32_t node);
    ~FrameStream();
    FrameStream(const FrameStream&) = delete;
    FrameStream& operator=(const FrameStream&) = delete;

    // Copies the region of the newest frame (frame pixels, right = left + width) into `into` at
    // (x, y), as 0x00RRGGBB pixels; false while no frame has come.
    bool copyRegion(const Rect& region, Bitmap& into, std::int32_t x, std::int32_t y) const;
    // The newest frame's size; empty while no frame has come.
    Size frameSize() const;
    // When the newest frame came, if one has.
    std::optional<std::chrono::steady_clock::time_point> frameTime() const;
    // Waits until a frame has come, up to the timeout; true when one has.
    bool waitForFrame(std::chrono::milliseconds timeout) const;

  private:
    struct Impl;
    explicit FrameStream(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace brisquel::platform
