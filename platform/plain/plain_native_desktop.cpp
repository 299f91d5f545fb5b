/*
 * Answers null for the native desktop, so callers must handle having none.
 */
#include "platform/native_desktop.h"

namespace brisquel::platform {

std::unique_ptr<Desktop> openNativeDesktop() {
    return nullptr;
}

}  // namespace brisquel::platform
