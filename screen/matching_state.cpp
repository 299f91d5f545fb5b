/*
 * Defines one capture bitmap and a tolerance that starts at zero.
 */
#include "screen/matching.h"

namespace brisquel::screen {

Bitmap windowCapture;
int matchTolerance = 0;

}  // namespace brisquel::screen
