#pragma once

#include <string>

namespace brisquel {

// Starts playing a sound file and returns at once. A file that does not exist plays the sound
// theme's default event sound instead. Without a sound device nothing is heard and nothing is
// reported. Returns whether the sound system accepted the request.
bool playSoundFile(const std::string& path);

}  // namespace brisquel
