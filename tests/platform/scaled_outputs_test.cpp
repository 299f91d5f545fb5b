// Mapping between a compositor's logical layout and the device pixels Brisquel reads and clicks.
#include "platform/scaled_outputs.h"

#include <gtest/gtest.h>

#include <cmath>

namespace brisquel::platform {
namespace {

// A 200 % output, a 125 % output, and a 200 % laptop panel beside an unscaled monitor.
const ScaledOutputs kDouble({{{0, 0, 1280, 1024}, 2.0}});
const ScaledOutputs kFractional({{{0, 0, 1280, 1024}, 1.25}});
const ScaledOutputs kTwo({{{0, 0, 1280, 1024}, 2.0}, {{1280, 0, 3200, 1080}, 1.0}});

TEST(ScaledOutputs, WindowsAndOutputsInDevicePixels) {
    EXPECT_EQ(kDouble.deviceRect(0), (Rect{0, 0, 2560, 2048}));
    EXPECT_EQ(kDouble.toDevice({20, 20, 920, 720}), (Rect{40, 40, 1840, 1440}));
    // Rounded as wlroots rounds a scaled box: 12.5 and 137.5 go up.
    EXPECT_EQ(kFractional.deviceSize(), (Size{1600, 1280}));
    EXPECT_EQ(kFractional.toDevice({10, 10, 110, 90}), (Rect{13, 13, 138, 113}));

    // Each output by its own scale, the second beginning where the first one's device
    // pixels end; the gap below the shorter output holds none.
    EXPECT_EQ(kTwo.deviceRect(1), (Rect{2560, 0, 4480, 1080}));
    EXPECT_EQ(kTwo.deviceSize(), (Size{4480, 2048}));
    EXPECT_EQ(kTwo.toDevice({1300, 100, 1400, 200}), (Rect{2580, 100, 2680, 200}));
    // A window across both outputs goes by the one that holds its centre.
    EXPECT_EQ(kTwo.toDevice({1200, 0, 1300, 100}), (Rect{2400, 0, 2600, 200}));
    EXPECT_EQ(kTwo.scaleOf({1200, 0, 1300, 100}), 2.0);
    EXPECT_EQ(kTwo.scaleOf({1300, 0, 1400, 100}), 1.0);
    EXPECT_EQ(kTwo.outputAt({2600, 50}), 1u);
    EXPECT_FALSE(kTwo.outputAt({2600, 1500}).has_value());
    EXPECT_FALSE(kTwo.toLogical({2600, 1500}).has_value());
}

// A client on an output of scale s takes the pointer at logical x as device pixel floor(x * s):
// every device pixel a click aims at must be the one the page receives.
TEST(ScaledOutputs, EveryDevicePixelIsReachedByThePointer) {
    for (const ScaledOutputs* map : {&kDouble, &kFractional, &kTwo}) {
        for (std::size_t o = 0; o < map->outputs().size(); ++o) {
            const ScaledOutput& output = map->outputs()[o];
            const Rect d = map->deviceRect(o);
            for (std::int32_t x = d.left; x < d.left + 40; ++x) {
                const Point device{x, d.top + (x - d.left) * 3};
                const auto logical = map->toLogical(device);
                ASSERT_TRUE(logical.has_value());
                EXPECT_EQ(std::floor((logical->x - output.logical.left) * output.scale),
                          device.x - d.left);
                EXPECT_EQ(std::floor((logical->y - output.logical.top) * output.scale),
                          device.y - d.top);
            }
        }
    }
}

// A capture asks for whole logical pixels and gets their physical pixels: the copy must cover
// the device rectangle asked for and land where those pixels are.
TEST(ScaledOutputs, CaptureCoversTheDeviceRectangle) {
    struct Case {
        const ScaledOutputs* map;
        std::size_t output;
        Rect device;
        Rect logical;  // output-local
        Rect filled;
    };
    const Case cases[] = {
        {&kDouble, 0, {41, 41, 43, 44}, {20, 20, 22, 22}, {40, 40, 44, 44}},
        {&kDouble, 0, {0, 0, 2560, 2048}, {0, 0, 1280, 1024}, {0, 0, 2560, 2048}},
        // Off the output's edge: clipped.
        {&kDouble, 0, {2500, 2000, 2700, 2100}, {1250, 1000, 1280, 1024}, {2500, 2000, 2560, 2048}},
        {&kFractional, 0, {13, 13, 138, 113}, {10, 10, 111, 91}, {13, 13, 139, 114}},
        {&kTwo, 1, {2580, 100, 2680, 200}, {20, 100, 120, 200}, {2580, 100, 2680, 200}},
    };
    for (const Case& c : cases) {
        const auto cover = c.map->cover(c.output, c.device);
        ASSERT_TRUE(cover.has_value());
        EXPECT_EQ(cover->logical, c.logical);
        EXPECT_EQ(cover->device, c.filled);
    }
    EXPECT_FALSE(kTwo.cover(1, {0, 0, 100, 100}).has_value());
}

}  // namespace
}  // namespace brisquel::platform
