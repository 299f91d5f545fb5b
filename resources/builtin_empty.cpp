/*
 * Answers every picture id with an empty span.
 */
#include "resources/builtin.h"

namespace brisquel::resources {

std::span<const std::uint8_t> builtinBitmap(int) { return {}; }

}  // namespace brisquel::resources
