#include "tests/gnome/portal_dialog.h"

#include <linux/input-event-codes.h>

#include <chrono>
#include <optional>
#include <thread>

namespace brisquel::test {

namespace {

using platform::Bitmap;
using platform::Rect;
using Clock = std::chrono::steady_clock;

constexpr int kKeySuper = 125;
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
// The dialog's body: a grey that neither the desktop nor the browsers paint.
bool body(std::uint32_t p) {
    return (p & 0xFFFFFF) == 0xFAFAFA;
}
bool white(std::uint32_t p) {
    return (p & 0xFFFFFF) == 0xFFFFFF;
}
// The theme's accent, bright while the dialog has the focus and pale while it has not: the
// Share button, and the switch once it is on.
bool accent(std::uint32_t p) {
    return blue(p) > 200 && blue(p) - red(p) > 80 && green(p) > 90;
}

Bitmap screen(platform::Desktop& desktop) {
    const platform::Size size = desktop.screenSize();
    return desktop.captureScreen({0, 0, size.width - 1, size.height - 1});
}

// The box of the dialog's body: the rows with a long run of its grey; nothing when too small.
std::optional<Rect> findDialog(const Bitmap& shot) {
    Rect box{shot.width(), shot.height(), 0, 0};
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0, run = 0; x <= shot.width(); ++x) {
            if (x < shot.width() && body(shot.row(y)[x])) {
                ++run;
                continue;
            }
            if (run >= 400) {
                box = {std::min(box.left, x - run), std::min(box.top, y), std::max(box.right, x),
                       std::max(box.bottom, y + 1)};
            }
            run = 0;
        }
    }
    if (box.right - box.left < 400 || box.bottom - box.top < 100) return std::nullopt;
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
    session_.pointerButton(BTN_LEFT, true);
    session_.pointerButton(BTN_LEFT, false);
}

void RemoteInput::drag(int x, int y, int toX, int toY) {
    session_.key(kKeySuper, true);
    session_.movePointer(x, y);
    session_.pointerButton(BTN_LEFT, true);
    constexpr int kSteps = 10;
    for (int step = 1; step <= kSteps; ++step)
        session_.movePointer(x + (toX - x) * step / kSteps, y + (toY - y) * step / kSteps);
    session_.pointerButton(BTN_LEFT, false);
    session_.key(kKeySuper, false);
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
    // A click on the dialog's body gives it the focus.
    input.click(dialog->left + 20, dialog->bottom - 20);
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
    const Rect header{dialog->left, dialog->top - 60, dialog->right, dialog->top + 60};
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
