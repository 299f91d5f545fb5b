#include "screen/zoom_target.h"

#include <array>
#include <cmath>

#include "screen/window_discovery.h"

namespace brisquel::screen {

namespace {

// The zoom levels below 100 % that Ctrl+minus steps through, from the top. Chromium and the
// browsers built on it share one list, two of them exact thirds; Firefox (its
// toolkit.zoomManager.zoomValues since the 10 % steps of recent releases) goes down by tenths.
constexpr std::array<double, 7> kChromiumSteps = {0.9, 0.8, 0.75, 2.0 / 3.0, 0.5, 1.0 / 3.0, 0.25};
constexpr std::array<double, 8> kFirefoxSteps = {0.9, 0.8, 0.7, 0.6, 0.5, 0.4, 0.3, 0.2};

// A page pixel is one screen pixel only when zoom times scale is one, up to rounding noise.
constexpr double kExact = 1e-6;

bool isFirefox(std::string_view className) {
    return containsText(className, "firefox", true) ||
           containsText(className, "MozillaWindowClass", true);
}

template <std::size_t N>
std::optional<int> stepsTo(const std::array<double, N>& steps, double scale) {
    if (std::abs(scale - 1.0) < kExact) return 0;
    for (std::size_t i = 0; i < N; ++i)
        if (std::abs(steps[i] * scale - 1.0) < kExact) return static_cast<int>(i + 1);
    return std::nullopt;
}

}  // namespace

std::optional<int> oneToOneZoomOutSteps(std::string_view className, double scale) {
    return isFirefox(className) ? stepsTo(kFirefoxSteps, scale) : stepsTo(kChromiumSteps, scale);
}

}  // namespace brisquel::screen
