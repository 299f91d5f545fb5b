#pragma once

#include <cstdint>
#include <ctime>

// The local calendar time of a moment, in seconds since 1970-01-01 UTC, through each system's
// thread-safe call.
inline std::tm localTimeOf(std::int64_t seconds) {
    const auto when = static_cast<std::time_t>(seconds);
    std::tm out{};
#ifdef _WIN32
    localtime_s(&out, &when);
#else
    localtime_r(&when, &out);
#endif
    return out;
}
