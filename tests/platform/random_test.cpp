/*
 * Pins the generator to a known sequence and checks that each instance keeps its own state, which
 * can be handed on as a seed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/random.h"

using namespace brisquel::platform;

TEST(CrtRandom, FollowsTheRuntimeSequenceForASeed) {
    // The first values of the classic runtime generator seeded with 1, which is also where an
    // unseeded generator starts.
    const std::vector<int> expected = {41, 18467, 6334, 26500, 19169};
    CrtRandom seeded;
    seeded.seed(1);
    CrtRandom fresh;
    for (int v : expected) {
        EXPECT_EQ(seeded.next(), v);
        EXPECT_EQ(fresh.next(), v);
    }
}

TEST(CrtRandom, ValuesStayInRangeAndSeedRepeats) {
    CrtRandom random;
    random.seed(12345);
    std::vector<int> first;
    for (int i = 0; i < 1000; ++i) {
        const int v = random.next();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, CrtRandom::kMax);
        first.push_back(v);
    }
    // Reseeding must restart the sequence even after 1000 draws.
    random.seed(12345);
    for (int v : first) ASSERT_EQ(random.next(), v);
}

TEST(CrtRandom, GeneratorsDoNotShareState) {
    CrtRandom mine;
    CrtRandom other;
    mine.seed(7);
    other.seed(7);
    const int first = mine.next();
    // An extra draw from one generator; with shared state, the other would no longer return the
    // first value of seed 7.
    mine.next();
    EXPECT_EQ(other.next(), first);
}

TEST(CrtRandom, StateCarriesTheSequenceToAnotherGenerator) {
    CrtRandom random;
    random.seed(99);
    random.next();
    CrtRandom carried;
    // The state after one draw works as a seed, so both continue with the second value.
    carried.seed(random.state());
    EXPECT_EQ(carried.next(), random.next());
}
