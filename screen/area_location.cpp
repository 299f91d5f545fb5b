#include <array>
#include <cstdint>
#include <string_view>

#include "platform/bitmap.h"
#include "screen/end_box.h"
#include "screen/game_screen.h"
#include "screen/matching.h"
#include "screen/mouse.h"
#include "screen/screen_marks.h"
#include "screen/search_region.h"
#include "screen/template_ids.h"
#include "screen/window_discovery.h"
#include "screen/zoom_target.h"

namespace brisquel::screen {

namespace {

constexpr std::uint32_t kZoomResetDelayMs = 3000;
constexpr std::size_t kClassChars = 99;

// Window classes of the Windows browsers whose zoom Ctrl+0 resets; each is found anywhere in the
// class, case-sensitively.
constexpr std::array<std::string_view, 3> kWindowsBrowserClasses = {"IEFrame", "Chrome_WidgetWin_1",
                                                                    "MozillaWindowClass"};
// The browsers on Linux: the class part of WM_CLASS that they set on X11 (the instance part,
// such as Firefox's "Navigator", is never read), then the app ids they take as native Wayland
// clients. Each must be the whole class name, case-sensitively, or the whole name followed by
// one of the channel suffixes below, so a name never matches inside another word:
//   "firefox"         Firefox ("firefox") and Firefox ESR ("firefox-esr"), on X11 and Wayland
//   "Chromium"        Chromium ("Chromium"; "Chromium-browser" in some distributions)
//   "Google-chrome"   Google Chrome, with its beta and unstable channels
//   "Microsoft-edge"  Microsoft Edge, with its beta and dev channels
//   "Brave-browser"   Brave
//   "Vivaldi"         Vivaldi ("Vivaldi-stable", "Vivaldi-snapshot")
//   "Opera"           Opera
//   "chromium", "google-chrome", "microsoft-edge", "brave-browser", "vivaldi", "opera":
//                     the same browsers' Wayland app ids ("chromium-browser", "vivaldi-stable"
//                     and the channels' suffixes included)
constexpr std::array<std::string_view, 13> kBrowserNames = {
    "firefox",       "Chromium", "Google-chrome", "Microsoft-edge", "Brave-browser",
    "Vivaldi",       "Opera",    "chromium",      "google-chrome",  "microsoft-edge",
    "brave-browser", "vivaldi",  "opera",
};
constexpr std::array<std::string_view, 8> kChannelSuffixes = {
    "", "-esr", "-browser", "-stable", "-beta", "-dev", "-unstable", "-snapshot"};
constexpr std::string_view kEdgeFrameClass = "ApplicationFrameWindow";
constexpr std::string_view kEdgeTitle = "Microsoft Edge";

bool isBrowserName(std::string_view className) {
    for (std::string_view browser : kBrowserNames) {
        if (!className.starts_with(browser)) continue;
        const std::string_view suffix = className.substr(browser.size());
        for (std::string_view channel : kChannelSuffixes) {
            if (suffix == channel) return true;
        }
    }
    return false;
}

bool resetsZoom(platform::Desktop& desktop, WindowHandle window, std::string_view className) {
    for (std::string_view browser : kWindowsBrowserClasses) {
        if (containsText(className, browser, true)) return true;
    }
    if (isBrowserName(className)) return true;
    return containsText(className, kEdgeFrameClass, true) &&
           findChildWithTitleText(desktop, window, kEdgeTitle, false) != platform::kNoWindow;
}

// Ctrl+0, then Ctrl+minus for each zoom-out step, Control held throughout.
void sendZoomReset(platform::Desktop& desktop, int zoomOutSteps) {
    desktop.sendKey(platform::Key::Control, true);
    desktop.sendKey(platform::Key::Zero, true);
    desktop.sendKey(platform::Key::Zero, false);
    for (int i = 0; i < zoomOutSteps; ++i) {
        desktop.sendKey(platform::Key::Minus, true);
        desktop.sendKey(platform::Key::Minus, false);
    }
    desktop.sendKey(platform::Key::Control, false);
}

// The window's width and height when a capture of it can be made, else nothing.
bool usableSize(const Rect& r, std::int32_t& w, std::int32_t& h) {
    const std::int64_t width = std::int64_t{r.right} - r.left;
    const std::int64_t height = std::int64_t{r.bottom} - r.top;
    constexpr std::int64_t kMax = platform::Bitmap::kMaxPixels;
    if (width <= 0 || height <= 0 || width >= kMax || height >= kMax) return false;
    if ((width + 1) * (height + 1) > kMax) return false;
    w = static_cast<std::int32_t>(width);
    h = static_cast<std::int32_t>(height);
    return true;
}

}  // namespace

Rect searchRegion(int step, std::int32_t w, std::int32_t h, Point lastHit) {
    switch (step) {
        case 1:
            return {0, 0, w / 2, h / 2};
        case 2:
            return {w / 2, 0, w, h / 2};
        case 3:
            return {0, h / 2, w / 2, h};
        case 4:
            return {w / 2, h / 2, w, h};
        case 5:
            return {w / 2 - 30, 0, w / 2 + 30, h};
        case 6:
            return {0, h / 2 - 30, w, h / 2 + 30};
        default:
            return {lastHit.x - 25, lastHit.y - 25, lastHit.x + 25, lastHit.y + 25};
    }
}

void GameScreen::resetZoomIfDue(const platform::WindowInfo& window) {
    if (!zoomResetPending_) return;
    if (host_.desktop.foregroundWindow() != gameWindow) return;
    if (host_.clock.tickCount() - zoomTimerStart_ < kZoomResetDelayMs) return;
    zoomResetPending_ = false;
    const std::string_view className = std::string_view(window.className).substr(0, kClassChars);
    if (!resetsZoom(host_.desktop, gameWindow, className)) return;
    const auto steps = oneToOneZoomOutSteps(className, host_.desktop.displayScale(gameWindow));
    noOneToOneZoom_ = !steps;
    sendZoomReset(host_.desktop, steps.value_or(0));
}

bool GameScreen::locateGameArea() {
    game_.screenType.store(kNoScreen);
    if (mouse.isPrimaryButtonDown()) return areaLocated_;

    const auto fail = [this] {
        originX = 0;
        originY = 0;
        areaLocated_ = false;
        matcher.tolerance = 0;
        return false;
    };
    if (!findGameWindow()) return fail();
    const auto info = host_.desktop.windowInfo(gameWindow);
    if (!info) return fail();

    const Rect& rect = info->rect;
    if (std::int64_t{rect.right} - rect.left !=
            std::int64_t{lastWindowRect_.right} - lastWindowRect_.left ||
        std::int64_t{rect.bottom} - rect.top !=
            std::int64_t{lastWindowRect_.bottom} - lastWindowRect_.top) {
        areaLocated_ = false;
    }
    lastWindowRect_ = rect;
    if (gameWindow != lastWindow_) {
        areaLocated_ = false;
        zoomResetPending_ = true;
        noOneToOneZoom_ = false;
        zoomTimerStart_ = host_.clock.tickCount();
    }
    resetZoomIfDue(*info);
    lastWindow_ = gameWindow;

    scanStep_ = scanStep_ + 1 >= kAroundLastHit ? 1 : scanStep_ + 1;
    if (areaLocated_) scanStep_ = kAroundLastHit;

    std::int32_t w = 0;
    std::int32_t h = 0;
    if (!usableSize(rect, w, h)) return fail();
    matcher.captureFrom(gameWindow);
    endBoxLeft_ = false;

    const ScreenType type = classifyScreen(w, h, info->wholeMonitor);
    if (type == kNoScreen) return fail();
    originX = lastHit_.x;
    originY = lastHit_.y;
    computeRegions();
    notePlace(type);
    game_.screenType.store(type);
    areaLocated_ = true;
    matcher.tolerance = 0;
    return true;
}

ScreenType GameScreen::classifyScreen(std::int32_t w, std::int32_t h, bool wholeMonitor) {
    const Rect region = searchRegion(scanStep_, w, h, lastHit_);
    const bool gemSearched = scanStep_ == 2 || scanStep_ == kAroundLastHit || wholeMonitor;
    bool endBoxDecided = false;
    for (const ScreenMark& mark : kScreenMarks) {
        if (mark.check == MarkCheck::WelcomeGem && !gemSearched) continue;
        if (mark.check == MarkCheck::EndBox && endBoxDecided) continue;
        matcher.tolerance = mark.tolerance;
        Point hit;
        const bool found =
            mark.percent > 0
                ? matcher.findTemplateFuzzy(gameWindow, mark.id, hit, region, mark.percent)
                : matcher.findTemplate(gameWindow, mark.id, hit, region);
        if (!found) continue;
        lastHit_ = hit;
        if (mark.check == MarkCheck::EndBox) {
            endBoxDecided = true;
            if (!passesEndBoxChecks(matcher, gameWindow, hit, mark.tolerance)) continue;
            endBoxLeft_ = hit.x < w / 3;
        }
        if (mark.check == MarkCheck::GoldSquareCompanions && !hasGoldSquareCompanions(hit))
            continue;
        return mark.type;
    }
    return kNoScreen;
}

bool GameScreen::hasGoldSquareCompanions(Point square) {
    const int x = square.x;
    const int y = square.y;
    Point companion;
    const auto seen = [&](const Rect& r) {
        return matcher.findTemplate(gameWindow, pictures::kGoldSquare, companion, r);
    };
    return seen({x + 244, y - 11, x + 267, y + 11}) && seen({x + 241, y + 17, x + 267, y + 41}) &&
           seen({x + 68, y + 6, x + 93, y + 28}) && !seen({x + 93, y + 3, x + 116, y + 30});
}

}  // namespace brisquel::screen
