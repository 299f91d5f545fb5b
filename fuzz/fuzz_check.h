#pragma once

#include <cstdio>
#include <cstdlib>

// A property of the input that must hold: a failure prints it and aborts, so libFuzzer keeps the
// input as a crash.
#define FUZZ_CHECK(condition)                                                                     \
    do {                                                                                          \
        if (!(condition)) {                                                                       \
            std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                         \
        }                                                                                         \
    } while (false)
