/*
 * Finds a picture's bytes by binary search, which relies on the table being sorted by id; the
 * returned span points into the table's data.
 */
#include "resources/builtin.h"

#include <algorithm>

#include "resources/builtin_table.h"

namespace brisquel::resources {

std::span<const std::uint8_t> builtinBitmap(int id) {
    const auto pictures = builtinPictures();
    const auto it = std::lower_bound(pictures.begin(), pictures.end(), id,
                                     [](const BuiltinPicture& p, int key) { return p.id < key; });
    // The search may stop at a larger id, hence the second test.
    if (it == pictures.end() || it->id != id) return {};
    return {it->data, it->size};
}

}  // namespace brisquel::resources
