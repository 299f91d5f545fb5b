/*
 * Mirrors KWin's window list by loading a script into KWin and serving the bus object that the
 * script reports to. start() does the setup on the caller's thread, then leaves the connection to
 * serve() on a thread of its own. A report travels from onUpdate() through receive() into list_
 * and version_, where readers copy it or wait for it. Requests go the other way: activate() leaves
 * an id in pendingActivation_ and writes to the eventfd, so its caller does not touch the bus.
 * mutex_ guards the list, its version and the pending id.
 */
#include "platform/kwin/kwin_windows.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>

namespace brisquel::platform {

namespace {

constexpr const char* kKWin = "org.kde.KWin";
constexpr const char* kScriptingPath = "/Scripting";
constexpr const char* kScripting = "org.kde.kwin.Scripting";
constexpr auto kCallTimeout = std::chrono::seconds(10);
constexpr int kWaitSliceMs = 1000;

// The unique bus name that owns `name`, or empty.
std::string ownerOf(sd_bus* b, const char* name) {
    bus::Message m = bus::newCall(b, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                  "org.freedesktop.DBus", "GetNameOwner");
    if (!m || sd_bus_message_append(m.get(), "s", name) < 0) return {};
    bus::Message reply = bus::call(b, m.get(), kCallTimeout);
    const char* owner = nullptr;
    if (!reply || sd_bus_message_read(reply.get(), "s", &owner) < 0) return {};
    return owner;
}

// A private file with the text, for KWin to read; its path, or empty.
std::string writeScript(const std::string& text) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string path = std::string(runtime && *runtime ? runtime : "/tmp") + "/brisquel-XXXXXX";
    // mkstemp fills in the X's within path itself and creates the file for its owner alone; the
    // stream then reopens it by that name.
    const int fd = mkstemp(path.data());
    if (fd < 0) return {};
    close(fd);
    std::ofstream(path, std::ios::trunc) << text;
    return path;
}

void unloadScript(sd_bus* b, const std::string& name) {
    bus::Message m = bus::newCall(b, kKWin, kScriptingPath, kScripting, "unloadScript");
    if (m && sd_bus_message_append(m.get(), "s", name.c_str()) >= 0)
        bus::call(b, m.get(), kCallTimeout);
}

}  // namespace

std::unique_ptr<KWinWindows> KWinWindows::start() {
    static const sd_bus_vtable vtable[] = {
        SD_BUS_VTABLE_START(0),
        SD_BUS_METHOD("Update", "s", "", &KWinWindows::onUpdate, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_VTABLE_END,
    };
    bus::Bus connection = bus::openSession();
    if (!connection) return nullptr;
    auto windows = std::unique_ptr<KWinWindows>(new KWinWindows());
    windows->kwin_ = ownerOf(connection.get(), kKWin);
    if (windows->kwin_.empty()) return nullptr;
    sd_bus_slot* raw = nullptr;
    if (sd_bus_add_object_vtable(connection.get(), &raw, kKWinListPath, kKWinListInterface, vtable,
                                 windows.get()) < 0)
        return nullptr;
    windows->object_.reset(raw);
    windows->bus_ = std::move(connection);
    windows->wake_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (windows->wake_ < 0) return nullptr;
    // A name of its own for each list in the process: loading a script under a name in use
    // replaces the script of that name, which would leave the other list without updates.
    static std::atomic<unsigned> lists{0};
    windows->scriptName_ =
        "brisquel-windows-" + std::to_string(getpid()) + "-" + std::to_string(++lists);
    // Started last: the thread uses bus_, wake_ and scriptName_, and from here on the sd-bus calls
    // belong to it alone, as a connection is not thread-safe.
    windows->thread_ = std::thread([self = windows.get()] { self->serve(); });
    return windows;
}

KWinWindows::~KWinWindows() {
    // Set before the wake, so that the woken thread sees it; the eventfd is closed only after the
    // join, as the thread polls it until then.
    stopping_ = true;
    wake();
    if (thread_.joinable()) thread_.join();
    if (wake_ >= 0) close(wake_);
}

void KWinWindows::wake() {
    // The eventfd adds writes up until they are read, so a wake that comes just before the thread
    // sleeps still ends that poll.
    const std::uint64_t one = 1;
    if (write(wake_, &one, sizeof one) < 0) return;
}

// Waits until the bus has something to do, the thread is woken or a while has passed.
void KWinWindows::waitForWork() {
    sd_bus* b = bus_.get();
    pollfd fds[2] = {{sd_bus_get_fd(b), static_cast<short>(sd_bus_get_events(b)), 0},
                     {wake_, POLLIN, 0}};
    int timeout = kWaitSliceMs;
    std::uint64_t until = 0;
    if (sd_bus_get_timeout(b, &until) >= 0 && until != UINT64_MAX) {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        const std::uint64_t nowUsec =
            static_cast<std::uint64_t>(now.tv_sec) * 1'000'000 + now.tv_nsec / 1000;
        // The bus deadline is absolute monotonic time in microseconds. Rounding up keeps poll from
        // returning early and spinning: 1500 microseconds left become 2 ms, and a past deadline
        // gives 0.
        const std::uint64_t left = until > nowUsec ? (until - nowUsec + 999) / 1000 : 0;
        timeout = static_cast<int>(std::min<std::uint64_t>(left, kWaitSliceMs));
    }
    if (poll(fds, 2, timeout) > 0 && (fds[1].revents & POLLIN) != 0) {
        std::uint64_t count = 0;
        if (read(wake_, &count, sizeof count) < 0) return;
    }
}

// Loads the script into KWin and runs it; KWin answers the run once it has read the file, so
// the file can go then.
bool KWinWindows::runScript(const std::string& text, const std::string& name) {
    sd_bus* b = bus_.get();
    const std::string path = writeScript(text);
    if (path.empty()) return false;
    unloadScript(b, name);
    bus::Message m = bus::newCall(b, kKWin, kScriptingPath, kScripting, "loadScript");
    // Stays or returns to -1 when loading fails, which skips the run; 0 is a valid number and
    // gives the object /0.
    std::int32_t id = -1;
    if (m && sd_bus_message_append(m.get(), "ss", path.c_str(), name.c_str()) >= 0) {
        bus::Message reply = bus::call(b, m.get(), kCallTimeout);
        if (!reply || sd_bus_message_read(reply.get(), "i", &id) < 0) id = -1;
    }
    bool ran = false;
    if (id >= 0) {
        // KWin puts each loaded script on the bus under its number.
        std::string object = "/";
        object += std::to_string(id);
        m = bus::newCall(b, kKWin, object.c_str(), "org.kde.kwin.Script", "run");
        ran = bus::call(b, m.get(), kCallTimeout) != nullptr;
    }
    std::remove(path.c_str());
    return ran;
}

void KWinWindows::serve() {
    sd_bus* b = bus_.get();
    const char* unique = nullptr;
    if (sd_bus_get_unique_name(b, &unique) < 0 ||
        !runScript(kwinWindowListScript(unique), scriptName_))
        return;
    int activations = 0;
    while (!stopping_) {
        int processed = 0;
        while ((processed = sd_bus_process(b, nullptr)) > 0) {
        }
        if (processed < 0) break;
        std::string id;
        {
            std::lock_guard lock(mutex_);
            // Swapping leaves the pending id empty, so a request runs once; of several made before
            // this point only the last is left.
            id.swap(pendingActivation_);
        }
        if (!id.empty()) {
            const std::string name = scriptName_ + "-activate-" + std::to_string(++activations);
            runScript(kwinActivateScript(id), name);
            unloadScript(b, name);
            // Goes round again rather than sleeping, as reports may have been queued while the
            // calls above waited for their replies.
            continue;
        }
        waitForWork();
    }
    unloadScript(b, scriptName_);
}

int KWinWindows::onUpdate(sd_bus_message* m, void* data, sd_bus_error* error) {
    auto* self = static_cast<KWinWindows*>(data);
    const char* sender = sd_bus_message_get_sender(m);
    // The bus names the sender by its unique name, such as :1.23, so it is compared with the owner
    // found in start(), not with org.kde.KWin.
    if (!sender || self->kwin_ != sender)
        return sd_bus_error_set(error, SD_BUS_ERROR_ACCESS_DENIED, "Only KWin sends the list");
    const char* text = nullptr;
    const int r = sd_bus_message_read(m, "s", &text);
    if (r < 0) return r;
    self->receive(text);
    return sd_bus_reply_method_return(m, "");
}

void KWinWindows::receive(const std::string& json) {
    auto list = parseKWinWindowList(json);
    // Text that does not parse leaves the last list and its version as they were.
    if (!list) return;
    {
        std::lock_guard lock(mutex_);
        list_ = std::move(*list);
        ++version_;
    }
    changed_.notify_all();
}

KWinWindowList KWinWindows::list() const {
    std::lock_guard lock(mutex_);
    return list_;
}

std::uint64_t KWinWindows::version() const {
    std::lock_guard lock(mutex_);
    return version_;
}

bool KWinWindows::waitForList(std::uint64_t seen, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    // With version 3 seen, this returns true once version_ is 4, at once if it already is; passing
    // 0 waits for the first list.
    return changed_.wait_for(lock, timeout, [&] { return version_ > seen; });
}

void KWinWindows::activate(const std::string& id) {
    {
        std::lock_guard lock(mutex_);
        pendingActivation_ = id;
    }
    wake();
}

}  // namespace brisquel::platform
