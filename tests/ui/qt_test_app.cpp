/*
 * Gives UI tests a Qt application, optional image files and art pictures as QImage.
 */
#include "tests/ui/qt_test_app.h"

#include <QApplication>
#include <QDir>

#include "ui/pictures.h"

namespace brisquel::test {

void ensureQtApp() {
    if (QApplication::instance() != nullptr) return;
    // Must precede the constructor, which chooses the platform plugin.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps referring to argc and argv, so they are static to outlive this call.
    static int argc = 1;
    static char name[] = "ui_tests";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

void saveArtifact(const QImage& image, const char* name) {
    const QString folder = qEnvironmentVariable("BRISQUEL_TEST_ARTIFACTS");
    if (folder.isEmpty() || !QDir().mkpath(folder)) return;
    image.save(QDir(folder).filePath(QString::fromUtf8(name) + QStringLiteral(".png")));
}

QImage artImage(int id) {
    return toQImage(loadPicture(id));
}

}  // namespace brisquel::test
