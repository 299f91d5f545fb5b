// The reply to sway's get_tree as the compositor (or anything speaking on its socket) sends it.
// Whatever arrives gives a tree or none, never an exception (one would end the run here), and
// windows of bounded size.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "platform/wayland/sway_tree.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto tree = brisquel::platform::parseSwayTree(text);
    if (!tree) return 0;
    for (const auto& w : tree->windows) {
        FUZZ_CHECK(w.rect.left >= -(1 << 24) && w.rect.right <= (1 << 25));
        FUZZ_CHECK(w.rect.top >= -(1 << 24) && w.rect.bottom <= (1 << 25));
        FUZZ_CHECK(!(w.visible && w.minimised));
    }
    return 0;
}
