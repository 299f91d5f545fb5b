/*
 * Answers window queries from a briefly cached sway tree, captures outputs into one bitmap and
 * turns mouse and key requests into virtual device events. create() connects to sway first and to
 * the compositor second, and the first tree() call in the constructor decides whether the object
 * is handed out. Window and output queries go through tree(), from which outputs() builds the map
 * between sway's logical rectangles and device pixels. sendMouseInput() keeps pointer_, which
 * cursorPos() and windowUnderPointer() read back, so a pointer moved by other means goes unnoticed
 * here.
 */
#include "platform/wayland/wlroots_desktop.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/linux_input.h"
#include "platform/wayland/sway_ipc.h"
#include "platform/wayland/wlr_client.h"

namespace brisquel::platform {

namespace {

// A tree stays in use while it is younger than this: one asked for at 0 ms still answers at 49 ms,
// and a call at 50 ms asks sway again.
constexpr auto kTreeMaxAge = std::chrono::milliseconds(50);

// Right and bottom are exclusive, so neighbours that share an edge do not both claim it: with left
// 0 and right 100, x = 99 is inside and x = 100 is not.
bool holds(const Rect& r, Point p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// Keeps the order of the outputs: captureScreen() uses one index for both the list and the map.
ScaledOutputs mapOf(const std::vector<SwayOutput>& outputs) {
    std::vector<ScaledOutput> list;
    for (const SwayOutput& o : outputs) list.push_back({o.rect, o.scale});
    return ScaledOutputs(std::move(list));
}

}  // namespace

std::unique_ptr<WlrootsDesktop> WlrootsDesktop::create() {
    const char* socket = std::getenv("SWAYSOCK");
    if (!socket || !*socket) return nullptr;
    auto ipc = SwayIpc::connect(socket);
    if (!ipc) return nullptr;
    auto client = WlrClient::connect();
    if (!client) return nullptr;
    auto desktop =
        std::unique_ptr<WlrootsDesktop>(new WlrootsDesktop(std::move(ipc), std::move(client)));
    // A constructor cannot return failure, so an empty treeTime_ tells that its request or the
    // parsing of the reply failed.
    if (!desktop->treeTime_) return nullptr;
    return desktop;
}

WlrootsDesktop::WlrootsDesktop(std::unique_ptr<SwayIpc> ipc, std::unique_ptr<WlrClient> client)
    : ipc_(std::move(ipc)), client_(std::move(client)) {
    tree();
}

WlrootsDesktop::~WlrootsDesktop() = default;

// When the request or the parsing fails, the old tree and its time both stay, so callers get the
// last known state and the next call asks again.
const SwayTree& WlrootsDesktop::tree() {
    // Taken before the request, so the wait for sway's reply counts towards the tree's age.
    const auto now = std::chrono::steady_clock::now();
    if (treeTime_ && now - *treeTime_ < kTreeMaxAge) return tree_;
    if (const auto reply = ipc_->request(SwayIpc::kGetTree)) {
        if (auto parsed = parseSwayTree(*reply)) {
            tree_ = std::move(*parsed);
            treeTime_ = now;
        }
    }
    return tree_;
}

const SwayWindow* WlrootsDesktop::find(WindowHandle w) {
    if (w == kNoWindow) return nullptr;
    const auto& windows = tree().windows;
    const auto it = std::find_if(windows.begin(), windows.end(), [w](const SwayWindow& s) {
        return static_cast<WindowHandle>(s.id) == w;
    });
    return it == windows.end() ? nullptr : &*it;
}

WindowHandle WlrootsDesktop::desktopWindow() {
    return static_cast<WindowHandle>(tree().rootId);
}

std::vector<WindowHandle> WlrootsDesktop::topLevelWindows() {
    std::vector<WindowHandle> list;
    for (const SwayWindow& w : tree().windows) list.push_back(static_cast<WindowHandle>(w.id));
    return list;
}

std::optional<WindowInfo> WlrootsDesktop::windowInfo(WindowHandle w) {
    const SwayWindow* s = find(w);
    if (!s) return std::nullopt;
    WindowInfo info;
    info.title = s->title;
    info.className = s->appId;
    info.rect = outputs().toDevice(s->rect);
    info.visible = s->visible;
    info.minimised = s->minimised;
    info.ownProcess = s->pid == ::getpid();
    return info;
}

bool WlrootsDesktop::isWindow(WindowHandle w) {
    return find(w) != nullptr;
}

// The first visible match in the tree's list wins, so where windows overlap the answer rests on
// the order parseSwayTree() gave them.
WindowHandle WlrootsDesktop::windowAt(Point screen) {
    const ScaledOutputs map = outputs();
    for (const SwayWindow& w : tree().windows)
        if (w.visible && holds(map.toDevice(w.rect), screen))
            return static_cast<WindowHandle>(w.id);
    return kNoWindow;
}

WindowHandle WlrootsDesktop::windowUnderPointer() {
    return windowAt(pointer_);
}

WindowHandle WlrootsDesktop::parentOf(WindowHandle) {
    return kNoWindow;
}

std::vector<ChildWindow> WlrootsDesktop::descendants(WindowHandle) {
    return {};
}

WindowHandle WlrootsDesktop::foregroundWindow() {
    for (const SwayWindow& w : tree().windows)
        if (w.focused) return static_cast<WindowHandle>(w.id);
    return kNoWindow;
}

bool WlrootsDesktop::setForegroundWindow(WindowHandle w) {
    if (!find(w)) return false;
    // The handle is sway's container id and goes into the criteria as it is: handle 12 sends
    // "[con_id=12] focus".
    const auto reply =
        ipc_->request(SwayIpc::kRunCommand, "[con_id=" + std::to_string(w) + "] focus");
    // The focus may have changed, so the next query must not be answered from a tree up to 50 ms
    // old.
    treeTime_.reset();
    return reply && reply->find("\"success\": true") != std::string::npos;
}

Bitmap WlrootsDesktop::captureScreen(const Rect& inclusive) {
    // Both edges belong to the picture, hence the + 1: left 10 and right 19 give 10 columns.
    const std::int64_t width = std::int64_t{inclusive.right} - inclusive.left + 1;
    const std::int64_t height = std::int64_t{inclusive.bottom} - inclusive.top + 1;
    if (width <= 0 || height <= 0 || width * height > Bitmap::kMaxPixels) return {};
    Bitmap picture(static_cast<std::int32_t>(width), static_cast<std::int32_t>(height));
    // Each output the rectangle touches gives its part, copied by its own scale; the gaps
    // between outputs stay black. A copy covers whole logical pixels: on a scaled output it may
    // start before the rectangle, and the picture takes only its part.
    const std::vector<SwayOutput> list = tree().outputs;
    const ScaledOutputs map = mapOf(list);
    // From inclusive to exclusive right and bottom edges, the form holds() and the output
    // rectangles use.
    const Rect device{inclusive.left, inclusive.top, inclusive.right + 1, inclusive.bottom + 1};
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto cover = map.cover(i, device);
        if (!cover) continue;
        // The target corner is relative to the picture and may be negative: a cover that starts at
        // 98 for a rectangle that starts at 100 goes to x = -2, and copyRegion() drops those two
        // columns.
        if (!client_->copyRegion(list[i].name, cover->logical, picture,
                                 cover->device.left - inclusive.left,
                                 cover->device.top - inclusive.top)) {
            // One failed output blanks the parts already copied too, so the caller gets a black
            // picture of the full size, not a partial one.
            picture.fill(0);
            break;
        }
    }
    return picture;
}

void WlrootsDesktop::sendMouseInput(std::int32_t dx, std::int32_t dy, std::uint32_t flags) {
    const Size screen = screenSize();
    if ((flags & kMouseMove) != 0) {
        if ((flags & kMouseAbsolute) != 0)
            pointer_ = {normalisedToPixel(dx, screen.width), normalisedToPixel(dy, screen.height)};
        else
            pointer_ = {pointer_.x + dx, pointer_.y + dy};
        // Keeps x within 0..1919 on a screen 1920 wide. The inner max holds the upper bound at 0
        // for an empty screen, as std::clamp needs a lower bound no greater than the upper one.
        pointer_.x = std::clamp(pointer_.x, 0, std::max(screen.width - 1, 0));
        pointer_.y = std::clamp(pointer_.y, 0, std::max(screen.height - 1, 0));
        if (const auto logical = outputs().toLogical(pointer_))
            client_->movePointer(logical->x, logical->y, logicalSize());
    }
    // Runs after the motion, so a call that carries both presses at the new position. Several
    // button flags in one call send several events, in the table's order.
    for (const LinuxButtonEvent& b : kLinuxButtonEvents)
        if ((flags & b.flag) != 0) client_->pointerButton(b.button, b.press);
}

void WlrootsDesktop::sendKey(Key key, bool down) {
    client_->key(linuxKeyCode(key), down);
}

Point WlrootsDesktop::cursorPos() {
    return pointer_;
}

bool WlrootsDesktop::isButtonDown(PhysicalButton) {
    return false;
}

bool WlrootsDesktop::buttonsSwapped() {
    return false;
}

bool WlrootsDesktop::isControlDown() {
    return false;
}

bool WlrootsDesktop::controlPressedSinceLastQuery() {
    return false;
}

Size WlrootsDesktop::screenSize() {
    return outputs().deviceSize();
}

double WlrootsDesktop::displayScale(WindowHandle w) {
    const SwayWindow* s = find(w);
    return s ? outputs().scaleOf(s->rect) : 1.0;
}

ScaledOutputs WlrootsDesktop::outputs() {
    return mapOf(tree().outputs);
}

// Takes the furthest right and bottom edges, not the sum of the sizes, so gaps count: outputs
// spanning 0..1920 and 2000..3280 give a width of 3280.
Size WlrootsDesktop::logicalSize() {
    Size size;
    for (const SwayOutput& o : tree().outputs) {
        size.width = std::max(size.width, o.rect.right);
        size.height = std::max(size.height, o.rect.bottom);
    }
    return size;
}

}  // namespace brisquel::platform
