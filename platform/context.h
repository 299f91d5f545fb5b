#pragma once

#include "platform/clock.h"
#include "platform/desktop.h"

namespace brisquel::platform {

// The process-wide platform the screen reading talks to. The program installs the X11
// desktop; tests install the simulated one. Until something is installed, the desktop is an
// empty one (no windows, input goes nowhere), the clock is the system clock and the pump does
// nothing.
Desktop& currentDesktop();
Clock& currentClock();
EventPump& currentPump();

void setDesktop(Desktop* d);
void setClock(Clock* c);
void setEventPump(EventPump* p);

}  // namespace brisquel::platform
