/*
 * Reads rectangles of the X11 root window into a Bitmap as 0x00RRGGBB pixels. grab() tries a
 * shared memory segment first and falls back to a plain XGetImage; both paths end in copyImage(),
 * which clips to the bitmap and converts the pixel format. The segment is kept between grabs and
 * replaced when a larger one is needed. A non-zero segmentBytes_ means that one is attached, and
 * sharedMemory_ turns false once the server fails to attach, so later grabs go straight to the
 * plain path.
 */
#include "platform/x11/x11_capture.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>

#include "platform/x11/x11_error_trap.h"
#include "platform/x11/xlib_handles.h"

namespace brisquel::platform::x11 {
namespace {

// An image whose pixels live in the shared segment: the segment is not the image's to free.
struct SharedImageDestroyer {
    void operator()(XImage* image) const {
        // XDestroyImage frees the data along with the structure, and an address from shmat must
        // not reach free().
        image->data = nullptr;
        XDestroyImage(image);
    }
};
using SharedImagePtr = std::unique_ptr<XImage, SharedImageDestroyer>;

// One colour channel of a pixel value, scaled to 0..255.
struct Channel {
    // Expects the mask to be one unbroken run of bits: 0xF800 gives shift 11 and 5 bits. A zero
    // mask gives 0 bits, for which of() returns 0.
    explicit Channel(unsigned long mask)
        : mask_(mask), shift_(mask == 0 ? 0 : std::countr_zero(mask)), bits_(std::popcount(mask)) {}

    std::uint32_t of(unsigned long pixel) const {
        if (bits_ == 0) {
            return 0;
        }
        // Wide channels drop their low bits: 1023 in 10 bits becomes 1023 >> 2 = 255. Narrow ones
        // are stretched so that full stays full: in 5 bits, 31 becomes 255 and 16 becomes 16 * 255
        // / 31 = 131.
        const unsigned long value = (pixel & mask_) >> shift_;
        if (bits_ >= 8) {
            return static_cast<std::uint32_t>(value >> (bits_ - 8));
        }
        return static_cast<std::uint32_t>(value * 255 / ((1UL << bits_) - 1));
    }

  private:
    unsigned long mask_;
    int shift_;
    int bits_;
};

// Copies one row of 32-bit pixels, clearing the unused top byte. On x86-64 it is built twice,
// and processors with AVX2 take the copy that moves twice as much per step: a capture is
// bound by this loop and the server's copy.
#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target_clones("avx2", "default")))
#endif
void copyRow(const char* src, std::uint32_t* dst, int count) {
    for (int x = 0; x < count; ++x) {
        std::uint32_t pixel;
        // memcpy because src is a plain byte pointer: it needs no alignment and keeps to the
        // aliasing rules.
        std::memcpy(&pixel, src + static_cast<std::ptrdiff_t>(x) * 4, 4);
        dst[x] = pixel & 0x00FFFFFF;
    }
}

// Rows can be copied as whole words only when the image's byte order is also the host's; other
// layouts go through Channel pixel by pixel.
bool isNativeRgb32(const XImage& image) {
    const int hostOrder = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    return image.bits_per_pixel == 32 && image.byte_order == hostOrder &&
           image.red_mask == 0xFF0000 && image.green_mask == 0xFF00 && image.blue_mask == 0xFF;
}

}  // namespace

// Clips in image coordinates: atX = -3 skips the first three columns, and atX = 90 in a bitmap 100
// wide stops before column 10. Bitmap pixels outside the overlap keep their values.
void copyImage(const XImage& image, Bitmap& out, int atX, int atY) {
    const int left = std::max(0, -atX);
    const int top = std::max(0, -atY);
    const int right = std::min(image.width, out.width() - atX);
    const int bottom = std::min(image.height, out.height() - atY);
    if (left >= right || top >= bottom) {
        return;
    }
    if (isNativeRgb32(image)) {
        for (int y = top; y < bottom; ++y) {
            const char* src = image.data + static_cast<std::ptrdiff_t>(y) * image.bytes_per_line +
                              static_cast<std::ptrdiff_t>(left) * 4;
            copyRow(src, out.row(atY + y) + atX + left, right - left);
        }
        return;
    }
    const Channel red(image.red_mask);
    const Channel green(image.green_mask);
    const Channel blue(image.blue_mask);
    // XGetPixel takes a non-const pointer but only reads, so the cast leads to no write.
    auto& source = const_cast<XImage&>(image);
    for (int y = top; y < bottom; ++y) {
        std::uint32_t* dst = out.row(atY + y) + atX;
        for (int x = left; x < right; ++x) {
            const unsigned long pixel = XGetPixel(&source, x, y);
            dst[x] = (red.of(pixel) << 16) | (green.of(pixel) << 8) | blue.of(pixel);
        }
    }
}

ScreenGrabber::ScreenGrabber(Display* display, bool trySharedMemory)
    : display_(display),
      root_(DefaultRootWindow(display)),
      visual_(DefaultVisual(display, DefaultScreen(display))),
      depth_(DefaultDepth(display, DefaultScreen(display))) {
    // The extension's presence does not prove that the server can reach this process's memory; the
    // first attach in reserveSegment() settles that.
    sharedMemory_ = trySharedMemory && XShmQueryExtension(display) == True;
}

ScreenGrabber::~ScreenGrabber() {
    // May send a detach request, so the display must still be open when the grabber is destroyed.
    releaseSegment();
}

bool ScreenGrabber::grab(int x, int y, int width, int height, Bitmap& out, int atX, int atY) {
    // The shared path fails before it writes to `out`, so the plain one starts from an untouched
    // bitmap.
    if (sharedMemory_ && grabShared(x, y, width, height, out, atX, atY)) {
        return true;
    }
    return grabPlain(x, y, width, height, out, atX, atY);
}

bool ScreenGrabber::grabShared(int x, int y, int width, int height, Bitmap& out, int atX, int atY) {
    // Created without data, because its bytes_per_line is needed to size the segment. The image
    // keeps the address of segment_, so XShmGetImage sees the id that reserveSegment() fills in
    // later.
    SharedImagePtr image(XShmCreateImage(display_, visual_, static_cast<unsigned>(depth_), ZPixmap,
                                         nullptr, &segment_, static_cast<unsigned>(width),
                                         static_cast<unsigned>(height)));
    if (image == nullptr) {
        return false;
    }
    const std::size_t bytes =
        static_cast<std::size_t>(image->bytes_per_line) * static_cast<std::size_t>(height);
    if (!reserveSegment(bytes)) {
        return false;
    }
    image->data = segment_.shmaddr;
    ErrorTrap trap(display_);
    if (XShmGetImage(display_, root_, image.get(), x, y, AllPlanes) != True || trap.failed()) {
        return false;
    }
    copyImage(*image, out, atX, atY);
    return true;
}

bool ScreenGrabber::grabPlain(int x, int y, int width, int height, Bitmap& out, int atX, int atY) {
    // Set before the request, which raises an X error when, for example, the rectangle reaches
    // outside the root window.
    ErrorTrap trap(display_);
    ImagePtr image(XGetImage(display_, root_, x, y, static_cast<unsigned>(width),
                             static_cast<unsigned>(height), AllPlanes, ZPixmap));
    if (image == nullptr || trap.failed()) {
        return false;
    }
    copyImage(*image, out, atX, atY);
    return true;
}

bool ScreenGrabber::reserveSegment(std::size_t bytes) {
    // The segment grows but does not shrink: after a grab of 8 MB, one of 2 MB uses the same
    // memory.
    if (segmentBytes_ >= bytes) {
        return true;
    }
    releaseSegment();
    const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (id < 0) {
        return false;
    }
    void* address = shmat(id, nullptr, 0);
    if (address == reinterpret_cast<void*>(-1)) {
        // Nothing is attached yet, so without this the segment would outlive the process.
        shmctl(id, IPC_RMID, nullptr);
        return false;
    }
    segment_.shmid = id;
    segment_.shmaddr = static_cast<char*>(address);
    segment_.readOnly = False;
    ErrorTrap trap(display_);
    XShmAttach(display_, &segment_);
    // XShmAttach has no reply, so the sync is what brings back its result. It also has to come
    // before the removal below, since the server attaches by the id.
    const bool attached = trap.sync();
    // Marked for removal now: it disappears once both sides have let go, even after a crash.
    shmctl(id, IPC_RMID, nullptr);
    if (!attached) {
        // The server cannot reach this memory (another machine, another namespace): stay with
        // the plain request from now on.
        shmdt(address);
        segment_ = {};
        sharedMemory_ = false;
        return false;
    }
    // Set last: releaseSegment() takes a non-zero size as an attachment to undo, and the failed
    // paths above leave it at 0.
    segmentBytes_ = bytes;
    return true;
}

void ScreenGrabber::releaseSegment() {
    if (segmentBytes_ == 0) {
        return;
    }
    ErrorTrap trap(display_);
    XShmDetach(display_, &segment_);
    // Waits until the server has handled the detach before the local mapping goes. The segment is
    // already marked for removal, so the last detach frees it.
    trap.sync();
    shmdt(segment_.shmaddr);
    segment_ = {};
    segmentBytes_ = 0;
}

}  // namespace brisquel::platform::x11
