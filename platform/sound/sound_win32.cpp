#include <windows.h>

#include <mmsystem.h>

#include "platform/sound/sound.h"
#include "platform/win32/wide.h"

namespace brisquel {

bool playSoundFile(const std::string& path) {
    // SND_NODEFAULT is left out: a file that cannot be found plays the system's default sound.
    const std::wstring file = platform::win32::widen(path);
    return PlaySoundW(file.empty() ? L" " : file.c_str(), nullptr, SND_FILENAME | SND_ASYNC) !=
           FALSE;
}

}  // namespace brisquel
