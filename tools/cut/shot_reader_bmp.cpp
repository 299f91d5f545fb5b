#include "platform/bmp.h"
#include "tools/cut/shot_reader.h"

namespace brisquel::tools {

// Without Qt only 24-bit BMP screenshots are read.
platform::Bitmap readShot(const std::string& path) {
    return platform::readBmpFile(path);
}

}  // namespace brisquel::tools
