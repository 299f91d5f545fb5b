/*
 * Asks the desktop portal for one monitor plus pointer and keyboard, then sends input through the
 * granted session. The start makes four requests in a fixed order, each needing the one before it
 * to succeed: create the session, choose devices, choose the source, start. A request's method
 * call only acknowledges it; the outcome arrives later as a signal, which is decoded into an
 * Answer while the caller processes the bus. Once started, input events are ordinary calls that
 * carry the session's handle. Everything uses one connection, since the session belongs to the bus
 * client that made it.
 */
#include "platform/portal/portal_session.h"

#include <fcntl.h>

#include <algorithm>
#include <optional>

namespace brisquel::platform {

namespace {

constexpr const char* kService = "org.freedesktop.portal.Desktop";
constexpr const char* kPath = "/org/freedesktop/portal/desktop";
constexpr const char* kRemoteDesktop = "org.freedesktop.portal.RemoteDesktop";
constexpr const char* kScreenCast = "org.freedesktop.portal.ScreenCast";
constexpr auto kCallTimeout = std::chrono::seconds(30);
// Long because a person has to answer the dialog; the other requests use the shorter call timeout.
constexpr auto kAnswerTimeout = std::chrono::minutes(10);
// Bounds how long one input event can hold up the calling thread.
constexpr auto kInputTimeout = std::chrono::seconds(2);

// Device and source types, cursor and persistence modes of the portal's interfaces.
constexpr std::uint32_t kKeyboard = 1;
// The device types are bits to be combined: keyboard 1 and pointer 2 make 3.
constexpr std::uint32_t kPointer = 2;
constexpr std::uint32_t kMonitor = 1;
constexpr std::uint32_t kPortalCursorHidden = 1;
constexpr std::uint32_t kPersistUntilRevoked = 2;

// What a request's Response signal carried.
struct Answer {
    // Tells an answer that came from a timeout, a stop or a failed call, all of which leave it
    // false.
    bool received = false;
    // Starts as a failure, so that an answer whose code cannot be read does not pass for success,
    // which is 0.
    std::uint32_t code = 2;
    std::string sessionHandle;
    std::string restoreToken;
    std::uint32_t devices = 0;
    // Stays empty when the answer lists no stream, which start() counts as a refusal.
    std::optional<std::uint32_t> node;
    Rect monitor;
};

int skipVariant(sd_bus_message* m) {
    return sd_bus_message_skip(m, "v");
}

// One stream of "streams": (u a{sv}) with "position" (ii) and "size" (ii).
int readStream(sd_bus_message* m, Answer& a) {
    // sd-bus reads a message strictly in order, so every part has to be read or skipped, unknown
    // keys included, before the enclosing container can be left.
    std::uint32_t node = 0;
    int r = sd_bus_message_read(m, "u", &node);
    if (r < 0) return r;
    std::int32_t x = 0, y = 0, w = 0, h = 0;
    r = sd_bus_message_enter_container(m, SD_BUS_TYPE_ARRAY, "{sv}");
    while (r >= 0 && (r = sd_bus_message_enter_container(m, SD_BUS_TYPE_DICT_ENTRY, "sv")) > 0) {
        const char* key = nullptr;
        r = sd_bus_message_read(m, "s", &key);
        if (r < 0) break;
        const std::string k = key;
        if (k == "position")
            r = sd_bus_message_read(m, "v", "(ii)", &x, &y);
        else if (k == "size")
            r = sd_bus_message_read(m, "v", "(ii)", &w, &h);
        else
            r = skipVariant(m);
        if (r >= 0) r = sd_bus_message_exit_container(m);
    }
    if (r >= 0) r = sd_bus_message_exit_container(m);
    // Only the first stream is kept; later ones are still read to move past them. Without a
    // position and size the monitor is an empty rectangle, which PortalDesktop::adopt fills in
    // from the frame.
    if (r >= 0 && !a.node) {
        a.node = node;
        a.monitor = {x, y, x + w, y + h};
    }
    return r;
}

// Three levels are opened, variant, array and struct, and each is left in the reverse order. An
// error skips the remaining exits and makes onResponse stop reading.
int readStreams(sd_bus_message* m, Answer& a) {
    int r = sd_bus_message_enter_container(m, SD_BUS_TYPE_VARIANT, "a(ua{sv})");
    if (r >= 0) r = sd_bus_message_enter_container(m, SD_BUS_TYPE_ARRAY, "(ua{sv})");
    while (r >= 0 && (r = sd_bus_message_enter_container(m, SD_BUS_TYPE_STRUCT, "ua{sv}")) > 0) {
        r = readStream(m, a);
        if (r >= 0) r = sd_bus_message_exit_container(m);
    }
    if (r >= 0) r = sd_bus_message_exit_container(m);
    if (r >= 0) r = sd_bus_message_exit_container(m);
    return r;
}

int onResponse(sd_bus_message* m, void* data, sd_bus_error*) {
    Answer& a = *static_cast<Answer*>(data);
    // Set before anything is parsed, so that even a malformed answer ends the wait in ask().
    // Fields read before an error keep their values.
    a.received = true;
    if (sd_bus_message_read(m, "u", &a.code) < 0) return 0;
    int r = sd_bus_message_enter_container(m, SD_BUS_TYPE_ARRAY, "{sv}");
    while (r >= 0 && (r = sd_bus_message_enter_container(m, SD_BUS_TYPE_DICT_ENTRY, "sv")) > 0) {
        const char* key = nullptr;
        r = sd_bus_message_read(m, "s", &key);
        if (r < 0) break;
        const std::string k = key;
        const char* text = nullptr;
        // The session handle comes as a plain string here, although later calls pass it as an
        // object path.
        if (k == "session_handle" || k == "restore_token") {
            r = sd_bus_message_read(m, "v", "s", &text);
            // The text lives inside the message, so it is copied before the handler returns.
            if (r >= 0) (k == "session_handle" ? a.sessionHandle : a.restoreToken) = text;
        } else if (k == "devices") {
            r = sd_bus_message_read(m, "v", "u", &a.devices);
        } else if (k == "streams") {
            r = readStreams(m, a);
        } else {
            r = skipVariant(m);
        }
        if (r >= 0) r = sd_bus_message_exit_container(m);
    }
    return 0;
}

// The requests of one connection: each call names a token, and its answer comes as a Response
// signal on the request object that the token and the caller's bus name make.
class Requests {
  public:
    // Keeps a reference to `stop`, which must outlive this object. The portal builds request paths
    // from the caller's bus name without the colon and with underscores for dots: ":1.42" becomes
    // "1_42".
    Requests(sd_bus* bus, const std::function<bool()>& stop) : bus_(bus), stop_(stop) {
        const char* unique = nullptr;
        if (sd_bus_get_unique_name(bus, &unique) >= 0) {
            sender_ = unique + 1;
            std::replace(sender_.begin(), sender_.end(), '.', '_');
        }
    }

    // Sends the call made by `fill` (which appends the arguments before the options and may
    // add options after the handle token) and waits for its answer.
    Answer ask(const char* interface, const char* method,
               const std::function<int(sd_bus_message*)>& arguments,
               const std::function<int(sd_bus_message*)>& options,
               std::chrono::steady_clock::duration patience) {
        Answer answer;
        // A fresh token for each request gives each its own object path, such as
        // .../request/1_42/brisquel1, so one request's answer cannot be taken for another's.
        const std::string token = "brisquel" + std::to_string(++count_);
        const std::string path = std::string(kPath) + "/request/" + sender_ + "/" + token;
        sd_bus_slot* raw = nullptr;
        // Matched before the call is sent, because the answer may arrive before the call's own
        // reply has been handled. The slot is declared after `answer` and so goes before it.
        if (sd_bus_match_signal(bus_, &raw, kService, path.c_str(),
                                "org.freedesktop.portal.Request", "Response", &onResponse,
                                &answer) < 0)
            return answer;
        const bus::Slot slot(raw);
        bus::Message m = bus::newCall(bus_, kService, kPath, interface, method);
        if (!m) return answer;
        // The order is part of the method's signature: plain arguments first, then the options
        // dictionary. The first error in `r` skips the steps after it.
        int r = arguments(m.get());
        if (r >= 0) r = sd_bus_message_open_container(m.get(), SD_BUS_TYPE_ARRAY, "{sv}");
        if (r >= 0) r = bus::appendString(m.get(), "handle_token", token);
        if (r >= 0) r = options(m.get());
        if (r >= 0) r = sd_bus_message_close_container(m.get());
        if (r < 0 || !bus::call(bus_, m.get(), kCallTimeout)) return answer;
        // The result is not needed: on a timeout or a stop, `received` is still false and the
        // callers check that.
        bus::processUntil(
            bus_, [&answer] { return answer.received; },
            std::chrono::steady_clock::now() + patience, stop_);
        return answer;
    }

  private:
    sd_bus* bus_;
    const std::function<bool()>& stop_;
    std::string sender_;
    int count_ = 0;
};

// The portal handles each call on a thread of its own, so two calls in flight may reach the
// desktop in either order (a press before the move to the card): each input call waits for
// its answer, which the portal gives once it has passed the event on.
void inputCall(sd_bus* bus, sd_bus_message* m) {
    // A failed or late call is dropped without a retry, and the caller is not told.
    bus::call(bus, m, kInputTimeout);
}

// Also serves as the test for whether the portal offers the interface: without it the property
// cannot be read and the result is empty.
std::optional<std::uint32_t> portalVersion(sd_bus* bus, const char* interface) {
    sd_bus_error error = SD_BUS_ERROR_NULL;
    std::uint32_t version = 0;
    const int r = sd_bus_get_property_trivial(bus, kService, kPath, interface, "version", &error,
                                              'u', &version);
    sd_bus_error_free(&error);
    if (r < 0) return std::nullopt;
    return version;
}

}  // namespace

// Returns early with the outcome untouched when a step fails. PortalDesktop treats whatever is not
// Refused as NoPortal, so only the final answer can count as the user's no.
PortalSession::Start PortalSession::start(const std::string& restoreToken,
                                          const std::function<bool()>& stop) {
    Start result;
    bus::Bus connection = bus::openSession();
    if (!connection) return result;
    sd_bus* b = connection.get();
    const auto remoteVersion = portalVersion(b, kRemoteDesktop);
    if (!remoteVersion || !portalVersion(b, kScreenCast)) return result;
    Requests requests(b, stop);
    const auto none = [](sd_bus_message*) { return 0; };

    const Answer created = requests.ask(
        kRemoteDesktop, "CreateSession", none,
        [](sd_bus_message* m) { return bus::appendString(m, "session_handle_token", "brisquel"); },
        kCallTimeout);
    if (!created.received || created.code != 0 || created.sessionHandle.empty()) return result;
    const std::string handle = created.sessionHandle;
    const auto onSession = [&handle](sd_bus_message* m) {
        return sd_bus_message_append(m, "o", handle.c_str());
    };
    // From here an early return closes the portal's session through the destructor. The handle is
    // copied, not moved, because the requests below still use it.
    auto session = std::unique_ptr<PortalSession>(new PortalSession(std::move(connection), handle));

    // Persistence and restore tokens came with version 2 of the remote-desktop interface, so an
    // older portal is not sent options it does not know.
    const bool persists = *remoteVersion >= 2;
    const Answer devices = requests.ask(
        kRemoteDesktop, "SelectDevices", onSession,
        [&](sd_bus_message* m) {
            int r = bus::appendUint(m, "types", kKeyboard | kPointer);
            if (r >= 0 && persists) r = bus::appendUint(m, "persist_mode", kPersistUntilRevoked);
            if (r >= 0 && persists && !restoreToken.empty())
                r = bus::appendString(m, "restore_token", restoreToken);
            return r;
        },
        kCallTimeout);
    if (!devices.received || devices.code != 0) return result;

    // Called on the screen-cast interface but with the remote-desktop session's handle: sharing
    // one session is what lets pointer positions refer to the stream.
    const Answer sources = requests.ask(
        kScreenCast, "SelectSources", onSession,
        [](sd_bus_message* m) {
            int r = bus::appendUint(m, "types", kMonitor);
            if (r >= 0) r = bus::appendBool(m, "multiple", false);
            if (r >= 0) r = bus::appendUint(m, "cursor_mode", kPortalCursorHidden);
            return r;
        },
        kCallTimeout);
    if (!sources.received || sources.code != 0) return result;

    const Answer started = requests.ask(
        kRemoteDesktop, "Start",
        [&handle](sd_bus_message* m) { return sd_bus_message_append(m, "os", handle.c_str(), ""); },
        none, kAnswerTimeout);
    if (!started.received) return result;
    // The user may grant only part of what was asked. Both device bits are needed: keyboard alone
    // gives 1 & 3 = 1, not 3, and counts as a refusal, as does an answer without a stream.
    if (started.code != 0 || !started.node ||
        (started.devices & (kKeyboard | kPointer)) != (kKeyboard | kPointer)) {
        result.outcome = Outcome::Refused;
        return result;
    }
    session->node_ = *started.node;
    session->monitor_ = started.monitor;
    result.outcome = Outcome::Started;
    result.restoreToken = started.restoreToken;
    result.session = std::move(session);
    return result;
}

PortalSession::PortalSession(bus::Bus bus, std::string handle)
    : bus_(std::move(bus)), handle_(std::move(handle)) {}

// Sent to the session's own object rather than the portal's main one, and without waiting for a
// reply.
PortalSession::~PortalSession() {
    bus::Message m = bus::newCall(bus_.get(), kService, handle_.c_str(),
                                  "org.freedesktop.portal.Session", "Close");
    bus::send(bus_.get(), m.get());
}

std::uint32_t PortalSession::node() const {
    return node_;
}

Rect PortalSession::monitor() const {
    return monitor_;
}

// Begins each call with the session handle and an empty options dictionary (the 0 is its entry
// count); callers append the rest in signature order. Null on failure, so they test it first.
bus::Message PortalSession::newCall(const char* interface, const char* method) {
    bus::Message m = bus::newCall(bus_.get(), kService, kPath, interface, method);
    if (m && sd_bus_message_append(m.get(), "oa{sv}", handle_.c_str(), 0) < 0) return nullptr;
    return m;
}

int PortalSession::openPipeWire() {
    bus::Message m = newCall(kScreenCast, "OpenPipeWireRemote");
    bus::Message reply = bus::call(bus_.get(), m.get(), kCallTimeout);
    int fd = -1;
    if (!reply || sd_bus_message_read(reply.get(), "h", &fd) < 0) return -1;
    // The reply owns the descriptor and closes it when it goes, so a duplicate is returned for the
    // caller to own. It is numbered 3 or higher, clear of the standard streams, and is not passed
    // on to child programs.
    return fcntl(fd, F_DUPFD_CLOEXEC, 3);
}

// The node says which stream the position belongs to, and the position counts from that stream's
// top left corner.
void PortalSession::movePointer(double x, double y) {
    bus::Message m = newCall(kRemoteDesktop, "NotifyPointerMotionAbsolute");
    if (m && sd_bus_message_append(m.get(), "udd", node_, x, y) >= 0)
        inputCall(bus_.get(), m.get());
}

void PortalSession::pointerButton(std::int32_t code, bool down) {
    bus::Message m = newCall(kRemoteDesktop, "NotifyPointerButton");
    // The portal takes the state as a number, 1 for pressed and 0 for released, where mutter's own
    // interface takes a boolean.
    if (m && sd_bus_message_append(m.get(), "iu", code, down ? 1u : 0u) >= 0)
        inputCall(bus_.get(), m.get());
}

void PortalSession::key(std::int32_t code, bool down) {
    bus::Message m = newCall(kRemoteDesktop, "NotifyKeyboardKeycode");
    if (m && sd_bus_message_append(m.get(), "iu", code, down ? 1u : 0u) >= 0)
        inputCall(bus_.get(), m.get());
}

}  // namespace brisquel::platform
