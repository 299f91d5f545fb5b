#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/frame_pixels.h"

using namespace brisquel::platform;

namespace {

constexpr std::uint32_t kMark = 0x00ABCDEF;

// A 4 x 3 frame whose pixel (x, y) holds blue x, green y, red 0x80 and a full alpha byte, with
// two spare pixels after each row, as compositors pad their rows.
std::vector<std::uint32_t> testFrame() {
    std::vector<std::uint32_t> pixels(6 * 3, 0xFFFFFFFF);
    for (std::uint32_t y = 0; y < 3; ++y)
        for (std::uint32_t x = 0; x < 4; ++x) pixels[y * 6 + x] = 0xFF800000u | (y << 8) | x;
    return pixels;
}

// What pixel (x, y) of the test frame reads as, 0x00RRGGBB.
constexpr std::uint32_t expected(std::uint32_t x, std::uint32_t y) {
    return 0x800000u | (y << 8) | x;
}

struct CopyCase {
    const char* name;
    Rect region;
    Point at;
    Size into;
    // Frame pixel (x, y) copied to (x + shift.x, y + shift.y) for these frame rectangles; every
    // other pixel of the target keeps its mark.
    Rect copied;
    Point shift;
};

}  // namespace

TEST(FramePixels, CopiesWhatLiesInBothTheFrameAndThePictureAndLeavesTheRest) {
    const CopyCase cases[] = {
        {"whole frame", {0, 0, 4, 3}, {0, 0}, {4, 3}, {0, 0, 4, 3}, {0, 0}},
        {"inner part at an offset", {1, 1, 3, 3}, {2, 0}, {5, 3}, {1, 1, 3, 3}, {1, -1}},
        {"region reaching above and left of the frame",
         {-2, -1, 2, 2},
         {0, 0},
         {5, 4},
         {0, 0, 2, 2},
         {2, 1}},
        {"region reaching past the frame", {2, 1, 9, 9}, {0, 0}, {6, 6}, {2, 1, 4, 3}, {-2, -1}},
        {"picture smaller than the region", {0, 0, 4, 3}, {-1, 1}, {2, 2}, {1, 0, 3, 1}, {-1, 1}},
        {"region wholly outside the frame", {5, 0, 8, 3}, {0, 0}, {3, 3}, {0, 0, 0, 0}, {0, 0}},
        {"picture wholly past the region", {0, 0, 4, 3}, {4, 0}, {3, 3}, {0, 0, 0, 0}, {0, 0}},
    };
    const std::vector<std::uint32_t> pixels = testFrame();
    const FramePixels frame{pixels.data(), {4, 3}, 6 * 4, false};
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap into(c.into.width, c.into.height);
        into.fill(Bitmap::toColorRef(kMark));
        copyFramePixels(frame, c.region, into, c.at.x, c.at.y);
        for (std::int32_t ty = 0; ty < into.height(); ++ty) {
            for (std::int32_t tx = 0; tx < into.width(); ++tx) {
                const std::int32_t sx = tx - c.shift.x;
                const std::int32_t sy = ty - c.shift.y;
                const bool copied = sx >= c.copied.left && sx < c.copied.right &&
                                    sy >= c.copied.top && sy < c.copied.bottom;
                EXPECT_EQ(into.row(ty)[tx], copied ? expected(sx, sy) : kMark)
                    << "at " << tx << ", " << ty;
            }
        }
    }
}

TEST(FramePixels, SwapsRedAndBlueOfRedFirstFramesAndReadsBottomUpFramesUpright) {
    const std::vector<std::uint32_t> pixels = testFrame();
    Bitmap into(4, 3);
    copyFramePixels({pixels.data(), {4, 3}, 6 * 4, true}, {0, 0, 4, 3}, into, 0, 0);
    EXPECT_EQ(into.row(0)[0], 0x000080u);
    EXPECT_EQ(into.row(2)[3], 0x030280u);
    // The same rows stored the other way up: the top row is the frame's last one in memory.
    copyFramePixels({pixels.data() + 2 * 6, {4, 3}, -6 * 4, false}, {0, 1, 4, 3}, into, 0, 0);
    EXPECT_EQ(into.row(0)[1], expected(1, 1));
    EXPECT_EQ(into.row(1)[2], expected(2, 0));
    EXPECT_EQ(into.row(2)[3], 0x030280u);  // below the region: left as it was
}
