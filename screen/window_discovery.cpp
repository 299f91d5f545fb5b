/*
 * Finds windows that could be showing the game, searches their descendants by title, and converts
 * window-relative points to screen points. Candidates pass a chain of tests on visibility, title,
 * ownership, class and size, and keep the order in which the desktop lists them. The title
 * searches and the class and title exclusions share one substring test, so they agree on what a
 * match is. No state is kept between calls; everything is asked of the desktop passed in.
 */
#include "screen/window_discovery.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <limits>

namespace brisquel::screen {

namespace {

// Window texts are read into fixed buffers, so only their first characters take part.
constexpr std::size_t kTitleChars = 249;
constexpr std::size_t kClassChars = 99;
constexpr std::size_t kChildTitleChars = 16767;

// Shell, tool and utility window classes that never show the game, tested in this order.
constexpr std::array<std::string_view, 40> kClassBlackList = {
    "ThumbnailClass",
    "Button",
    "Shell_TrayWnd",
    "Progman",
    "SysListView32",
    "SHELLDLL_DefView",
    "SysHeader",
    "CabinetWClass",
    "Desktop User Picture",
    "DV2ControlHost",
    "SideBar",
    "tooltips_class",
    "WorkerW",
    "Internet Explorer_Hidden",
    "ComboLBox",
    "ThumbnailStackClass",
    "#32770",
    "libBRDlg",
    "TCallMonitorForm",
    "HwndWrapper",
    "WindowsForms",
    "ACMON",
    "YahooBuddyMain",
    "ROCKETDOCK",
    "wndclass NumLock OSD",
    "BasicWindow",
    "TStarForm",
    "RfFloatingBar",
    "TForm1",
    "Afx:0000000000400000:0",
    "CompatWindowDesktop",
    "StartMenuSearchPane",
    "MagnifierWindow",
    "SymHTMLDialog",
    "Windows.UI.Core.CoreWindow",
    "PokkiSimpleAppClass",
    "OSKMainClass",
    "CisMainWizard",
    "OtakuSoftware",
    "Qt5QWindow",
};

constexpr std::string_view kTitleBlackListed = "Microsoft Store";

// A text shorter than n comes back whole. The result is a view into the caller's characters, so it
// must not outlive them.
std::string_view firstChars(std::string_view text, std::size_t n) {
    return text.substr(0, n);
}

bool blackListedClass(std::string_view className) {
    // Entries match anywhere in the class name and with exact case: "Button" also rejects
    // "MyButtonBar", but not "button".
    return std::any_of(kClassBlackList.begin(), kClassBlackList.end(),
                       [&](std::string_view bad) { return containsText(className, bad, true); });
}

bool isCandidate(const platform::WindowInfo& info) {
    if (!info.visible || info.minimised) return false;
    const std::string_view title = firstChars(info.title, kTitleChars);
    if (title.empty()) return false;
    if (info.shellRole || info.ownProcess) return false;
    if (blackListedClass(firstChars(info.className, kClassChars))) return false;
    if (containsText(title, kTitleBlackListed, true)) return false;
    // The edges are widened to 64 bits before subtracting, so extreme coordinates cannot overflow.
    // Both limits are exclusive: 450 x 401 fails and 451 x 401 passes.
    const std::int64_t width = std::int64_t{info.rect.right} - info.rect.left;
    const std::int64_t height = std::int64_t{info.rect.bottom} - info.rect.top;
    return width > 450 && height > 400;
}

std::int32_t clampToInt32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

char lowered(char c) {
    // std::tolower is undefined for negative values other than EOF, which a plain char above 127
    // can become, hence the cast to unsigned char first.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

}  // namespace

bool containsText(std::string_view haystack, std::string_view needle, bool caseSensitive) {
    if (caseSensitive) return haystack.find(needle) != std::string_view::npos;
    const auto hit = std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end(),
                                 [](char a, char b) { return lowered(a) == lowered(b); });
    // An empty needle counts as found even in an empty haystack, where the search returns the end.
    // This matches the case-sensitive branch, where find gives 0.
    return hit != haystack.end() || needle.empty();
}

std::vector<WindowHandle> listCandidateWindows(platform::Desktop& desktop) {
    std::vector<WindowHandle> candidates;
    for (WindowHandle w : desktop.topLevelWindows()) {
        const auto info = desktop.windowInfo(w);
        // A window whose information cannot be obtained is skipped and does not end the listing.
        if (info && isCandidate(*info)) candidates.push_back(w);
    }
    return candidates;
}

WindowHandle findChildByTitle(platform::Desktop& desktop, WindowHandle parent,
                              const std::vector<std::string>& include,
                              const std::vector<std::string>& exclude, bool caseSensitive) {
    for (const platform::ChildWindow& child : desktop.descendants(parent)) {
        const std::string_view title = firstChars(child.title, kChildTitleChars);
        if (title.empty()) continue;
        // An empty include list accepts any title and an empty exclude list rejects none. An empty
        // string inside the exclude list, however, matches every title and so rules out all
        // children.
        const bool hasAll = std::all_of(include.begin(), include.end(), [&](const std::string& s) {
            return containsText(title, s, caseSensitive);
        });
        const bool hasNone = std::none_of(
            exclude.begin(), exclude.end(),
            [&](const std::string& s) { return containsText(title, s, caseSensitive); });
        if (hasAll && hasNone) return child.handle;
    }
    return platform::kNoWindow;
}

WindowHandle findChildWithTitleText(platform::Desktop& desktop, WindowHandle parent,
                                    std::string_view text, bool caseSensitive) {
    // With empty text this yields the first descendant that has a title.
    return findChildByTitle(desktop, parent, {std::string(text)}, {}, caseSensitive);
}

WindowHandle topLevelAncestor(platform::Desktop& desktop, WindowHandle window) {
    if (window == platform::kNoWindow) return platform::kNoWindow;
    const WindowHandle root = desktop.desktopWindow();
    for (;;) {
        // Climbs one parent at a time and stops at the last window before the desktop or before a
        // missing parent. The desktop window itself is therefore not returned for a window beneath
        // it.
        const WindowHandle parent = desktop.parentOf(window);
        if (parent == platform::kNoWindow || parent == root) return window;
        window = parent;
    }
}

std::optional<Point> windowPointToScreen(platform::Desktop& desktop, WindowHandle window, int x,
                                         int y) {
    const auto info = desktop.windowInfo(window);
    if (!info) return std::nullopt;
    // The sum is formed in 64 bits and then limited to the 32-bit range: a left edge of 2147483647
    // plus 10 stays 2147483647 and does not wrap.
    return Point{clampToInt32(std::int64_t{info->rect.left} + x),
                 clampToInt32(std::int64_t{info->rect.top} + y)};
}

}  // namespace brisquel::screen
