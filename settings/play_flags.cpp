/*
 * Defines the two shared flags, both false at program start.
 */
#include "settings/play_flags.h"

namespace brisquel {

bool autoPlayRunning = false;
bool playHintMode = false;

}  // namespace brisquel
