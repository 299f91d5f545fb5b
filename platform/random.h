#pragma once

#include <cstdint>

namespace brisquel::platform {

// The C runtime's generator: values 0..32767 from a state that starts at 1 unless seeded, so a
// seeded run repeats exactly. Each user keeps its own; the state read from one generator and
// seeded into another goes on with the same sequence.
class CrtRandom {
  public:
    static constexpr int kMax = 32767;

    void seed(unsigned value) { state_ = value; }
    int next() {
        state_ = state_ * 214013u + 2531011u;
        return static_cast<int>((state_ >> 16) & 0x7FFFu);
    }
    unsigned state() const { return state_; }

  private:
    std::uint32_t state_ = 1;
};

}  // namespace brisquel::platform
