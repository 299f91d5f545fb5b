/*
 * Keeps every window in a map by handle and the top-level ones also in a front-to-back list, which
 * hit testing walks forwards and captures walk backwards. The user's calls and the program's calls
 * change the same pointer, button and Control state and reach the window callbacks before they
 * return; the program's calls are also logged, ahead of any callback. Minimising and closing both
 * end in a shared step that finds a new foreground window when the old one is no longer shown.
 */
#include "platform/sim/sim_desktop.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace brisquel::platform {

namespace {

// Both rectangles inclusive; false when they do not meet.
bool intersect(const Rect& a, const Rect& b, Rect& out) {
    out = {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    return out.left <= out.right && out.top <= out.bottom;
}

// The inclusive rectangle of a window rectangle that ends one past its last pixel.
Rect inclusiveOf(const Rect& r) {
    // Subtracted in 64 bits, because taking one from the smallest 32-bit value would overflow. A
    // rectangle {0, 0, 100, 50} becomes {0, 0, 99, 49}.
    return {r.left, r.top, static_cast<std::int32_t>(std::int64_t{r.right} - 1),
            static_cast<std::int32_t>(std::int64_t{r.bottom} - 1)};
}

bool holds(const Rect& r, Point p) {
    // Right and bottom are excluded, so two windows that share an edge never both hold the same
    // pixel.
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// The result indexes held_, so it has to stay within 0 to 2.
int buttonIndex(PhysicalButton b) {
    return static_cast<int>(b);
}

}  // namespace

std::function<void(Bitmap&)> SimWindow::picture(Bitmap image) {
    // Shared, so copies of the window do not copy the picture.
    auto shared = std::make_shared<const Bitmap>(std::move(image));
    return [shared = std::move(shared)](Bitmap& canvas) { canvas.blit(*shared, 0, 0); };
}

SimDesktop::SimDesktop(Size screen) : screen_(screen) {}

WindowHandle SimDesktop::addWindow(SimWindow window) {
    if (window.parent != kNoWindow && !windows_.count(window.parent)) return kNoWindow;
    while (windows_.count(nextHandle_)) ++nextHandle_;
    // Handles already adopted from elsewhere are skipped, and the counter only goes up, so windows
    // added here sort in the map in the order they were made.
    const WindowHandle handle = nextHandle_++;
    insert(handle, std::move(window));
    return handle;
}

bool SimDesktop::adoptWindow(WindowHandle handle, SimWindow window) {
    if (handle == kNoWindow || handle == kDesktopHandle || windows_.count(handle)) return false;
    if (window.parent != kNoWindow && !windows_.count(window.parent)) return false;
    insert(handle, std::move(window));
    return true;
}

void SimDesktop::insert(WindowHandle handle, SimWindow window) {
    const bool topLevel = window.parent == kNoWindow;
    windows_.emplace(handle, std::move(window));
    // Children stay out of stacking_, which is why they are neither drawn nor found by windowAt. A
    // shown top-level window takes the foreground at once unless it has the shell role, even when
    // topmost windows still lie above it.
    if (topLevel) {
        placeAtFront(handle);
        if (isShown(handle) && !windows_.at(handle).shellRole) foreground_ = handle;
    }
}

SimWindow* SimDesktop::window(WindowHandle w) {
    const auto it = windows_.find(w);
    return it == windows_.end() ? nullptr : &it->second;
}

void SimDesktop::moveWindow(WindowHandle w, const Rect& rect) {
    // Only this window's rectangle changes. Children have screen rectangles of their own and stay
    // where they are.
    if (SimWindow* win = window(w)) win->rect = rect;
}

void SimDesktop::raiseWindow(WindowHandle w) {
    // Changes the stacking only; the foreground window stays the same.
    if (isTopLevel(w)) placeAtFront(w);
}

void SimDesktop::lowerWindow(WindowHandle w) {
    if (!isTopLevel(w)) return;
    stacking_.erase(std::find(stacking_.begin(), stacking_.end(), w));
    const bool topmost = windows_.at(w).topmost;
    // The back of its band: behind the last topmost window, or behind everything.
    auto at = stacking_.end();
    if (topmost) {
        // Searched after the erase, which invalidates earlier iterators. With A and B topmost in
        // A, B, C, D, lowering A gives B, A, C, D.
        at = std::find_if(stacking_.begin(), stacking_.end(),
                          [this](WindowHandle h) { return !windows_.at(h).topmost; });
    }
    stacking_.insert(at, w);
}

void SimDesktop::minimiseWindow(WindowHandle w, bool minimised) {
    if (SimWindow* win = window(w)) {
        win->minimised = minimised;
        // Restoring a window does not give it the foreground back; that takes setForegroundWindow.
        dropForegroundIfHidden();
    }
}

void SimDesktop::closeWindow(WindowHandle w) {
    if (!windows_.count(w)) return;
    std::vector<WindowHandle> doomed{w};
    // The descendants are collected before anything is erased, since the walk needs the parent
    // links still in the map.
    for (const ChildWindow& child : descendants(w)) doomed.push_back(child.handle);
    for (WindowHandle h : doomed) {
        windows_.erase(h);
        canvases_.erase(h);
        stacking_.erase(std::remove(stacking_.begin(), stacking_.end(), h), stacking_.end());
    }
    dropForegroundIfHidden();
}

void SimDesktop::setBackground(ColorRef colour) {
    background_ = colour;
}

void SimDesktop::movePointer(Point screen) {
    // The inner max keeps the upper bound from falling below zero on an empty screen, where clamp
    // would be undefined.
    pointer_ = {std::clamp(screen.x, 0, std::max(screen_.width - 1, 0)),
                std::clamp(screen.y, 0, std::max(screen_.height - 1, 0))};
    deliverMouse(SimMouseEvent::Kind::Move, 0);
}

void SimDesktop::holdButton(PhysicalButton button, bool down) {
    pressButton(button, down);
}

void SimDesktop::setButtonsSwapped(bool swapped) {
    swapped_ = swapped;
}

void SimDesktop::holdControl(bool down) {
    // Latched only on the change from up to down, so repeated presses while Control is held do not
    // count as new ones. The latch outlives the release and lasts until
    // controlPressedSinceLastQuery clears it.
    if (down && !controlDown_) controlLatched_ = true;
    controlDown_ = down;
    if (SimWindow* fg = window(foreground_)) {
        // Called through a copy, so the handler may close its own window.
        if (auto onKey = fg->onKey) onKey(Key::Control, down);
    }
}

std::vector<SimMouseRecord> SimDesktop::mouseRecords() const {
    std::vector<SimMouseRecord> out;
    for (const SimInputRecord& r : log_) {
        if (const auto* m = std::get_if<SimMouseRecord>(&r)) out.push_back(*m);
    }
    return out;
}

std::vector<SimKeyRecord> SimDesktop::keyRecords() const {
    std::vector<SimKeyRecord> out;
    for (const SimInputRecord& r : log_) {
        if (const auto* k = std::get_if<SimKeyRecord>(&r)) out.push_back(*k);
    }
    return out;
}

std::vector<WindowHandle> SimDesktop::topLevelWindows() {
    // Hidden and minimised windows are listed too; callers tell them apart through windowInfo.
    return stacking_;
}

std::optional<WindowInfo> SimDesktop::windowInfo(WindowHandle w) {
    if (w == kDesktopHandle) {
        return WindowInfo{"", "", {0, 0, screen_.width, screen_.height}, true, false, true};
    }
    const SimWindow* win = window(w);
    if (!win) return std::nullopt;
    return WindowInfo{win->title,     win->className, win->rect,       win->visible,
                      win->minimised, win->shellRole, win->ownProcess, win->wholeMonitor};
}

bool SimDesktop::isWindow(WindowHandle w) {
    return w == kDesktopHandle || windows_.count(w);
}

WindowHandle SimDesktop::windowAt(Point screen) {
    for (WindowHandle w : stacking_) {
        if (isShown(w) && holds(windows_.at(w).rect, screen)) return w;
    }
    return kNoWindow;
}

WindowHandle SimDesktop::windowUnderPointer() {
    WindowHandle found = windowAt(pointer_);
    // Each round looks for a child of the window found so far and stops when none holds the
    // pointer. The map is walked from the highest handle down, so of two overlapping siblings the
    // one with the higher handle wins.
    for (bool deeper = found != kNoWindow; deeper;) {
        deeper = false;
        for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
            if (it->second.parent == found && it->second.visible &&
                holds(it->second.rect, pointer_)) {
                found = it->first;
                deeper = true;
                break;
            }
        }
    }
    return found;
}

WindowHandle SimDesktop::parentOf(WindowHandle w) {
    const SimWindow* win = window(w);
    return win ? win->parent : kNoWindow;
}

std::vector<ChildWindow> SimDesktop::descendants(WindowHandle w) {
    // Depth first, children in the order of their handles (the order they were made).
    std::vector<ChildWindow> out;
    // Top-level windows have kNoWindow as their parent, so starting from it lists every window of
    // the desktop.
    const WindowHandle root = w == kDesktopHandle ? kNoWindow : w;
    if (root != kNoWindow && !windows_.count(root)) return out;
    std::vector<WindowHandle> pending{root};
    while (!pending.empty()) {
        const WindowHandle parent = pending.back();
        pending.pop_back();
        std::vector<WindowHandle> children;
        for (const auto& [h, win] : windows_) {
            if (win.parent == parent) children.push_back(h);
        }
        // Pushed in reverse so that the lowest handle is popped first. If the root has children
        // 0x100 and 0x102, and 0x101 is a child of 0x100, the result is 0x100, 0x101, 0x102.
        for (auto it = children.rbegin(); it != children.rend(); ++it) pending.push_back(*it);
        if (parent != root) out.push_back({parent, windows_.at(parent).title});
    }
    return out;
}

bool SimDesktop::setForegroundWindow(WindowHandle w) {
    // A hidden window is refused, while a minimised one is restored below.
    if (!isTopLevel(w) || !windows_.at(w).visible) return false;
    windows_.at(w).minimised = false;
    placeAtFront(w);
    foreground_ = w;
    return true;
}

Bitmap SimDesktop::captureScreen(const Rect& r) {
    Bitmap out;
    captureScreenInto(r, out);
    return out;
}

void SimDesktop::captureScreenInto(const Rect& r, Bitmap& out) {
    // The rectangle is inclusive, hence the added one. The edges are widened first, as their
    // difference may not fit in 32 bits.
    const std::int64_t width = std::int64_t{r.right} - r.left + 1;
    const std::int64_t height = std::int64_t{r.bottom} - r.top + 1;
    if (width <= 0 || height <= 0 || width * height > Bitmap::kMaxPixels) {
        out = Bitmap{};
        return;
    }
    out.reset(static_cast<std::int32_t>(width), static_cast<std::int32_t>(height));
    Rect shown;
    if (!intersect(r, {0, 0, screen_.width - 1, screen_.height - 1}, shown)) return;
    const auto toOut = [&r](const Rect& s) {
        return Rect{s.left - r.left, s.top - r.top, s.right - r.left, s.bottom - r.top};
    };
    // The on-screen part in the output's own coordinates. Capturing {-10, 0, 89, 49} shows screen
    // columns 0 to 89, which land in output columns 10 to 99.
    const Rect onScreen = toOut(shown);
    out.fillRect(onScreen, background_);
    // Back to front, so nearer windows paint over those behind them.
    for (auto it = stacking_.rbegin(); it != stacking_.rend(); ++it) {
        if (!isShown(*it)) continue;
        const SimWindow& win = windows_.at(*it);
        const Rect frame = inclusiveOf(win.rect);
        Rect part;
        // Windows outside the captured part are skipped before their draw callback is called.
        if (!intersect(frame, shown, part)) continue;
        const auto canvasWidth =
            static_cast<std::int32_t>(std::int64_t{frame.right} - frame.left + 1);
        const auto canvasHeight =
            static_cast<std::int32_t>(std::int64_t{frame.bottom} - frame.top + 1);
        Bitmap& canvas = canvases_[*it];
        canvas.reset(canvasWidth, canvasHeight);
        if (canvas.isNull()) {
            out.fillRect(toOut(part), 0);  // too large to draw
            continue;
        }
        if (win.draw) win.draw(canvas);
        // The whole canvas is placed relative to the capture, so the position is negative for a
        // window that begins left of it or above it.
        out.blit(canvas, frame.left - r.left, frame.top - r.top);
    }
    // Windows may reach past the screen; what lies outside it reads black.
    const std::int32_t lastX = out.width() - 1;
    const std::int32_t lastY = out.height() - 1;
    out.fillRect({0, 0, lastX, onScreen.top - 1}, 0);
    out.fillRect({0, onScreen.bottom + 1, lastX, lastY}, 0);
    // In the example of columns 10 to 99 above, this blackens columns 0 to 9.
    out.fillRect({0, 0, onScreen.left - 1, lastY}, 0);
    out.fillRect({onScreen.right + 1, 0, lastX, lastY}, 0);
}

void SimDesktop::sendMouseInput(std::int32_t dx, std::int32_t dy, std::uint32_t flags) {
    // The move is applied before the buttons, so a record that carries both clicks at the new
    // position.
    if (flags & kMouseMove) {
        if (flags & kMouseAbsolute) {
            pointer_ = {normalisedToPixel(dx, screen_.width),
                        normalisedToPixel(dy, screen_.height)};
        } else {
            const auto clampTo = [](std::int64_t v, std::int32_t extent) {
                return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, 0, extent - 1));
            };
            // Added in 64 bits so that a large step cannot overflow before it is clamped. The
            // extent is at least 1, which keeps the clamp range valid.
            pointer_ = {clampTo(std::int64_t{pointer_.x} + dx, std::max(screen_.width, 1)),
                        clampTo(std::int64_t{pointer_.y} + dy, std::max(screen_.height, 1))};
        }
    }
    // Logged before any callback runs, so input that a handler sends in response comes later in
    // the log.
    log_.emplace_back(SimMouseRecord{dx, dy, flags, pointer_, tickCount()});
    if (flags & kMouseMove) deliverMouse(SimMouseEvent::Kind::Move, 0);
    static constexpr std::pair<std::uint32_t, std::pair<PhysicalButton, bool>> kButtons[] = {
        {kMouseLeftDown, {PhysicalButton::Left, true}},
        {kMouseLeftUp, {PhysicalButton::Left, false}},
        {kMouseRightDown, {PhysicalButton::Right, true}},
        {kMouseRightUp, {PhysicalButton::Right, false}},
        {kMouseMiddleDown, {PhysicalButton::Middle, true}},
        {kMouseMiddleUp, {PhysicalButton::Middle, false}},
    };
    // One record may carry several button flags. They are handled in table order, so a down and an
    // up of the same button make a full click.
    for (const auto& [flag, press] : kButtons) {
        if (flags & flag) pressButton(press.first, press.second);
    }
}

void SimDesktop::sendKey(Key key, bool down) {
    log_.emplace_back(SimKeyRecord{key, down, tickCount()});
    if (key == Key::Control) {
        // Shares the user's path, so a Control press sent by the program also sets the held state
        // and the latch, and reaches the foreground window.
        holdControl(down);
    } else if (SimWindow* fg = window(foreground_)) {
        if (auto onKey = fg->onKey) onKey(key, down);
    }
}

bool SimDesktop::isButtonDown(PhysicalButton button) {
    // Asks for the physical button; swapping does not affect the answer.
    return held_[buttonIndex(button)];
}

bool SimDesktop::controlPressedSinceLastQuery() {
    return std::exchange(controlLatched_, false);
}

bool SimDesktop::isTopLevel(WindowHandle w) const {
    const auto it = windows_.find(w);
    return it != windows_.end() && it->second.parent == kNoWindow;
}

bool SimDesktop::isShown(WindowHandle w) const {
    const auto it = windows_.find(w);
    return it != windows_.end() && it->second.visible && !it->second.minimised;
}

void SimDesktop::placeAtFront(WindowHandle w) {
    // Tolerates a window that is not in the list yet, as when insert has just added it to the map.
    stacking_.erase(std::remove(stacking_.begin(), stacking_.end(), w), stacking_.end());
    auto at = stacking_.begin();
    if (!windows_.at(w).topmost) {
        // An ordinary window goes directly behind the last topmost one: with T topmost in T, A, B,
        // raising B gives T, B, A.
        at = std::find_if(stacking_.begin(), stacking_.end(),
                          [this](WindowHandle h) { return !windows_.at(h).topmost; });
    }
    stacking_.insert(at, w);
}

void SimDesktop::dropForegroundIfHidden() {
    // With no foreground window there is nothing to hand over, so none is chosen here.
    if (foreground_ == kNoWindow || isShown(foreground_)) return;
    foreground_ = kNoWindow;
    for (WindowHandle w : stacking_) {
        if (isShown(w) && !windows_.at(w).shellRole) {
            foreground_ = w;
            return;
        }
    }
}

void SimDesktop::pressButton(PhysicalButton button, bool down) {
    held_[buttonIndex(button)] = down;
    int logical = buttonIndex(button);
    // Swapping exchanges 0 and 1 only: the physical left button is reported as 1, the middle one
    // stays 2. held_ above keeps the physical state.
    if (swapped_ && logical < 2) logical = 1 - logical;
    deliverMouse(down ? SimMouseEvent::Kind::Down : SimMouseEvent::Kind::Up, logical);
}

void SimDesktop::deliverMouse(SimMouseEvent::Kind kind, int button) {
    // The target is looked up afresh for each event, so a release goes to the window now under the
    // pointer, even if another one got the press.
    SimWindow* win = window(windowAt(pointer_));
    if (!win || !win->onMouse) return;
    // A copy: the handler may close its own window.
    const auto onMouse = win->onMouse;
    // Window coordinates: a pointer at (150, 80) over a window at (100, 50) is reported as (50,
    // 30).
    onMouse({kind, button, {pointer_.x - win->rect.left, pointer_.y - win->rect.top}});
}

}  // namespace brisquel::platform
