#include "platform/frame_pixels.h"

#include <algorithm>

namespace brisquel::platform {

namespace {

// Each row is clipped once and copied in one loop without branches, which the compiler turns
// into vector instructions: a frame of a million pixels takes a fraction of a millisecond.
void copyRow(const std::uint32_t* __restrict source, std::uint32_t* __restrict target,
             std::int32_t count) {
    for (std::int32_t i = 0; i < count; ++i) target[i] = source[i] & 0xFFFFFFu;
}

void copyRowSwappingRedAndBlue(const std::uint32_t* __restrict source,
                               std::uint32_t* __restrict target, std::int32_t count) {
    for (std::int32_t i = 0; i < count; ++i) {
        const std::uint32_t p = source[i];
        target[i] = ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
    }
}

}  // namespace

void copyFramePixels(const FramePixels& frame, const Rect& region, Bitmap& into, std::int32_t x,
                     std::int32_t y) {
    if (!frame.first) return;
    // Frame pixel (sx, sy) lands on (sx + dx, sy + dy) of `into`.
    const std::int64_t dx = std::int64_t{x} - region.left;
    const std::int64_t dy = std::int64_t{y} - region.top;
    const std::int64_t left = std::max<std::int64_t>({region.left, 0, -dx});
    const std::int64_t right =
        std::min<std::int64_t>({region.right, frame.size.width, into.width() - dx});
    const std::int64_t top = std::max<std::int64_t>({region.top, 0, -dy});
    const std::int64_t bottom =
        std::min<std::int64_t>({region.bottom, frame.size.height, into.height() - dy});
    if (left >= right || top >= bottom) return;
    const auto count = static_cast<std::int32_t>(right - left);
    const auto* base = static_cast<const char*>(frame.first);
    for (std::int64_t sy = top; sy < bottom; ++sy) {
        const auto* source =
            reinterpret_cast<const std::uint32_t*>(base + sy * frame.stride) + left;
        std::uint32_t* target = into.row(static_cast<std::int32_t>(sy + dy)) + (left + dx);
        if (frame.redFirst)
            copyRowSwappingRedAndBlue(source, target, count);
        else
            copyRow(source, target, count);
    }
}

}  // namespace brisquel::platform
