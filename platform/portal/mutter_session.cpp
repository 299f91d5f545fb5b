/*
 * Opens a screen-cast and input session on GNOME's compositor over the session bus. A start makes
 * the remote-desktop session, ties a screen-cast session to it by id, records one monitor, and
 * only then starts both and waits for the signal that carries the PipeWire node. After that, input
 * events go to the session's object path, and pointer motion also names the stream's path. An
 * empty path marks a step that did not succeed: the start gives up on it, and the destructor uses
 * it to tell whether there is anything to stop.
 */
#include "platform/portal/mutter_session.h"

#include <optional>

namespace brisquel::platform {

namespace {

constexpr const char* kRemoteService = "org.gnome.Mutter.RemoteDesktop";
constexpr const char* kRemotePath = "/org/gnome/Mutter/RemoteDesktop";
constexpr const char* kRemoteSession = "org.gnome.Mutter.RemoteDesktop.Session";
constexpr const char* kCastService = "org.gnome.Mutter.ScreenCast";
constexpr const char* kCastPath = "/org/gnome/Mutter/ScreenCast";
constexpr auto kTimeout = std::chrono::seconds(10);
// Goes through a variadic append as "u", so its type must stay 32-bit unsigned.
constexpr std::uint32_t kMutterCursorHidden = 0;

// The path that sd-bus hands out points into the reply, and the callers drop the reply at the end
// of the same statement, so it is copied into a string here. A null reply or one of another type
// gives an empty string, which callers take as failure.
std::string readPath(sd_bus_message* reply) {
    const char* path = nullptr;
    if (!reply || sd_bus_message_read(reply, "o", &path) < 0) return {};
    return path;
}

// Optional, so that any node number can be told from "no signal yet".
struct Added {
    std::optional<std::uint32_t> node;
};

// An unreadable signal leaves the node unset, so the wait in start() goes on until its deadline.
// Returning 0 lets sd-bus carry on with the message as usual.
int onStreamAdded(sd_bus_message* m, void* data, sd_bus_error*) {
    std::uint32_t node = 0;
    if (sd_bus_message_read(m, "u", &node) >= 0) static_cast<Added*>(data)->node = node;
    return 0;
}

}  // namespace

std::unique_ptr<MutterSession> MutterSession::start(const std::string& connector) {
    bus::Bus connection = bus::openSession();
    if (!connection) return nullptr;
    sd_bus* b = connection.get();
    // The session owns the connection from here, and `b` still points to it. Any early return
    // below destroys the session, whose destructor stops the remote session if its path was
    // already known.
    auto session = std::unique_ptr<MutterSession>(new MutterSession(std::move(connection)));

    bus::Message m = bus::newCall(b, kRemoteService, kRemotePath, "org.gnome.Mutter.RemoteDesktop",
                                  "CreateSession");
    session->session_ = readPath(bus::call(b, m.get(), kTimeout).get());
    if (session->session_.empty()) return nullptr;
    char* id = nullptr;
    sd_bus_error error = SD_BUS_ERROR_NULL;
    // sd-bus allocates the string and the caller must free it, so it is copied and released before
    // anything else can return.
    const int r = sd_bus_get_property_string(b, kRemoteService, session->session_.c_str(),
                                             kRemoteSession, "SessionId", &error, &id);
    sd_bus_error_free(&error);
    if (r < 0) return nullptr;
    const std::string sessionId = id;
    std::free(id);

    // The screen-cast session must name the remote-desktop session's id: that is what lets pointer
    // positions be given relative to the recorded stream.
    m = bus::newCall(b, kCastService, kCastPath, "org.gnome.Mutter.ScreenCast", "CreateSession");
    if (!m || sd_bus_message_append(m.get(), "a{sv}", 1, "remote-desktop-session-id", "s",
                                    sessionId.c_str()) < 0)
        return nullptr;
    const std::string cast = readPath(bus::call(b, m.get(), kTimeout).get());
    if (cast.empty()) return nullptr;
    m = bus::newCall(b, kCastService, cast.c_str(), "org.gnome.Mutter.ScreenCast.Session",
                     "RecordMonitor");
    // The 1 is the number of dictionary entries that follow; it must change with them.
    if (!m || sd_bus_message_append(m.get(), "sa{sv}", connector.c_str(), 1, "cursor-mode", "u",
                                    kMutterCursorHidden) < 0)
        return nullptr;
    session->stream_ = readPath(bus::call(b, m.get(), kTimeout).get());
    if (session->stream_.empty()) return nullptr;

    Added added;
    sd_bus_slot* raw = nullptr;
    // Matched before Start is called, because the signal may arrive while Start is still being
    // answered. The slot is declared after `added`, so it goes first and the handler is not left
    // with a dangling pointer.
    if (sd_bus_match_signal(b, &raw, kCastService, session->stream_.c_str(),
                            "org.gnome.Mutter.ScreenCast.Stream", "PipeWireStreamAdded",
                            &onStreamAdded, &added) < 0)
        return nullptr;
    const bus::Slot slot(raw);
    m = bus::newCall(b, kRemoteService, session->session_.c_str(), kRemoteSession, "Start");
    if (!bus::call(b, m.get(), kTimeout)) return nullptr;
    // The last argument never asks to stop, so a missing signal holds the caller for the full ten
    // seconds.
    if (!bus::processUntil(
            b, [&added] { return added.node.has_value(); },
            std::chrono::steady_clock::now() + kTimeout, [] { return false; }))
        return nullptr;
    session->node_ = *added.node;

    std::int32_t x = 0, y = 0, w = 0, h = 0;
    error = SD_BUS_ERROR_NULL;
    sd_bus_message* parameters = nullptr;
    // The geometry is optional: if the property cannot be read, the zeros stay and the monitor is
    // an empty rectangle, which PortalDesktop::adopt replaces with the frame's size.
    if (sd_bus_get_property(b, kCastService, session->stream_.c_str(),
                            "org.gnome.Mutter.ScreenCast.Stream", "Parameters", &error, &parameters,
                            "a{sv}") >= 0) {
        const bus::Message owned(parameters);
        int rr = sd_bus_message_enter_container(parameters, SD_BUS_TYPE_VARIANT, "a{sv}");
        if (rr >= 0) rr = sd_bus_message_enter_container(parameters, SD_BUS_TYPE_ARRAY, "{sv}");
        // Entering gives 1 for an entry, 0 at the end of the array and a negative number on error;
        // the last two both end the loop. Each value must be read or skipped in full before its
        // entry can be left.
        while (rr >= 0 && (rr = sd_bus_message_enter_container(parameters, SD_BUS_TYPE_DICT_ENTRY,
                                                               "sv")) > 0) {
            const char* key = nullptr;
            rr = sd_bus_message_read(parameters, "s", &key);
            if (rr < 0) break;
            const std::string k = key;
            if (k == "position")
                rr = sd_bus_message_read(parameters, "v", "(ii)", &x, &y);
            else if (k == "size")
                rr = sd_bus_message_read(parameters, "v", "(ii)", &w, &h);
            else
                rr = sd_bus_message_skip(parameters, "v");
            if (rr >= 0) rr = sd_bus_message_exit_container(parameters);
        }
    }
    sd_bus_error_free(&error);
    // Right and bottom are exclusive: position (1920, 0) with size (1280, 1024) gives {1920, 0,
    // 3200, 1024}.
    session->monitor_ = {x, y, x + w, y + h};
    return session;
}

MutterSession::MutterSession(bus::Bus bus) : bus_(std::move(bus)) {}

MutterSession::~MutterSession() {
    if (session_.empty()) return;
    // Called and answered, so that the events sent before are handled first.
    bus::Message m =
        bus::newCall(bus_.get(), kRemoteService, session_.c_str(), kRemoteSession, "Stop");
    bus::call(bus_.get(), m.get(), kTimeout);
}

std::uint32_t MutterSession::node() const {
    return node_;
}

Rect MutterSession::monitor() const {
    return monitor_;
}

// A negative descriptor makes FrameStream::connect use the user's own PipeWire daemon, where
// mutter publishes the node.
int MutterSession::openPipeWire() {
    return -1;
}

bus::Message MutterSession::newCall(const char* method) {
    return bus::newCall(bus_.get(), kRemoteService, session_.c_str(), kRemoteSession, method);
}

// The position counts from the stream's top left corner, not the desktop's; PortalDesktop
// subtracts the monitor's origin first.
void MutterSession::movePointer(double x, double y) {
    bus::Message m = newCall("NotifyPointerMotionAbsolute");
    if (m && sd_bus_message_append(m.get(), "sdd", stream_.c_str(), x, y) >= 0)
        bus::send(bus_.get(), m.get());
}

// sd-bus reads a "b" argument as an int, hence the cast of the bool.
void MutterSession::pointerButton(std::int32_t code, bool down) {
    bus::Message m = newCall("NotifyPointerButton");
    if (m && sd_bus_message_append(m.get(), "ib", code, static_cast<int>(down)) >= 0)
        bus::send(bus_.get(), m.get());
}

// Mutter takes the key code unsigned, while the portal's method of the same name takes it signed.
void MutterSession::key(std::int32_t code, bool down) {
    bus::Message m = newCall("NotifyKeyboardKeycode");
    if (m && sd_bus_message_append(m.get(), "ub", static_cast<std::uint32_t>(code),
                                   static_cast<int>(down)) >= 0)
        bus::send(bus_.get(), m.get());
}

}  // namespace brisquel::platform
