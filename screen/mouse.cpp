#include "screen/mouse.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace brisquel::screen {

namespace {

using platform::PhysicalButton;

struct ButtonFlags {
    std::uint32_t down;
    std::uint32_t up;
};

ButtonFlags flagsOf(int button) {
    switch (button) {
        case 1:
            return {platform::kMouseRightDown, platform::kMouseRightUp};
        case 2:
            return {platform::kMouseMiddleDown, platform::kMouseMiddleUp};
        default:
            return {platform::kMouseLeftDown, platform::kMouseLeftUp};
    }
}

// One coordinate of the pick: start + r mod span, or start itself when the span is empty
// (a rectangle less than 2 pixels wide or high clicks its corner).
std::int32_t pick(std::int32_t start, std::int32_t end, int r) {
    const std::int64_t span = std::int64_t{end} - start;
    if (span <= 0) return start;
    return static_cast<std::int32_t>(start + r % span);
}

// kNormalisedMax / (extent - 1) * p, truncated toward zero and kept within 32 bits.
std::int32_t normalised(std::int32_t p, std::int32_t extent) {
    if (extent < 2) return 0;
    const double value =
        std::trunc(static_cast<double>(platform::kNormalisedMax) / (extent - 1) * p);
    return static_cast<std::int32_t>(
        std::clamp(value, static_cast<double>(std::numeric_limits<std::int32_t>::min()),
                   static_cast<double>(std::numeric_limits<std::int32_t>::max())));
}

}  // namespace

// Whether a press where the pointer is now goes to `window`: the deepest window there is the
// window itself or one of its children, and no other window (a notification, another window
// kept on top, this program's own) lies over the point.
bool Mouse::pointerOver(WindowHandle window) {
    auto& desktop = host_.desktop;
    // Window trees are shallow; the bound only guards against a parent chain that loops.
    constexpr int kMaxDepth = 64;
    WindowHandle w = desktop.windowUnderPointer();
    for (int depth = 0; w != platform::kNoWindow && depth < kMaxDepth; ++depth) {
        if (w == window) return true;
        w = desktop.parentOf(w);
    }
    return false;
}

void Mouse::pressAndRelease(std::uint32_t downFlags, std::uint32_t upFlags) {
    auto& desktop = host_.desktop;
    desktop.sendMouseInput(0, 0, downFlags);
    host_.clock.sleep(8 + static_cast<std::uint32_t>(random_.next() % 8));
    desktop.sendMouseInput(0, 0, upFlags);
}

bool Mouse::isPrimaryButtonDown() {
    auto& desktop = host_.desktop;
    return desktop.isButtonDown(desktop.buttonsSwapped() ? PhysicalButton::Right
                                                         : PhysicalButton::Left);
}

std::optional<Point> Mouse::windowToScreen(WindowHandle window, Point p) {
    const auto info = host_.desktop.windowInfo(window);
    if (!info) return std::nullopt;
    return Point{info->rect.left + p.x, info->rect.top + p.y};
}

void Mouse::moveMouseTo(int x, int y) {
    auto& desktop = host_.desktop;
    const platform::Size screen = desktop.screenSize();
    desktop.sendMouseInput(normalised(x, screen.width), normalised(y, screen.height),
                           platform::kMouseMove | platform::kMouseAbsolute);
}

bool Mouse::clickInRect(WindowHandle window, const Rect& rect, int button, bool restorePointer,
                        bool doubleClick, std::uint32_t restoreDelayMs, std::uint32_t moveDelayMs) {
    auto& desktop = host_.desktop;
    auto& clock = host_.clock;
    if ((button == 0 || button == 1) && desktop.buttonsSwapped()) {
        button = 1 - button;
    }
    const int r1 = random_.next();
    const int r2 = random_.next();
    const Point target{pick(rect.left, rect.right, r1), pick(rect.top, rect.bottom, r2)};
    if (!desktop.isWindow(window)) return false;
    // A window that closed after the check has no place to click: no input goes anywhere.
    const std::optional<Point> onScreen = windowToScreen(window, target);
    if (!onScreen) return false;

    const Point saved = restorePointer ? desktop.cursorPos() : Point{};
    moveMouseTo(onScreen->x, onScreen->y);
    clock.sleep(moveDelayMs);
    // Right before the press: the window may have gone while the pointer moved, another window
    // may have come over the point, or the user may be holding the button; a press now would
    // land elsewhere or fight the user's hand. Then nothing is pressed.
    const bool press = desktop.isWindow(window) && !isPrimaryButtonDown() && pointerOver(window);
    if (press) {
        const ButtonFlags flags = flagsOf(button);
        pressAndRelease(flags.down, flags.up);
        if (doubleClick) {
            clock.sleep(10);
            pressAndRelease(flags.down, flags.up);
        }
    }
    if (restorePointer) {
        if (press) clock.sleep(restoreDelayMs);
        moveMouseTo(saved.x, saved.y);
    }
    return press;
}

bool Mouse::clickRect(WindowHandle window, const Rect& rect, int button, bool restorePointer,
                      std::uint32_t restoreDelayMs, std::uint32_t moveDelayMs) {
    return clickInRect(window, rect, button, restorePointer, false, restoreDelayMs, moveDelayMs);
}

void Mouse::drainMessageQueue() {
    host_.pump.drain();
}

void Mouse::waitPumping(std::uint32_t ms) {
    auto& clock = host_.clock;
    const std::uint32_t start = clock.tickCount();
    while (clock.tickCount() - start < ms) {
        drainMessageQueue();
        clock.sleep(1);
    }
}

bool Mouse::isInsideWindow(WindowHandle window, int x, int y) {
    const auto info = host_.desktop.windowInfo(window);
    if (!info) return false;
    const std::int64_t width = std::int64_t{info->rect.right} - info->rect.left;
    const std::int64_t height = std::int64_t{info->rect.bottom} - info->rect.top;
    // The far edges belong to the next pixels outside.
    return x >= 0 && x < width && y >= 0 && y < height;
}

float pointDistance(int x1, int y1, int x2, int y2) {
    const double dx = static_cast<double>(x2) - x1;
    const double dy = static_cast<double>(y2) - y1;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

}  // namespace brisquel::screen
