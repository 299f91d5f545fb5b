// The desktop's scale read from the X resources, as browsers and toolkits read it.
#include "platform/x11/x11_scale.h"

#include <gtest/gtest.h>

namespace brisquel::platform::x11 {
namespace {

TEST(X11Scale, XftDpiOverNinetySix) {
    const struct {
        const char* resources;
        double scale;
    } cases[] = {
        {"Xft.dpi:\t192\n", 2.0},
        {"Xcursor.size:\t48\nXft.dpi:\t120\nXft.antialias:\t1\n", 1.25},
        {"Xft.dpi: 144.0\n", 1.5},
        {"*.dpi: 192\n", 2.0},  // a wildcard binding applies as well
        {"Xft.dpi:\t96\n", 1.0},
        // Nothing usable: unscaled.
        {"", 1.0},
        {"Xft.antialias:\t1\n", 1.0},
        {"Xft.dpi:\tlarge\n", 1.0},
        {"Xft.dpi:\t0\n", 1.0},
        {"Xft.dpi:\t-192\n", 1.0},
    };
    for (const auto& c : cases) EXPECT_EQ(scaleFromResources(c.resources), c.scale) << c.resources;
}

}  // namespace
}  // namespace brisquel::platform::x11
