#include "platform/wayland/wlr_client.h"

#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/frame_pixels.h"
#include "platform/wayland/screencopy_shape.h"
#include "platform/wayland/wayland_connection.h"
#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "wlr-screencopy-unstable-v1-client-protocol.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"
#include "xdg-output-unstable-v1-client-protocol.h"

namespace brisquel::platform {

namespace {

// A keymap of a standard US keyboard; the compositor compiles it with its own XKB data.
constexpr std::string_view kKeymap =
    "xkb_keymap {\n"
    "  xkb_keycodes { include \"evdev+aliases(qwerty)\" };\n"
    "  xkb_types { include \"complete\" };\n"
    "  xkb_compatibility { include \"complete\" };\n"
    "  xkb_symbols { include \"pc+us+inet(evdev)\" };\n"
    "};\n";
constexpr std::uint32_t kControlMask = 1u << 2;  // the third modifier of the keymap above
// The xdg-output version that tells an output's name.
constexpr std::uint32_t kXdgOutputNameVersion = 2;

// Time stamps for input events. The cast keeps the low 32 bits, so the value wraps after about
// 49.7 days; the protocol needs milliseconds but no particular starting point.
std::uint32_t nowMs() {
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

// An anonymous shared-memory file of the given size, or -1.
int sharedMemoryFile(std::size_t size) {
    const int fd = memfd_create("brisquel-shm", MFD_CLOEXEC);
    if (fd < 0) return -1;
    // A new memfd has length 0, and touching a mapping beyond the end of its file raises SIGBUS,
    // so the size is set before anyone maps it. The caller owns the returned descriptor.
    if (ftruncate(fd, static_cast<off_t>(size)) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

struct WlrClient::Impl {
    // One output of the compositor, with the name its xdg-output gives it (the name sway's tree
    // uses); outputs come and go while the connection lives.
    struct Output {
        // The registry's number for this global, the only thing a removal event tells.
        std::uint32_t global = 0;
        wl_output* output = nullptr;
        zxdg_output_v1* xdg = nullptr;
        std::string name;

        // The xdg-output was made from the wl_output, so it goes first.
        ~Output() {
            if (xdg) zxdg_output_v1_destroy(xdg);
            if (output) wl_output_destroy(output);
        }
    };

    WaylandConnection connection;
    // Held by pointer because each Output's address is its xdg-output's listener data; growing the
    // vector must not move the objects.
    std::vector<std::unique_ptr<Output>> outputs;
    zxdg_output_manager_v1* xdgOutputs = nullptr;
    wl_shm* shm = nullptr;
    wl_seat* seat = nullptr;
    zwlr_screencopy_manager_v1* screencopy = nullptr;
    zwlr_virtual_pointer_manager_v1* pointerManager = nullptr;
    zwp_virtual_keyboard_manager_v1* keyboardManager = nullptr;
    zwlr_virtual_pointer_v1* pointer = nullptr;
    zwp_virtual_keyboard_v1* keyboard = nullptr;

    // The reused capture buffer: remade only when the compositor asks for another shape.
    struct Buffer {
        // The mapping and the wl_buffer share the same memory: the compositor writes through one,
        // copyRegion reads through the other. The four shape fields are the key for reuse.
        wl_buffer* buffer = nullptr;
        void* pixels = nullptr;
        std::size_t size = 0;
        std::uint32_t format = 0, width = 0, height = 0, stride = 0;
    } buffer;

    // The frame being copied.
    struct Frame {
        bool done = false;
        bool ok = false;
        bool yInvert = false;
    } frame;

    ~Impl() {
        releaseBuffer();
        if (keyboard) zwp_virtual_keyboard_v1_destroy(keyboard);
        if (pointer) zwlr_virtual_pointer_v1_destroy(pointer);
        if (keyboardManager) zwp_virtual_keyboard_manager_v1_destroy(keyboardManager);
        if (pointerManager) zwlr_virtual_pointer_manager_v1_destroy(pointerManager);
        if (screencopy) zwlr_screencopy_manager_v1_destroy(screencopy);
        if (seat) wl_seat_destroy(seat);
        if (shm) wl_shm_destroy(shm);
        outputs.clear();
        if (xdgOutputs) zxdg_output_manager_v1_destroy(xdgOutputs);
    }

    void releaseBuffer() {
        if (buffer.buffer) wl_buffer_destroy(buffer.buffer);
        if (buffer.pixels) munmap(buffer.pixels, buffer.size);
        buffer = {};
    }

    // Makes `buffer` match the announced shape and returns whether it does. A matching buffer is
    // kept, and its old pixels are overwritten by the next copy. On failure the old buffer is
    // already gone and the fields are zero, so no stale picture remains.
    bool prepareBuffer(std::uint32_t format, std::uint32_t width, std::uint32_t height,
                       std::uint32_t stride) {
        if (buffer.buffer && buffer.format == format && buffer.width == width &&
            buffer.height == height && buffer.stride == stride)
            return true;
        releaseBuffer();
        if (!screencopyShapeFits(width, height, stride)) return false;
        const std::size_t size = std::size_t{stride} * height;
        // The limit of 1 GiB also keeps the size within the signed 32-bit number that the pool
        // request takes. A 1920 x 1080 picture with stride 7680 needs 8,294,400 bytes.
        if (size == 0 || size > (std::size_t{1} << 30)) return false;
        const int fd = sharedMemoryFile(size);
        if (fd < 0) return false;
        void* pixels = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (pixels == MAP_FAILED) {
            close(fd);
            return false;
        }
        wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<std::int32_t>(size));
        wl_buffer* made = wl_shm_pool_create_buffer(pool, 0, static_cast<std::int32_t>(width),
                                                    static_cast<std::int32_t>(height),
                                                    static_cast<std::int32_t>(stride), format);
        // The buffer keeps the pool's memory alive on the compositor's side. The descriptor can go
        // as well: libwayland duplicates it when queuing the request, and the local mapping does
        // not depend on it.
        wl_shm_pool_destroy(pool);
        close(fd);
        buffer = {made, pixels, size, format, width, height, stride};
        return true;
    }

    // Hands the keymap over as a shared file whose stated size includes the terminating zero. The
    // protocol refuses key events from a keyboard without a keymap, so this precedes the first
    // key.
    bool sendKeymap() {
        const int fd = sharedMemoryFile(kKeymap.size() + 1);
        if (fd < 0) return false;
        void* map = mmap(nullptr, kKeymap.size() + 1, PROT_WRITE, MAP_SHARED, fd, 0);
        if (map == MAP_FAILED) {
            close(fd);
            return false;
        }
        std::memcpy(map, kKeymap.data(), kKeymap.size());
        static_cast<char*>(map)[kKeymap.size()] = '\0';
        munmap(map, kKeymap.size() + 1);
        zwp_virtual_keyboard_v1_keymap(keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd,
                                       static_cast<std::uint32_t>(kKeymap.size() + 1));
        close(fd);
        return true;
    }

    // Sends what is queued and waits until the compositor has handled it.
    void sync() { wl_display_roundtrip(connection.display()); }

    // Asks each output without an xdg-output for one, whose name event names the output.
    void nameOutputs() {
        // Globals are announced in no fixed order, so outputs can be bound before the manager is.
        // Both branches of `global` call this, and whichever comes second does the work.
        if (!xdgOutputs) return;
        static const zxdg_output_v1_listener listener = {&Impl::outputPosition, &Impl::outputSize,
                                                         &Impl::outputDone, &Impl::outputName,
                                                         &Impl::outputDescription};
        for (auto& o : outputs) {
            if (o->xdg) continue;
            o->xdg = zxdg_output_manager_v1_get_xdg_output(xdgOutputs, o->output);
            zxdg_output_v1_add_listener(o->xdg, &listener, o.get());
        }
    }

    // The output of that name; the only one when the compositor names none.
    wl_output* outputNamed(std::string_view name) const {
        for (const auto& o : outputs)
            if (o->name == name) return o->output;
        // Without a manager the names stay empty and cannot match a real one; a single output
        // leaves no doubt which is meant, while several would.
        return !xdgOutputs && outputs.size() == 1 ? outputs.front()->output : nullptr;
    }

    // Runs for each global, at connection and whenever one is added later. Singletons keep the
    // first one announced; outputs are collected. Binding at version 1 keeps out events that newer
    // versions of an interface add.
    static void global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                       std::uint32_t version) {
        auto* self = static_cast<Impl*>(data);
        const std::string_view iface(interface);
        if (iface == wl_output_interface.name) {
            auto output = std::make_unique<Output>();
            output->global = name;
            output->output =
                static_cast<wl_output*>(wl_registry_bind(registry, name, &wl_output_interface, 1));
            self->outputs.push_back(std::move(output));
            self->nameOutputs();
        } else if (iface == zxdg_output_manager_v1_interface.name && !self->xdgOutputs &&
                   version >= kXdgOutputNameVersion) {
            self->xdgOutputs = static_cast<zxdg_output_manager_v1*>(wl_registry_bind(
                registry, name, &zxdg_output_manager_v1_interface, kXdgOutputNameVersion));
            self->nameOutputs();
        } else if (iface == wl_shm_interface.name && !self->shm)
            self->shm =
                static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
        else if (iface == wl_seat_interface.name && !self->seat)
            self->seat =
                static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
        else if (iface == zwlr_screencopy_manager_v1_interface.name && !self->screencopy)
            self->screencopy = static_cast<zwlr_screencopy_manager_v1*>(
                wl_registry_bind(registry, name, &zwlr_screencopy_manager_v1_interface, 1));
        else if (iface == zwlr_virtual_pointer_manager_v1_interface.name && !self->pointerManager)
            self->pointerManager = static_cast<zwlr_virtual_pointer_manager_v1*>(
                wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
        else if (iface == zwp_virtual_keyboard_manager_v1_interface.name && !self->keyboardManager)
            self->keyboardManager = static_cast<zwp_virtual_keyboard_manager_v1*>(
                wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
    }
    static void globalRemove(void* data, wl_registry*, std::uint32_t name) {
        auto& outputs = static_cast<Impl*>(data)->outputs;
        // Erasing the entry destroys its proxies, so a wl_output taken from outputNamed must not
        // be kept across a call that reads events.
        std::erase_if(outputs, [name](const auto& o) { return o->global == name; });
    }

    // Events without use here still need a function, because libwayland aborts when an event
    // arrives for a null listener entry.
    static void outputPosition(void*, zxdg_output_v1*, std::int32_t, std::int32_t) {}
    static void outputSize(void*, zxdg_output_v1*, std::int32_t, std::int32_t) {}
    static void outputDone(void*, zxdg_output_v1*) {}
    static void outputName(void* data, zxdg_output_v1*, const char* name) {
        static_cast<Output*>(data)->name = name;
    }
    static void outputDescription(void*, zxdg_output_v1*, const char*) {}

    static void frameBuffer(void* data, zwlr_screencopy_frame_v1* frame, std::uint32_t format,
                            std::uint32_t width, std::uint32_t height, std::uint32_t stride) {
        auto* self = static_cast<Impl*>(data);
        // If no buffer can be made, no copy is requested and no ready or failed event would
        // follow; marking the frame done here is what ends the wait in copyRegion.
        if (!self->prepareBuffer(format, width, height, stride)) {
            self->frame = {true, false, false};
            return;
        }
        // In version 1 of the protocol this event is the only buffer offer, so the copy can be
        // requested at once.
        zwlr_screencopy_frame_v1_copy(frame, self->buffer.buffer);
    }
    static void frameFlags(void* data, zwlr_screencopy_frame_v1*, std::uint32_t flags) {
        static_cast<Impl*>(data)->frame.yInvert =
            (flags & ZWLR_SCREENCOPY_FRAME_V1_FLAGS_Y_INVERT) != 0;
    }
    // The pixels are complete from here on. The arguments are the presentation time, which is not
    // needed.
    static void frameReady(void* data, zwlr_screencopy_frame_v1*, std::uint32_t, std::uint32_t,
                           std::uint32_t) {
        auto& f = static_cast<Impl*>(data)->frame;
        f.done = true;
        f.ok = true;
    }
    static void frameFailed(void* data, zwlr_screencopy_frame_v1*) {
        auto& f = static_cast<Impl*>(data)->frame;
        f.done = true;
        f.ok = false;
    }
    static void frameDamage(void*, zwlr_screencopy_frame_v1*, std::uint32_t, std::uint32_t,
                            std::uint32_t, std::uint32_t) {}
    static void frameDmabuf(void*, zwlr_screencopy_frame_v1*, std::uint32_t, std::uint32_t,
                            std::uint32_t) {}
    static void frameBufferDone(void*, zwlr_screencopy_frame_v1*) {}
};

namespace {

// The pixel formats the copy can come in, as 0x00RRGGBB words or with red and blue swapped.
bool redInLowByte(std::uint32_t format) {
    // The format names describe a 32-bit word from its high byte down, so XBGR has red in the
    // lowest byte.
    return format == WL_SHM_FORMAT_XBGR8888 || format == WL_SHM_FORMAT_ABGR8888;
}
bool knownFormat(std::uint32_t format) {
    return format == WL_SHM_FORMAT_XRGB8888 || format == WL_SHM_FORMAT_ARGB8888 ||
           redInLowByte(format);
}
}  // namespace

WlrClient::WlrClient(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defaulted here, where Impl is complete, as the unique_ptr needs to delete it.
WlrClient::~WlrClient() = default;

std::unique_ptr<WlrClient> WlrClient::connect() {
    auto impl = std::make_unique<Impl>();
    static const wl_registry_listener listener = {&Impl::global, &Impl::globalRemove};
    if (!impl->connection.open(listener, impl.get())) return nullptr;
    // A second round trip brings the outputs' names.
    impl->sync();
    if (impl->outputs.empty() || !impl->shm || !impl->seat || !impl->screencopy ||
        !impl->pointerManager || !impl->keyboardManager)
        return nullptr;
    impl->pointer =
        zwlr_virtual_pointer_manager_v1_create_virtual_pointer(impl->pointerManager, impl->seat);
    impl->keyboard =
        zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(impl->keyboardManager, impl->seat);
    if (!impl->sendKeymap()) return nullptr;
    impl->sync();
    if (wl_display_get_error(impl->connection.display()) != 0) return nullptr;
    return std::unique_ptr<WlrClient>(new WlrClient(std::move(impl)));
}

bool WlrClient::copyRegion(std::string_view output, const Rect& region, Bitmap& into,
                           std::int32_t x, std::int32_t y) {
    Impl& d = *impl_;
    const std::int32_t width = region.right - region.left;
    const std::int32_t height = region.bottom - region.top;
    if (width <= 0 || height <= 0) return true;
    // An output added since the last events were read is bound by the first round trip; its
    // name comes with the second.
    wl_output* source = d.outputNamed(output);
    for (int trip = 0; trip < 2 && !source; ++trip) {
        d.sync();
        source = d.outputNamed(output);
    }
    if (!source) return false;
    zwlr_screencopy_frame_v1* frame = zwlr_screencopy_manager_v1_capture_output_region(
        d.screencopy, 0, source, region.left, region.top, width, height);
    static const zwlr_screencopy_frame_v1_listener listener = {
        &Impl::frameBuffer, &Impl::frameFlags,  &Impl::frameReady,     &Impl::frameFailed,
        &Impl::frameDamage, &Impl::frameDmabuf, &Impl::frameBufferDone};
    d.frame = {};
    zwlr_screencopy_frame_v1_add_listener(frame, &listener, &d);
    while (!d.frame.done) {
        if (wl_display_dispatch(d.connection.display()) < 0) break;
    }
    zwlr_screencopy_frame_v1_destroy(frame);
    wl_display_flush(d.connection.display());
    if (!d.frame.ok || !knownFormat(d.buffer.format)) return false;

    const auto rows = static_cast<std::int32_t>(d.buffer.height);
    const auto stride = static_cast<std::ptrdiff_t>(d.buffer.stride);
    const auto* pixels = static_cast<const char*>(d.buffer.pixels);
    // A picture stored bottom row first is read from its last row up.
    const FramePixels picture{d.frame.yInvert ? pixels + stride * (rows - 1) : pixels,
                              {static_cast<std::int32_t>(d.buffer.width), rows},
                              d.frame.yInvert ? -stride : stride,
                              redInLowByte(d.buffer.format)};
    copyFramePixels(picture, {0, 0, picture.size.width, rows}, into, x, y);
    return true;
}

// Places the pointer at a fractional position within `extent`. The extent check also keeps the
// upper bound of the clamp below from falling under its lower one.
void WlrClient::movePointer(double x, double y, Size extent) {
    if (extent.width <= 0 || extent.height <= 0) return;
    // The protocol takes whole units of an extent of its own: the logical extent in steps of
    // 1/kSteps of a pixel.
    constexpr double kSteps = 256;
    const auto units = [](double v, std::int32_t limit) {
        // Keeps the result below the extent. For a width of 1920 the extent is 491520 units: 100.5
        // becomes 25728, and 1920 or more is held at 491519, the last step inside.
        const double steps = std::clamp(v, 0.0, limit - 1.0 / kSteps) * kSteps;
        return static_cast<std::uint32_t>(std::lround(steps));
    };
    const auto extentUnits = [](std::int32_t limit) {
        return static_cast<std::uint32_t>(limit * kSteps);
    };
    zwlr_virtual_pointer_v1_motion_absolute(impl_->pointer, nowMs(), units(x, extent.width),
                                            units(y, extent.height), extentUnits(extent.width),
                                            extentUnits(extent.height));
    // Ends the group of pointer events, which clients treat as one change.
    zwlr_virtual_pointer_v1_frame(impl_->pointer);
    impl_->sync();
}

// `button` is a Linux input event code such as BTN_LEFT, passed on unchanged.
void WlrClient::pointerButton(std::uint32_t button, bool down) {
    zwlr_virtual_pointer_v1_button(
        impl_->pointer, nowMs(), button,
        down ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
    zwlr_virtual_pointer_v1_frame(impl_->pointer);
    impl_->sync();
}

void WlrClient::key(std::uint32_t code, bool down) {
    zwp_virtual_keyboard_v1_key(
        impl_->keyboard, nowMs(), code,
        down ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
    // A key event carries no modifier state, so Control is also announced as held or released;
    // without this, applications would see a click or key without Control. The other modifier
    // groups and the layout are set to 0.
    if (code == KEY_LEFTCTRL)
        zwp_virtual_keyboard_v1_modifiers(impl_->keyboard, down ? kControlMask : 0, 0, 0, 0);
    impl_->sync();
}

}  // namespace brisquel::platform
