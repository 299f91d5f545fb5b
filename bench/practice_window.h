#pragma once

#include "platform/bitmap.h"
#include "platform/sim/sim_desktop.h"
#include "practice/layout.h"
#include "practice/renderer.h"
#include "practice/template_cuts.h"

// The practice game's pictures in a window of the simulated desktop, as the readings see them.
namespace brisquel::bench {

// The showcase frame of one screen of the practice game.
inline platform::Bitmap practiceFrame(practice::Scene scene) {
    platform::Bitmap frame;
    practice::renderView(practice::showcaseView(scene), frame);
    return frame;
}

// A browser-like window that shows `picture`, its top-left corner at (40, 30).
inline platform::SimWindow pictureWindow(const platform::Bitmap& picture) {
    platform::SimWindow w;
    w.title = "Practice";
    w.className = "Navigator";
    w.rect = {40, 30, 40 + picture.width(), 30 + picture.height()};
    w.draw = platform::SimWindow::picture(picture);
    return w;
}

}  // namespace brisquel::bench
