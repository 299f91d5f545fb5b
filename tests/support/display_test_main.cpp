/*
 * Runs the linked GoogleTest tests, or exits as skipped when no X display exists.
 */
#include <gtest/gtest.h>

#include "tests/support/needs_display.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    brisquel::test::skipWithoutDisplay();
    return RUN_ALL_TESTS();
}
