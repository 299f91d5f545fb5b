#pragma once

namespace brisquel::platform {

// The C runtime's generator contract: seeded by crtSrand, values 0..32767, one state per
// thread (a thread starts as if seeded with 1), so a seeded run repeats exactly.
constexpr int kCrtRandMax = 32767;
void crtSrand(unsigned seed);
int crtRand();
// The calling thread's state: seeding another thread with it goes on with the same sequence.
unsigned crtRandState();

}  // namespace brisquel::platform
