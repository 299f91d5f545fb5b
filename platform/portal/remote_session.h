#pragma once

#include <cstdint>

#include "platform/geometry.h"

namespace brisquel::platform {

// A remote-desktop session of the desktop: one screen-cast stream of a monitor and input into
// the desktop. Positions are in the stream's pixels; buttons and keys are Linux input codes.
class RemoteSession {
  public:
    virtual ~RemoteSession() = default;

    // The stream's PipeWire node and the monitor's place in the desktop.
    virtual std::uint32_t node() const = 0;
    virtual Rect monitor() const = 0;
    // A file descriptor of the PipeWire remote that carries the stream, owned by the caller;
    // -1 when the stream is on the user's own PipeWire daemon.
    virtual int openPipeWire() = 0;

    virtual void movePointer(double x, double y) = 0;
    virtual void pointerButton(std::int32_t code, bool down) = 0;
    virtual void key(std::int32_t code, bool down) = 0;
};

}  // namespace brisquel::platform
