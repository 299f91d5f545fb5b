#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <cstddef>

#include "platform/bitmap.h"

namespace brisquel::platform::x11 {

// Copies areas of the root window into Bitmaps. With shared memory it keeps one segment,
// attached to the server once and grown when a larger area is asked for; without it (or when
// the server cannot attach the segment, as over a network) it asks for the pixels in the
// reply of a plain request.
class ScreenGrabber {
  public:
    ScreenGrabber(Display* display, bool trySharedMemory);
    ~ScreenGrabber();
    ScreenGrabber(const ScreenGrabber&) = delete;
    ScreenGrabber& operator=(const ScreenGrabber&) = delete;

    bool usesSharedMemory() const { return sharedMemory_; }

    // Copies the area of `width` x `height` pixels at (x, y) of the root window, which must lie
    // on the screen, into `out` with its top-left corner at (atX, atY). False when the server
    // refused; `out` then is unchanged.
    bool grab(int x, int y, int width, int height, Bitmap& out, int atX, int atY);

  private:
    bool grabShared(int x, int y, int width, int height, Bitmap& out, int atX, int atY);
    bool grabPlain(int x, int y, int width, int height, Bitmap& out, int atX, int atY);
    bool reserveSegment(std::size_t bytes);
    void releaseSegment();

    Display* display_;
    Window root_;
    Visual* visual_;
    int depth_;
    bool sharedMemory_ = false;
    XShmSegmentInfo segment_{};
    std::size_t segmentBytes_ = 0;
};

// Copies a ZPixmap image of a true-colour visual into `out` at (atX, atY), clipped to `out`.
void copyImage(const XImage& image, Bitmap& out, int atX, int atY);

}  // namespace brisquel::platform::x11
