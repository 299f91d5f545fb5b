#pragma once

namespace brisquel {

// Set only by the play loop; read by move execution. A played hint runs as a short auto-play.
extern bool autoPlayRunning;
extern bool playHintMode;

}  // namespace brisquel
