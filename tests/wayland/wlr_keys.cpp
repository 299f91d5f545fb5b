// wlr_keys CODE...: presses the given Linux input key codes on a virtual keyboard of its own,
// each held until the last is down, then releases them in reverse order (29 13 is Ctrl+=, a
// browser's zoom in). A user's keyboard for the Wayland tests: its keymap is a standard one, so
// browsers that read the keys' positions take them as well as those that read the symbols.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/wayland/wlr_client.h"

int main(int argc, char** argv) {
    std::vector<std::uint32_t> codes;
    for (int i = 1; i < argc; ++i) {
        char* end = nullptr;
        const unsigned long code = std::strtoul(argv[i], &end, 10);
        if (*argv[i] == '\0' || *end != '\0' || code == 0 || code > 255) {
            std::fprintf(stderr, "wlr_keys: not a key code: %s\n", argv[i]);
            return 2;
        }
        codes.push_back(static_cast<std::uint32_t>(code));
    }
    auto client = brisquel::platform::WlrClient::connect();
    if (!client) {
        std::fprintf(stderr, "wlr_keys: no wlroots compositor with a virtual keyboard\n");
        return 1;
    }
    // A new keyboard loses its first keys while the clients pick it up.
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    for (std::uint32_t code : codes) client->key(code, true);
    for (auto it = codes.rbegin(); it != codes.rend(); ++it) client->key(*it, false);
    // The keys reach the focused client before the keyboard goes away.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return 0;
}
