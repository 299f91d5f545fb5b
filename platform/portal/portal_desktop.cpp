/*
 * Presents one monitor's stream and input session as a desktop with a single window. A worker
 * thread makes the session and stream and leaves them behind a mutex; the next call on the
 * desktop's own thread picks them up through settle(), with which the public calls begin. When
 * settle() returns a desktop, the fallback has taken over and the call is passed on; otherwise
 * ready() chooses between the session and a neutral answer. Callers use desktop coordinates, and
 * the monitor's origin is subtracted before anything reaches the session or the stream.
 */
#include "platform/portal/portal_desktop.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/linux_input.h"
#include "platform/portal/frame_stream.h"
#include "platform/portal/portal_session.h"

namespace brisquel::platform {

namespace {

// Differs from the monitor's handle, so isWindow() and windowInfo() do not take the root for the
// monitor.
constexpr WindowHandle kRootWindow = PortalDesktop::kMonitorWindow + 1;
constexpr const char* kMonitorTitle = "Monitor";
// Running out of this wait is not a failure: the stream is kept, and captures are black until a
// frame comes.
constexpr auto kFirstFrameWait = std::chrono::seconds(5);

constexpr const char* kRefused =
    "The desktop asked whether Brisquel may see the screen and use the pointer and keyboard, "
    "and the answer was no (or remote interaction was left switched off). Without that, "
    "Brisquel reaches only programs that run through X11.";
constexpr const char* kNoPortal =
    "No desktop portal answered Brisquel's request to see the screen and use the pointer and "
    "keyboard (GNOME and KDE offer it through xdg-desktop-portal). Brisquel reaches only "
    "programs that run through X11.";

// Only the first line counts. A missing or unreadable file gives an empty token, the same as a
// first run.
std::string readToken(const std::string& file) {
    if (file.empty()) return {};
    std::ifstream in(file);
    std::string token;
    std::getline(in, token);
    return token;
}

// An empty token leaves the file as it was, so an answer without one does not wipe the token kept
// earlier.
void writeToken(const std::string& file, const std::string& token) {
    if (file.empty() || token.empty()) return;
    std::ofstream(file, std::ios::trunc) << token << '\n';
}

}  // namespace

// Returns at once, while the dialog may still be open. The thread holds a plain pointer to the
// desktop, which stays valid because the destructor joins the thread before any member goes.
std::unique_ptr<PortalDesktop> PortalDesktop::start(std::string tokenFile, Fallback fallback) {
    auto desktop = std::unique_ptr<PortalDesktop>(new PortalDesktop());
    desktop->fallback_ = std::move(fallback);
    PortalDesktop* self = desktop.get();
    desktop->starter_ = std::thread([self, tokenFile = std::move(tokenFile)] {
        auto started =
            PortalSession::start(readToken(tokenFile), [self] { return self->stopping_.load(); });
        std::unique_ptr<FrameStream> stream;
        if (started.session) {
            // Saved before the stream is tried, so the permission is remembered even if PipeWire
            // then fails. The portal's tokens serve once, so each new one must replace the last.
            writeToken(tokenFile, started.restoreToken);
            stream = FrameStream::connect(started.session->openPipeWire(), started.session->node());
            if (stream) stream->waitForFrame(kFirstFrameWait);
        }
        // Locked only for handing over the results, after all the slow waits.
        std::lock_guard lock(self->mutex_);
        if (stream) {
            self->outcome_ = State::Ready;
            self->started_ = std::move(started.session);
            self->startedStream_ = std::move(stream);
        } else {
            // A granted session whose stream could not be made also ends as NoPortal; that session
            // closes when `started` goes.
            self->outcome_ = started.outcome == PortalSession::Outcome::Refused ? State::Refused
                                                                                : State::NoPortal;
        }
        // Set last: settle() looks at this flag before it joins the thread and reads the results.
        self->finished_ = true;
    });
    return desktop;
}

// Blocks the caller for up to five seconds while the first frame comes. The desktop is Ready on
// return, with no thread and no fallback.
std::unique_ptr<PortalDesktop> PortalDesktop::over(std::unique_ptr<RemoteSession> session) {
    if (!session) return nullptr;
    auto stream = FrameStream::connect(session->openPipeWire(), session->node());
    if (!stream) return nullptr;
    stream->waitForFrame(kFirstFrameWait);
    auto desktop = std::unique_ptr<PortalDesktop>(new PortalDesktop());
    desktop->adopt(std::move(session), std::move(stream));
    return desktop;
}

// The flag must be set before the join, or the join could last as long as the permission dialog
// may stay open. After settle() has joined the thread, or for a desktop made by over(), there is
// nothing to join.
PortalDesktop::~PortalDesktop() {
    stopping_ = true;
    if (starter_.joinable()) starter_.join();
}

void PortalDesktop::adopt(std::unique_ptr<RemoteSession> session,
                          std::unique_ptr<FrameStream> stream) {
    session_ = std::move(session);
    stream_ = std::move(stream);
    monitor_ = session_->monitor();
    // A session that reported no usable rectangle is placed at the origin with the frame's size.
    // If no frame has come either, the rectangle stays empty and no point lies inside it.
    if (monitor_.right <= monitor_.left || monitor_.bottom <= monitor_.top) {
        const Size size = stream_->frameSize();
        monitor_ = {0, 0, size.width, size.height};
    }
    state_ = State::Ready;
    // The compositor may lose the first event of a new session: a harmless move to the corner
    // of the monitor goes first.
    pointer_ = {monitor_.right - 1, monitor_.bottom - 1};
    // Sent relative to the monitor: for {1920, 0, 3200, 1024} the pointer is (3199, 1023) and the
    // session gets (1279, 1023).
    session_->movePointer(pointer_.x - monitor_.left, pointer_.y - monitor_.top);
}

// Does its work once, on the first call after the thread has finished; other calls just return the
// fallback, if there is one. Null means waiting, ready, or a fallback that gave no desktop, so
// callers must still check ready().
Desktop* PortalDesktop::settle() {
    if (state_ != State::Waiting || !finished_) return other_.get();
    // Does not wait noticeably, since setting the flag was the thread's last step.
    starter_.join();
    std::lock_guard lock(mutex_);
    if (outcome_ == State::Ready) {
        adopt(std::move(started_), std::move(startedStream_));
        return nullptr;
    }
    // The state leaves Waiting before the fallback opens, so the fallback is asked only once even
    // if it returns null.
    state_ = outcome_;
    if (fallback_) other_ = fallback_();
    return other_.get();
}

bool PortalDesktop::ready() {
    settle();
    return state_ == State::Ready;
}

bool PortalDesktop::seesWaylandWindows() {
    settle();
    return state_ == State::Waiting || state_ == State::Ready;
}

std::string PortalDesktop::fallbackNotice() {
    settle();
    if (state_ == State::Refused) return kRefused;
    if (state_ == State::NoPortal) return kNoPortal;
    return {};
}

PortalDesktop::State PortalDesktop::state() {
    settle();
    return state_;
}

// Null until the session is taken over. The desktop keeps ownership, so the pointer must not
// outlive it.
const FrameStream* PortalDesktop::stream() {
    settle();
    return stream_.get();
}

WindowHandle PortalDesktop::desktopWindow() {
    if (Desktop* other = settle()) return other->desktopWindow();
    return kRootWindow;
}

std::vector<WindowHandle> PortalDesktop::topLevelWindows() {
    if (Desktop* other = settle()) return other->topLevelWindows();
    // The thread may finish between the two checks. If it was refused, this one call answers with
    // no windows and the next goes to the fallback.
    if (!ready()) return {};
    return {kMonitorWindow};
}

std::optional<WindowInfo> PortalDesktop::windowInfo(WindowHandle w) {
    if (Desktop* other = settle()) return other->windowInfo(w);
    if (!ready() || w != kMonitorWindow) return std::nullopt;
    WindowInfo info;
    info.title = kMonitorTitle;
    info.rect = monitor_;
    info.visible = true;
    info.wholeMonitor = true;
    return info;
}

bool PortalDesktop::isWindow(WindowHandle w) {
    if (Desktop* other = settle()) return other->isWindow(w);
    return ready() && w == kMonitorWindow;
}

WindowHandle PortalDesktop::windowAt(Point screen) {
    if (Desktop* other = settle()) return other->windowAt(screen);
    // Right and bottom are outside: for a monitor from 1920 to 3200, x = 3199 is inside and x =
    // 3200 is not.
    const bool inside = screen.x >= monitor_.left && screen.x < monitor_.right &&
                        screen.y >= monitor_.top && screen.y < monitor_.bottom;
    return ready() && inside ? kMonitorWindow : kNoWindow;
}

WindowHandle PortalDesktop::windowUnderPointer() {
    if (Desktop* other = settle()) return other->windowUnderPointer();
    return windowAt(pointer_);
}

WindowHandle PortalDesktop::parentOf(WindowHandle w) {
    if (Desktop* other = settle()) return other->parentOf(w);
    return kNoWindow;
}

std::vector<ChildWindow> PortalDesktop::descendants(WindowHandle w) {
    if (Desktop* other = settle()) return other->descendants(w);
    return {};
}

WindowHandle PortalDesktop::foregroundWindow() {
    if (Desktop* other = settle()) return other->foregroundWindow();
    return ready() ? kMonitorWindow : kNoWindow;
}

// Nothing is raised; the result only says whether the handle is the monitor, which counts as in
// front already.
bool PortalDesktop::setForegroundWindow(WindowHandle w) {
    if (Desktop* other = settle()) return other->setForegroundWindow(w);
    return ready() && w == kMonitorWindow;
}

Bitmap PortalDesktop::captureScreen(const Rect& inclusive) {
    if (Desktop* other = settle()) return other->captureScreen(inclusive);
    // Both edges belong to the picture, hence the + 1: 0 to 99 is 100 pixels. Widening to 64 bits
    // first keeps extreme edges from overflowing the subtraction.
    const std::int64_t width = std::int64_t{inclusive.right} - inclusive.left + 1;
    const std::int64_t height = std::int64_t{inclusive.bottom} - inclusive.top + 1;
    if (width <= 0 || height <= 0 || width * height > Bitmap::kMaxPixels) return {};
    Bitmap picture(static_cast<std::int32_t>(width), static_cast<std::int32_t>(height));
    if (!ready()) return picture;
    // Changes from inclusive desktop coordinates to the exclusive, monitor-relative ones
    // copyRegion takes: with the monitor's left at 1920, columns 1920 to 2019 become 0 to 100.
    const Rect local{inclusive.left - monitor_.left, inclusive.top - monitor_.top,
                     inclusive.right + 1 - monitor_.left, inclusive.bottom + 1 - monitor_.top};
    if (!stream_->copyRegion(local, picture, 0, 0)) picture.fill(0);
    return picture;
}

// The move goes before the buttons, so an event carrying both presses at the new position.
// Relative moves start from the position last sent, as the real cursor is not read back.
void PortalDesktop::sendMouseInput(std::int32_t dx, std::int32_t dy, std::uint32_t flags) {
    if (Desktop* other = settle()) return other->sendMouseInput(dx, dy, flags);
    if (!ready()) return;
    const Size screen = screenSize();
    if ((flags & kMouseMove) != 0) {
        // Absolute values are scaled over screenSize(), which starts at the desktop's origin, so
        // the result is in desktop coordinates like pointer_ itself.
        if ((flags & kMouseAbsolute) != 0)
            pointer_ = {normalisedToPixel(dx, screen.width), normalisedToPixel(dy, screen.height)};
        else
            pointer_ = {pointer_.x + dx, pointer_.y + dy};
        // std::clamp needs its upper bound to be no less than its lower one. For an empty monitor
        // at 0, right - 1 would be -1, and std::max lifts it to 0.
        pointer_.x =
            std::clamp(pointer_.x, monitor_.left, std::max(monitor_.right - 1, monitor_.left));
        pointer_.y =
            std::clamp(pointer_.y, monitor_.top, std::max(monitor_.bottom - 1, monitor_.top));
        session_->movePointer(pointer_.x - monitor_.left, pointer_.y - monitor_.top);
    }
    for (const LinuxButtonEvent& b : kLinuxButtonEvents)
        if ((flags & b.flag) != 0)
            session_->pointerButton(static_cast<std::int32_t>(b.button), b.press);
}

void PortalDesktop::sendKey(Key key, bool down) {
    if (Desktop* other = settle()) return other->sendKey(key, down);
    if (ready()) session_->key(static_cast<std::int32_t>(linuxKeyCode(key)), down);
}

Point PortalDesktop::cursorPos() {
    if (Desktop* other = settle()) return other->cursorPos();
    return pointer_;
}

bool PortalDesktop::isButtonDown(PhysicalButton button) {
    if (Desktop* other = settle()) return other->isButtonDown(button);
    return false;
}

bool PortalDesktop::buttonsSwapped() {
    if (Desktop* other = settle()) return other->buttonsSwapped();
    return false;
}

bool PortalDesktop::isControlDown() {
    if (Desktop* other = settle()) return other->isControlDown();
    return false;
}

bool PortalDesktop::controlPressedSinceLastQuery() {
    if (Desktop* other = settle()) return other->controlPressedSinceLastQuery();
    return false;
}

Size PortalDesktop::screenSize() {
    if (Desktop* other = settle()) return other->screenSize();
    if (!ready()) return {};
    // Reaches from the desktop's origin to the monitor's far corner, not just across the monitor:
    // {1920, 0, 3200, 1024} gives 3200 by 1024. A monitor wholly left of or above the origin gives
    // 0 on that axis.
    return {std::max(monitor_.right, 0), std::max(monitor_.bottom, 0)};
}

// The stream's frames are in the monitor's pixels and its rectangle in the desktop's logical
// coordinates: on a scaled monitor the first is the second times the scale.
double PortalDesktop::displayScale(WindowHandle w) {
    if (Desktop* other = settle()) return other->displayScale(w);
    const std::int32_t logical = monitor_.right - monitor_.left;
    const Size frame = ready() && stream_ ? stream_->frameSize() : Size{};
    // Without a frame or a usable rectangle the scale counts as 1. Otherwise a frame 1920 pixels
    // wide over 1280 logical ones gives 1.5.
    if (logical <= 0 || frame.width <= 0) return 1.0;
    return static_cast<double>(frame.width) / logical;
}

}  // namespace brisquel::platform
