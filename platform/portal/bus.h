#pragma once

#include <systemd/sd-bus.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace brisquel::platform::bus {

struct BusUnref {
    void operator()(sd_bus* b) const { sd_bus_flush_close_unref(b); }
};
struct MessageUnref {
    void operator()(sd_bus_message* m) const { sd_bus_message_unref(m); }
};
struct SlotUnref {
    void operator()(sd_bus_slot* s) const { sd_bus_slot_unref(s); }
};
using Bus = std::unique_ptr<sd_bus, BusUnref>;
using Message = std::unique_ptr<sd_bus_message, MessageUnref>;
using Slot = std::unique_ptr<sd_bus_slot, SlotUnref>;

// The user's session bus, or null.
Bus openSession();

// A method call to fill before sending; null when it cannot be made.
Message newCall(sd_bus* bus, const char* service, const char* path, const char* interface,
                const char* method);

// Sends the call and returns the reply; null on an error or no answer within the timeout.
Message call(sd_bus* bus, sd_bus_message* m, std::chrono::milliseconds timeout);

// Sends the call without waiting for an answer (input events: their order is kept).
void send(sd_bus* bus, sd_bus_message* m);

// Processes the bus until `done` holds, the time is up or `stop` holds (each checked at least
// every 100 ms); true when `done` held.
bool processUntil(sd_bus* bus, const std::function<bool()>& done,
                  std::chrono::steady_clock::time_point deadline,
                  const std::function<bool()>& stop);

// Appends one "a{sv}" entry.
int appendString(sd_bus_message* m, const char* key, const std::string& value);
int appendUint(sd_bus_message* m, const char* key, std::uint32_t value);
int appendBool(sd_bus_message* m, const char* key, bool value);

}  // namespace brisquel::platform::bus
