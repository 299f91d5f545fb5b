#include "tests/gnome/portal_dialog.h"

#include <chrono>
#include <optional>
#include <thread>

namespace brisquel::test {

namespace {

using platform::Bitmap;
using platform::Rect;
using Clock = std::chrono::steady_clock;

constexpr int kButtonLeft = 0x110;
constexpr auto kDialogWait = std::chrono::seconds(20);
constexpr auto kPoll = std::chrono::milliseconds(100);

int red(std::uint32_t p) {
    return static_cast<int>((p >> 16) & 0xFF);
}
int green(std::uint32_t p) {
    return static_cast<int>((p >> 8) & 0xFF);
}
int blue(std::uint32_t p) {
    return static_cast<int>(p & 0xFF);
}
// The dialog's light greys and white, on the desktop's dark background.
bool light(std::uint32_t p) {
    return red(p) >= 230 && green(p) >= 230 && blue(p) >= 230;
}
bool white(std::uint32_t p) {
    return (p & 0xFFFFFF) == 0xFFFFFF;
}
// The theme's accent: the Share button, and a switch that is on.
bool accent(std::uint32_t p) {
    return blue(p) > 180 && blue(p) - red(p) > 120 && green(p) > 90;
}

Bitmap screen(platform::Desktop& desktop) {
    const platform::Size size = desktop.screenSize();
    return desktop.captureScreen({0, 0, size.width - 1, size.height - 1});
}

// The box of the dialog: rows and columns with a run of light pixels; nothing when too small.
std::optional<Rect> findDialog(const Bitmap& shot) {
    Rect box{shot.width(), shot.height(), 0, 0};
    for (int y = 0; y < shot.height(); ++y) {
        int run = 0;
        for (int x = 0; x < shot.width(); ++x) {
            run = light(shot.row(y)[x]) ? run + 1 : 0;
            if (run < 200) continue;
            box.left = std::min(box.left, x - run + 1);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y + 1);
        }
        for (int x = shot.width() - 1, r = 0; x >= 0 && box.bottom == y + 1; --x) {
            r = light(shot.row(y)[x]) ? r + 1 : 0;
            if (r >= 200) {
                box.right = std::max(box.right, x + r);
                break;
            }
        }
    }
    if (box.right - box.left < 300 || box.bottom - box.top < 200) return std::nullopt;
    return box;
}

// The middle of the accent-coloured pixels within the area; nothing when there are few.
std::optional<platform::Point> accentCentre(const Bitmap& shot, const Rect& area) {
    long sumX = 0, sumY = 0, n = 0;
    for (int y = std::max(area.top, 0); y < std::min(area.bottom, shot.height()); ++y)
        for (int x = std::max(area.left, 0); x < std::min(area.right, shot.width()); ++x)
            if (accent(shot.row(y)[x])) {
                sumX += x;
                sumY += y;
                ++n;
            }
    if (n < 50) return std::nullopt;
    return platform::Point{static_cast<int>(sumX / n), static_cast<int>(sumY / n)};
}

// The switch of "Allow remote interaction": in the dialog's last white row, near its right end.
std::optional<platform::Point> findSwitch(const Bitmap& shot, const Rect& dialog) {
    const int x = dialog.left + 40;
    int top = -1, bottom = -1;
    for (int y = dialog.bottom - 1; y > dialog.top; --y) {
        if (white(shot.row(y)[x])) {
            if (bottom < 0) bottom = y + 1;
            top = y;
        } else if (bottom >= 0) {
            break;
        }
    }
    if (bottom < 0 || bottom - top < 20) return std::nullopt;
    return platform::Point{dialog.right - 70, (top + bottom) / 2};
}

template <typename Found>
auto waitFor(platform::Desktop& desktop, Clock::time_point deadline, Found found)
    -> decltype(found(std::declval<const Bitmap&>())) {
    for (;;) {
        if (auto result = found(screen(desktop))) return result;
        if (Clock::now() >= deadline) return {};
        std::this_thread::sleep_for(kPoll);
    }
}

}  // namespace

void RemoteInput::move(int x, int y) {
    session_.movePointer(x, y);
}

void RemoteInput::click(int x, int y) {
    session_.movePointer(x, y);
    session_.pointerButton(kButtonLeft, true);
    session_.pointerButton(kButtonLeft, false);
}

void RemoteInput::keys(const std::vector<int>& codes) {
    for (int code : codes) session_.key(code, true);
    for (auto it = codes.rbegin(); it != codes.rend(); ++it) session_.key(*it, false);
}

bool passPortalDialog(platform::Desktop& desktop, RemoteInput& input) {
    const auto deadline = Clock::now() + kDialogWait;
    const auto dialog = waitFor(desktop, deadline, [](const Bitmap& shot) {
        const auto box = findDialog(shot);
        return box && findSwitch(shot, *box) ? box : std::nullopt;
    });
    if (!dialog) return false;
    const auto toggle = findSwitch(screen(desktop), *dialog);
    if (!toggle) return false;
    // The switch turns the accent colour once it is on; a click lost while the dialog settles
    // is repeated.
    const Rect around{toggle->x - 25, toggle->y - 12, toggle->x + 25, toggle->y + 12};
    std::optional<platform::Point> on;
    for (int attempt = 0; attempt < 5 && !on; ++attempt) {
        input.click(toggle->x, toggle->y);
        on = waitFor(desktop, Clock::now() + std::chrono::seconds(2),
                     [&](const Bitmap& shot) { return accentCentre(shot, around); });
    }
    if (!on) return false;
    const Rect header{dialog->left, dialog->top, dialog->right, dialog->top + 50};
    const auto share = accentCentre(screen(desktop), header);
    if (!share) return false;
    input.click(share->x, share->y);
    return waitFor(desktop, deadline,
                   [](const Bitmap& shot) {
                       return findDialog(shot) ? std::nullopt : std::optional<bool>(true);
                   })
        .has_value();
}

}  // namespace brisquel::test
