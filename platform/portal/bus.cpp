/*
 * Wraps sd-bus so that handles are owned by smart pointers and failures come back as null or
 * false. A caller makes a message with newCall(), fills it, and passes it to call() for a reply or
 * to send() for none; both accept a null message. The append functions keep sd-bus's convention of
 * a negative number on failure.
 */
#include "platform/portal/bus.h"

#include <algorithm>

namespace brisquel::platform::bus {

Bus openSession() {
    sd_bus* b = nullptr;
    if (sd_bus_open_user(&b) < 0) return nullptr;
    return Bus(b);
}

Message newCall(sd_bus* bus, const char* service, const char* path, const char* interface,
                const char* method) {
    sd_bus_message* m = nullptr;
    if (sd_bus_message_new_method_call(bus, &m, service, path, interface, method) < 0)
        return nullptr;
    return Message(m);
}

Message call(sd_bus* bus, sd_bus_message* m, std::chrono::milliseconds timeout) {
    if (!m) return nullptr;
    sd_bus_error error = SD_BUS_ERROR_NULL;
    sd_bus_message* reply = nullptr;
    // sd-bus counts in microseconds: 10 s arrive as 10000 ms and become 10000000. A timeout of 0
    // would select sd-bus's default instead of no wait.
    const auto usec = static_cast<std::uint64_t>(timeout.count()) * 1000;
    const int status = sd_bus_call(bus, m, usec, &error, &reply);
    // Released before the status is tested, so both outcomes free it; the error's text is dropped.
    sd_bus_error_free(&error);
    if (status < 0) return nullptr;
    return Message(reply);
}

void send(sd_bus* bus, sd_bus_message* m) {
    if (!m) return;
    // Marks the call as wanting no reply, so none comes back to be processed.
    sd_bus_message_set_expect_reply(m, 0);
    sd_bus_send(bus, m, nullptr);
    sd_bus_flush(bus);
}

bool processUntil(sd_bus* bus, const std::function<bool()>& done,
                  std::chrono::steady_clock::time_point deadline,
                  const std::function<bool()>& stop) {
    using namespace std::chrono;
    for (;;) {
        // `done` is tested before each step, so processing stops right after the message that
        // fulfils it and later ones stay queued.
        while (!done()) {
            const int processed = sd_bus_process(bus, nullptr);
            if (processed < 0) return false;
            if (processed == 0) break;
        }
        // Tested ahead of the deadline, so a condition met at the last moment still counts as
        // success.
        if (done()) return true;
        const auto now = steady_clock::now();
        if (now >= deadline || stop()) return false;
        // With 30 ms left it waits 30 ms, with 5 s left only 100 ms, so that `stop` is looked at
        // again.
        const auto slice = std::min<steady_clock::duration>(deadline - now, milliseconds(100));
        if (sd_bus_wait(bus,
                        static_cast<std::uint64_t>(duration_cast<microseconds>(slice).count())) < 0)
            return false;
    }
}

namespace {

// The caller must have the "a{sv}" array open. `type` must fit Value, since sd-bus reads the value
// as a variadic argument by that type. After the first failure the remaining steps are skipped and
// its code is returned.
template <typename Value>
int appendEntry(sd_bus_message* m, const char* key, const char* type, Value value) {
    int r = sd_bus_message_open_container(m, SD_BUS_TYPE_DICT_ENTRY, "sv");
    if (r >= 0) r = sd_bus_message_append(m, "s", key);
    if (r >= 0) r = sd_bus_message_open_container(m, SD_BUS_TYPE_VARIANT, type);
    if (r >= 0) r = sd_bus_message_append(m, type, value);
    // Closes the variant, then the entry around it.
    if (r >= 0) r = sd_bus_message_close_container(m);
    if (r >= 0) r = sd_bus_message_close_container(m);
    return r;
}

}  // namespace

int appendString(sd_bus_message* m, const char* key, const std::string& value) {
    return appendEntry(m, key, "s", value.c_str());
}

int appendUint(sd_bus_message* m, const char* key, std::uint32_t value) {
    return appendEntry(m, key, "u", value);
}

int appendBool(sd_bus_message* m, const char* key, bool value) {
    // sd-bus reads a "b" argument as an int.
    return appendEntry(m, key, "b", static_cast<int>(value));
}

}  // namespace brisquel::platform::bus
