#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/random.h"

using namespace brisquel::platform;

TEST(CrtRand, FollowsTheRuntimeSequenceForASeed) {
    crtSrand(1);
    // The first values of the classic runtime generator seeded with 1.
    const std::vector<int> expected = {41, 18467, 6334, 26500, 19169};
    for (int v : expected) EXPECT_EQ(crtRand(), v);
}

TEST(CrtRand, ValuesStayInRangeAndSeedRepeats) {
    crtSrand(12345);
    std::vector<int> first;
    for (int i = 0; i < 1000; ++i) {
        const int v = crtRand();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, kCrtRandMax);
        first.push_back(v);
    }
    crtSrand(12345);
    for (int v : first) ASSERT_EQ(crtRand(), v);
}

TEST(CrtRand, StateIsPerThread) {
    crtSrand(7);
    const int mine = crtRand();
    int other = -1;
    std::thread t([&] {
        crtSrand(7);
        other = crtRand();
    });
    t.join();
    EXPECT_EQ(mine, other);
    crtSrand(7);
    EXPECT_EQ(crtRand(), mine);
}

TEST(CrtRand, StateCarriesTheSequenceToAnotherThread) {
    crtSrand(99);
    crtRand();
    const unsigned carried = crtRandState();
    const int next = crtRand();
    int other = -1;
    std::thread t([&] {
        crtSrand(carried);
        other = crtRand();
    });
    t.join();
    EXPECT_EQ(other, next);
}
