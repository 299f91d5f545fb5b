/*
 * Binds KWin's screencast and fake-input globals on one Wayland connection and turns their
 * asynchronous protocols into plain calls. `connect` fills the two proxies through the registry
 * callback, and a call whose proxy is null does nothing. `castWindow` sends a request and
 * dispatches events until the stream's listener has filled a CastAnswer, then keeps the stream so
 * that `endCast` can find it by its node. Input requests have no answer to wait for and are
 * flushed at once.
 */
#include "platform/kwin/kwin_client.h"

#include <poll.h>
#include <wayland-client.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "fake-input-client-protocol.h"
#include "platform/wayland/wayland_connection.h"
#include "zkde-screencast-unstable-v1-client-protocol.h"

namespace brisquel::platform {

namespace {

constexpr std::uint32_t kFakeInputVersion = 4;  // absolute motion and keys
constexpr std::uint32_t kScreencastVersion = 1;
constexpr int kCastWaitMs = 5000;

// The answer to one cast request.
struct CastAnswer {
    // Set by each of the three events. Done with node 0 means failure; a close after creation
    // leaves the node as it was.
    bool done = false;
    std::uint32_t node = 0;
};

void onClosed(void* data, zkde_screencast_stream_unstable_v1*) {
    static_cast<CastAnswer*>(data)->done = true;
}
void onCreated(void* data, zkde_screencast_stream_unstable_v1*, std::uint32_t node) {
    auto* answer = static_cast<CastAnswer*>(data);
    answer->node = node;
    answer->done = true;
}
void onFailed(void* data, zkde_screencast_stream_unstable_v1*, const char*) {
    static_cast<CastAnswer*>(data)->done = true;
}
// Positional: the handlers must stand in the order of the protocol's events.
const zkde_screencast_stream_unstable_v1_listener kStreamListener = {&onClosed, &onCreated,
                                                                     &onFailed};

}  // namespace

struct KWinClient::Impl {
    WaylandConnection connection;
    zkde_screencast_unstable_v1* screencast = nullptr;
    org_kde_kwin_fake_input* input = nullptr;
    struct Cast {
        zkde_screencast_stream_unstable_v1* stream = nullptr;
        // On the heap because the listener holds its address: moving the Cast, or growing the
        // vector, leaves the answer where it is.
        std::unique_ptr<CastAnswer> answer;
    };
    std::vector<Cast> casts;

    // The body runs before the members are destroyed, so the proxies go while `connection` still
    // exists.
    ~Impl() {
        for (Cast& c : casts) zkde_screencast_stream_unstable_v1_close(c.stream);
        if (screencast) zkde_screencast_unstable_v1_destroy(screencast);
        if (input) org_kde_kwin_fake_input_destroy(input);
    }

    static void global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                       std::uint32_t version) {
        auto* self = static_cast<Impl*>(data);
        if (std::strcmp(interface, zkde_screencast_unstable_v1_interface.name) == 0) {
            // Binding a higher version than the compositor offers is a protocol error, hence the
            // minimum.
            self->screencast = static_cast<zkde_screencast_unstable_v1*>(
                wl_registry_bind(registry, name, &zkde_screencast_unstable_v1_interface,
                                 std::min(version, kScreencastVersion)));
        } else if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 &&
                   version >= kFakeInputVersion) {
            // An older interface is not bound at all, which leaves `input` null and makes
            // hasInput() false.
            self->input = static_cast<org_kde_kwin_fake_input*>(wl_registry_bind(
                registry, name, &org_kde_kwin_fake_input_interface, kFakeInputVersion));
        }
    }
    static void globalRemove(void*, wl_registry*, std::uint32_t) {}

    // Dispatches events until the answer is done or the time is up; false when it is not done.
    bool waitFor(const CastAnswer& answer) {
        using namespace std::chrono;
        // One deadline for the whole wait, so unrelated events cannot prolong it.
        const auto deadline = steady_clock::now() + milliseconds(kCastWaitMs);
        while (!answer.done) {
            // The answer may already be queued in memory, where poll would not notice it.
            if (wl_display_dispatch_pending(connection.display()) < 0) return false;
            if (answer.done) break;
            const auto left = duration_cast<milliseconds>(deadline - steady_clock::now()).count();
            if (left <= 0) break;
            // Sends the cast request before sleeping; left in the buffer, it could never be
            // answered.
            wl_display_flush(connection.display());
            // Non-zero means that events are queued again, so the loop goes back to dispatch them.
            // After a zero, the prepared read must end in either a read or a cancel, as the two
            // branches below do.
            if (wl_display_prepare_read(connection.display()) != 0) continue;
            pollfd p{wl_display_get_fd(connection.display()), POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left)) > 0) {
                if (wl_display_read_events(connection.display()) < 0) return false;
            } else {
                // Reached on a timeout and also when a signal interrupts poll; the loop then works
                // out the time left afresh.
                wl_display_cancel_read(connection.display());
            }
        }
        return answer.done;
    }
};

std::unique_ptr<KWinClient> KWinClient::connect() {
    auto impl = std::make_unique<Impl>();
    // Static because the registry proxy keeps a pointer to the listener, not a copy.
    static const wl_registry_listener listener = {&Impl::global, &Impl::globalRemove};
    if (!impl->connection.open(listener, impl.get())) return nullptr;
    // One protocol is enough here; callers ask canCast() and hasInput() for the one they need.
    if (!impl->screencast && !impl->input) return nullptr;
    if (impl->input) {
        org_kde_kwin_fake_input_authenticate(impl->input, "Brisquel",
                                             "Plays the card game in the browser for you");
        wl_display_flush(impl->connection.display());
    }
    return std::unique_ptr<KWinClient>(new KWinClient(std::move(impl)));
}

KWinClient::KWinClient(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

KWinClient::~KWinClient() = default;

bool KWinClient::canCast() const {
    return impl_->screencast != nullptr;
}

bool KWinClient::hasInput() const {
    return impl_->input != nullptr;
}

std::uint32_t KWinClient::castWindow(const std::string& id) {
    if (!impl_->screencast) return 0;
    Impl::Cast cast;
    cast.answer = std::make_unique<CastAnswer>();
    cast.stream = zkde_screencast_unstable_v1_stream_window(
        impl_->screencast, id.c_str(), ZKDE_SCREENCAST_UNSTABLE_V1_POINTER_HIDDEN);
    // Attached before any event is dispatched, so the answer cannot arrive unheard.
    zkde_screencast_stream_unstable_v1_add_listener(cast.stream, &kStreamListener,
                                                    cast.answer.get());
    // Covers a lost connection, the timeout, a refusal and an early close. The stream is closed
    // before `cast` frees the answer that its listener points to.
    if (!impl_->waitFor(*cast.answer) || cast.answer->node == 0) {
        zkde_screencast_stream_unstable_v1_close(cast.stream);
        wl_display_flush(impl_->connection.display());
        return 0;
    }
    // Read before the move, which leaves cast.answer null.
    const std::uint32_t node = cast.answer->node;
    impl_->casts.push_back(std::move(cast));
    return node;
}

void KWinClient::endCast(std::uint32_t node) {
    auto& casts = impl_->casts;
    const auto it = std::find_if(casts.begin(), casts.end(),
                                 [node](const Impl::Cast& c) { return c.answer->node == node; });
    // An unknown node, or one already ended, is ignored.
    if (it == casts.end()) return;
    zkde_screencast_stream_unstable_v1_close(it->stream);
    casts.erase(it);
    wl_display_flush(impl_->connection.display());
}

void KWinClient::movePointer(double x, double y) {
    if (!impl_->input) return;
    // Wayland's fixed-point numbers have 8 fraction bits, so a half pixel such as 100.5 arrives
    // exactly.
    org_kde_kwin_fake_input_pointer_motion_absolute(impl_->input, wl_fixed_from_double(x),
                                                    wl_fixed_from_double(y));
    wl_display_flush(impl_->connection.display());
}

void KWinClient::pointerButton(std::uint32_t button, bool down) {
    if (!impl_->input) return;
    org_kde_kwin_fake_input_button(
        impl_->input, button,
        down ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
    wl_display_flush(impl_->connection.display());
}

void KWinClient::key(std::uint32_t code, bool down) {
    if (!impl_->input) return;
    org_kde_kwin_fake_input_keyboard_key(
        impl_->input, code, down ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
    wl_display_flush(impl_->connection.display());
}

}  // namespace brisquel::platform
