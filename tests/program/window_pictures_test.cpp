#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMenuBar>
#include <cstdlib>

#include "engine/engine.h"
#include "engine/screen_type.h"
#include "practice/perfect_player.h"
#include "tests/program/main_window_fixture.h"

using namespace brisquel;
using namespace brisquel::testing;
using practice::Scene;

namespace {

void saveArtifact(const QImage& picture, const char* name) {
    const char* folder = std::getenv("BRISQUEL_TEST_ARTIFACTS");
    if (folder == nullptr || *folder == '\0') return;
    QDir().mkpath(QString::fromLocal8Bit(folder));
    picture.save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + QLatin1String(name));
}

}  // namespace

TEST(WindowPictures, ExpandedAndCollapsed) {
    practice::Options o;
    o.seed = 31;
    o.pairs = 12;
    MainWindowRun run(o, fastIni());
    ASSERT_TRUE(run.waitUntilMonitoring());
    // The user plays a few moves: the board shows some faces.
    for (int i = 0; i < 6; ++i) {
        const auto move = practice::perfectMove(run.practice.game.view());
        ASSERT_TRUE(move.has_value());
        run.practice.userClick(*move);
    }
    ASSERT_EQ(run.practice.game.scene(), Scene::MainBoard);
    run.runFor(1000);
    run.dialog->OnShowHint();
    const auto& marks = run.dialog->m_display.marks();
    ASSERT_TRUE(run.runUntil([&] { return marks[0] != TovinDisplay::kNoMark; }, 5000));

    const QImage expanded = run.dialog->grab().toImage();
    saveArtifact(expanded, "main-window-expanded.png");
    run.dialog->OnCollapse();
    const QImage collapsed = run.dialog->grab().toImage();
    saveArtifact(collapsed, "main-window-collapsed.png");
}

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
