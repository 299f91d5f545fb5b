#pragma once

#include <string>

#include "platform/bitmap.h"

namespace brisquel::inspect {

// Shows the picture as the game window of a simulated desktop, runs location attempts through
// the whole cycle of search regions, then one full reading and the solver, and describes what
// was found in plain text (format in docs/inspect.md). Uses the process-wide platform, card
// lists and screen pictures; the previous desktop and clock are put back afterwards.
std::string inspectScreenshot(const platform::Bitmap& shot);

}  // namespace brisquel::inspect
