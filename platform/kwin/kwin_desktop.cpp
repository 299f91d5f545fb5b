/*
 * Answers the Desktop interface from KWin's window list, casts of single windows and fake input.
 * Window queries go through `list`, which takes KWin's newest list and ends the casts of windows
 * that are gone, and `handleOf` turns KWin's string ids into lasting handles. A capture picks the
 * window that fits the request best, lets `castFor` find or start its cast, and copies from that
 * stream. Pointer positions are remembered as they are sent, and `cursorPos` and
 * `windowUnderPointer` answer from that memory.
 */
#include "platform/kwin/kwin_desktop.h"

#include <unistd.h>

#include <algorithm>

#include "platform/kwin/kwin_client.h"
#include "platform/kwin/kwin_windows.h"
#include "platform/linux_input.h"
#include "platform/portal/frame_stream.h"

namespace brisquel::platform {

namespace {

// Handles far from the small numbers that toolkits give as window ids where the window system
// has none (Qt gives 1 to every window on Wayland) and from the portal desktop's.
constexpr WindowHandle kDesktopHandle = WindowHandle{1} << 41;
// Bounds the delay of the capture that starts a cast; later ones find the cast and skip this wait.
constexpr auto kFirstFrameWait = std::chrono::seconds(2);
// Casts kept at once: the game's and a few candidates' while the game is searched for.
constexpr std::size_t kMaxCasts = 3;

// Right and bottom are excluded, so a point where two windows adjoin lies in just one of them.
bool holds(const Rect& r, Point p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// Reversed edges count as no area, and the product is formed in 64 bits so that large rectangles
// do not overflow.
std::int64_t area(const Rect& r) {
    return std::int64_t{std::max(r.right - r.left, 0)} * std::max(r.bottom - r.top, 0);
}

std::int64_t overlap(const Rect& a, const Rect& b) {
    const std::int64_t w = std::int64_t{std::min(a.right, b.right)} - std::max(a.left, b.left);
    const std::int64_t h = std::int64_t{std::min(a.bottom, b.bottom)} - std::max(a.top, b.top);
    return w > 0 && h > 0 ? w * h : 0;
}

// Where a window cast's picture lies in the window's frame. The cast shows the client's own
// area, without the decoration that KWin draws around it; KWin's scripting tells only the
// frame. Its decoration (Breeze and the like) is a title bar above and borders of one width on
// the other three sides, which the difference of the sizes gives.
Rect clientArea(const Rect& frame, Size cast) {
    const std::int32_t width = frame.right - frame.left;
    const std::int32_t height = frame.bottom - frame.top;
    // A cast that is empty or larger than the frame tells nothing about the decoration, so it is
    // laid at the frame's corner.
    if (cast.width <= 0 || cast.height <= 0 || cast.width > width || cast.height > height)
        return {frame.left, frame.top, frame.left + cast.width, frame.top + cast.height};
    // A frame of 1000 x 700 with a cast of 996 x 668 gives a border of 2 and a top of 700 - 668 -
    // 2 = 30, which leaves 2 pixels below the client.
    const std::int32_t border = (width - cast.width) / 2;
    // With equal heights and a border of 2 the difference would be -2; the floor keeps the client
    // inside the frame.
    const std::int32_t top = std::max(height - cast.height - border, 0);
    return {frame.left + border, frame.top + top, frame.left + border + cast.width,
            frame.top + top + cast.height};
}

}  // namespace

std::unique_ptr<KWinDesktop> KWinDesktop::create() {
    auto client = KWinClient::connect();
    // `connect` is content with one of the two protocols; this desktop needs both.
    if (!client || !client->canCast() || !client->hasInput()) return nullptr;
    auto windows = KWinWindows::start();
    if (!windows) return nullptr;
    return std::unique_ptr<KWinDesktop>(new KWinDesktop(std::move(windows), std::move(client)));
}

KWinDesktop::KWinDesktop(std::unique_ptr<KWinWindows> windows, std::unique_ptr<KWinClient> client)
    : windows_(std::move(windows)), client_(std::move(client)) {}

KWinDesktop::~KWinDesktop() {
    for (Cast& c : casts_) {
        // The stream is destroyed before its cast is ended, an order kept wherever a running cast
        // is dropped.
        c.stream.reset();
        client_->endCast(c.node);
    }
}

bool KWinDesktop::waitForWindows(std::chrono::milliseconds timeout) {
    return windows_->waitForList(0, timeout);
}

const KWinWindowList& KWinDesktop::list() {
    const std::uint64_t version = windows_->version();
    // The version is read before the list. Should a newer list arrive in between, the stored
    // version is merely too old and the next call fetches again; the other order could miss an
    // update.
    if (version != listVersion_) {
        // Replaces the windows, so a KWinWindow pointer from an earlier call must not be used
        // after this.
        list_ = windows_->list();
        listVersion_ = version;
        dropGoneCasts();
    }
    return list_;
}

WindowHandle KWinDesktop::handleOf(const std::string& id) {
    // Entries are never erased, so the size only grows: the first id gets kDesktopHandle + 1, the
    // next + 2, and no handle is given twice. A known id keeps its handle.
    const auto [it, added] = handles_.try_emplace(id, kDesktopHandle + handles_.size() + 1);
    return it->second;
}

const KWinWindow* KWinDesktop::find(WindowHandle w) {
    for (const KWinWindow& window : list().windows)
        if (handleOf(window.id) == w) return &window;
    return nullptr;
}

// Works on list_ directly because `list` calls it right after the refresh.
void KWinDesktop::dropGoneCasts() {
    for (auto it = casts_.begin(); it != casts_.end();) {
        const bool gone = std::none_of(list_.windows.begin(), list_.windows.end(),
                                       [&](const KWinWindow& w) { return w.id == it->id; });
        if (gone) {
            it->stream.reset();
            client_->endCast(it->node);
            it = casts_.erase(it);
        } else {
            ++it;
        }
    }
}

// `window` usually points into list_, so nothing here may call `list`, which could replace it
// while its id is still needed.
KWinDesktop::Cast* KWinDesktop::castFor(const KWinWindow& window) {
    const auto now = std::chrono::steady_clock::now();
    for (Cast& c : casts_) {
        if (c.id == window.id) {
            c.used = now;
            return &c;
        }
    }
    const std::uint32_t node = client_->castWindow(window.id);
    if (node == 0) return nullptr;
    auto stream = FrameStream::connect(-1, node);
    if (!stream) {
        client_->endCast(node);
        return nullptr;
    }
    // The cast is kept even when no frame comes in time; a later capture can use what has arrived
    // by then.
    stream->waitForFrame(kFirstFrameWait);
    if (casts_.size() >= kMaxCasts) {
        // Drops the cast whose last capture lies furthest back. The new one is not in the vector
        // yet, so it cannot be chosen.
        const auto oldest =
            std::min_element(casts_.begin(), casts_.end(),
                             [](const Cast& a, const Cast& b) { return a.used < b.used; });
        oldest->stream.reset();
        client_->endCast(oldest->node);
        casts_.erase(oldest);
    }
    casts_.push_back({window.id, node, std::move(stream), now});
    // Valid only until casts_ changes again.
    return &casts_.back();
}

const FrameStream* KWinDesktop::castOf(WindowHandle w) {
    const KWinWindow* window = find(w);
    if (!window) return nullptr;
    for (const Cast& c : casts_)
        if (c.id == window->id) return c.stream.get();
    return nullptr;
}

WindowHandle KWinDesktop::desktopWindow() {
    return kDesktopHandle;
}

std::vector<WindowHandle> KWinDesktop::topLevelWindows() {
    std::vector<WindowHandle> handles;
    for (const KWinWindow& window : list().windows) handles.push_back(handleOf(window.id));
    return handles;
}

std::optional<WindowInfo> KWinDesktop::windowInfo(WindowHandle w) {
    const KWinWindow* window = find(w);
    if (!window) return std::nullopt;
    WindowInfo info;
    info.title = window->caption;
    info.className = window->className;
    info.rect = window->frame;
    // A window covered by others still counts as visible; only minimising hides it.
    info.visible = !window->minimised;
    info.minimised = window->minimised;
    info.shellRole = window->shell;
    info.ownProcess = window->pid == getpid();
    return info;
}

bool KWinDesktop::isWindow(WindowHandle w) {
    // False for the desktop's own handle too, since window handles start one above it.
    return find(w) != nullptr;
}

WindowHandle KWinDesktop::windowAt(Point screen) {
    // The list runs front to back, so the first hit is the topmost window.
    for (const KWinWindow& window : list().windows)
        if (!window.minimised && holds(window.frame, screen)) return handleOf(window.id);
    return kNoWindow;
}

WindowHandle KWinDesktop::windowUnderPointer() {
    return windowAt(pointer_);
}

WindowHandle KWinDesktop::parentOf(WindowHandle) {
    return kNoWindow;
}

std::vector<ChildWindow> KWinDesktop::descendants(WindowHandle) {
    return {};
}

WindowHandle KWinDesktop::foregroundWindow() {
    for (const KWinWindow& window : list().windows)
        if (window.active) return handleOf(window.id);
    return kNoWindow;
}

bool KWinDesktop::setForegroundWindow(WindowHandle w) {
    const KWinWindow* window = find(w);
    if (!window) return false;
    if (!window->active) windows_->activate(window->id);
    return true;
}

Bitmap KWinDesktop::captureScreen(const Rect& inclusive) {
    Bitmap picture;
    captureScreenInto(inclusive, picture);
    return picture;
}

void KWinDesktop::captureScreenInto(const Rect& inclusive, Bitmap& picture) {
    // Both edges count: 0 to 99 is 100 pixels. The sums are made in 64 bits, as right - left + 1
    // can exceed 32.
    const std::int64_t width = std::int64_t{inclusive.right} - inclusive.left + 1;
    const std::int64_t height = std::int64_t{inclusive.bottom} - inclusive.top + 1;
    if (width <= 0 || height <= 0 || width * height > Bitmap::kMaxPixels) {
        picture = Bitmap{};
        return;
    }
    // Sized before the search, so the early returns below still leave a picture of the requested
    // size.
    picture.reset(static_cast<std::int32_t>(width), static_cast<std::int32_t>(height));
    const Rect wanted{inclusive.left, inclusive.top, inclusive.right + 1, inclusive.bottom + 1};
    // The window that the rectangle matches best: the share of both that they have in common.
    const KWinWindow* best = nullptr;
    double bestShare = 0;
    for (const KWinWindow& window : list().windows) {
        if (window.minimised) continue;
        const auto common = static_cast<double>(overlap(window.frame, wanted));
        // Common area over the area of the union. For a request of 800 x 600, a window of just
        // that rectangle scores 1, while a 1920 x 1080 window around it scores 480000 / 2073600,
        // about 0.23, even when it is in front.
        const double share =
            common / static_cast<double>(area(window.frame) + area(wanted) - common);
        // Strictly greater, so of two equal matches the one in front wins.
        if (common > 0 && share > bestShare) {
            best = &window;
            bestShare = share;
        }
    }
    if (!best) return;
    const Rect frame = best->frame;
    Cast* cast = castFor(*best);
    if (!cast) return;
    const Rect client = clientArea(frame, cast->stream->frameSize());
    // In the cast's own pixels. Left and top may be negative: a request at the frame's corner,
    // with a border of 2 and a title bar of 30, starts at (-2, -30). Clamping them would shift the
    // picture, because the target corner stays (0, 0).
    const Rect local{wanted.left - client.left, wanted.top - client.top,
                     std::min(wanted.right, client.right) - client.left,
                     std::min(wanted.bottom, client.bottom) - client.top};
    cast->stream->copyRegion(local, picture, 0, 0);
}

void KWinDesktop::sendMouseInput(std::int32_t dx, std::int32_t dy, std::uint32_t flags) {
    const Rect screen = list().screen;
    if ((flags & kMouseMove) != 0) {
        if ((flags & kMouseAbsolute) != 0)
            pointer_ = {screen.left + normalisedToPixel(dx, screen.right - screen.left),
                        screen.top + normalisedToPixel(dy, screen.bottom - screen.top)};
        else
            pointer_ = {pointer_.x + dx, pointer_.y + dy};
        // Before the first list the screen is all zeros and right - 1 is -1, below left;
        // std::clamp needs ordered bounds, hence the inner max.
        pointer_.x = std::clamp(pointer_.x, screen.left, std::max(screen.right - 1, screen.left));
        pointer_.y = std::clamp(pointer_.y, screen.top, std::max(screen.bottom - 1, screen.top));
        // The middle of the pixel, so that rounding never moves it to the next one.
        client_->movePointer(pointer_.x + 0.5, pointer_.y + 0.5);
    }
    // Buttons follow the motion, so a call that carries both presses at the new place.
    for (const LinuxButtonEvent& b : kLinuxButtonEvents)
        if ((flags & b.flag) != 0) client_->pointerButton(b.button, b.press);
}

void KWinDesktop::sendKey(Key key, bool down) {
    client_->key(linuxKeyCode(key), down);
}

Point KWinDesktop::cursorPos() {
    return pointer_;
}

bool KWinDesktop::isButtonDown(PhysicalButton) {
    return false;
}

bool KWinDesktop::buttonsSwapped() {
    return false;
}

bool KWinDesktop::isControlDown() {
    return false;
}

bool KWinDesktop::controlPressedSinceLastQuery() {
    return false;
}

Size KWinDesktop::screenSize() {
    // The far edges, not the width and height: a screen from x = 100 to 1380 reports 1380, in the
    // same coordinates as the window rectangles.
    const Rect screen = list().screen;
    return {std::max(screen.right, 0), std::max(screen.bottom, 0)};
}

double KWinDesktop::displayScale(WindowHandle) {
    return 1.0;
}

}  // namespace brisquel::platform
