#pragma once

#include <cstdlib>
#include <iostream>

namespace brisquel::test {

// Ends the test program when there is no X display to run on, with the status that CTest
// reports as skipped (the tests that call it declare it as their SKIP_RETURN_CODE).
inline void skipWithoutDisplay() {
    const char* display = std::getenv("DISPLAY");
    if (display != nullptr && *display != '\0') return;
    std::cout << "SKIP: no X display\n";
    std::exit(BRISQUEL_SKIP_STATUS);
}

}  // namespace brisquel::test
