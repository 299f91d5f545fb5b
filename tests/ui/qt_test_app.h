#pragma once

#include <QImage>

#include "platform/bitmap.h"

namespace brisquel::test {

// Makes sure one QApplication exists (offscreen unless a platform was chosen).
void ensureQtApp();

// Saves the picture as <name>.png in the test artefact folder when one is named.
void saveArtifact(const QImage& image, const char* name);

// A picture of the given id exactly as the widgets show it.
QImage artImage(int id);

}  // namespace brisquel::test
