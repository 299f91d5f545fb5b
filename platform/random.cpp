/*
 * Runs a linear congruential generator on a state held per thread, so seeding or drawing in one
 * thread leaves the others' sequences alone.
 */
#include "platform/random.h"

#include <cstdint>

namespace brisquel::platform {

namespace {
thread_local std::uint32_t state = 1;
}

void crtSrand(unsigned seed) {
    state = seed;
}

unsigned crtRandState() {
    return state;
}

int crtRand() {
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFFu);
}

}  // namespace brisquel::platform
