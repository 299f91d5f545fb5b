/*
 * Compares grabs of the main window pixel by pixel with the pictures it is built from. Each test
 * plays the practice game to a scene, asks for a hint, waits on virtual time for the marker and
 * then takes the grab. Positions in the panel become window positions by adding the display's
 * corner, and opaqueMismatches counts the pixels that differ there. The grabs can also be saved
 * for viewing, which has no effect on the results.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <cstdlib>
#include <string>

#include "practice/perfect_player.h"
#include "tests/program/main_window_fixture.h"
#include "ui/pictures.h"

using namespace brisquel;
using namespace brisquel::testing;
using practice::Scene;

namespace {

constexpr int kMarkerId = 158;
constexpr int kShowHintDisabledFace = 163;
constexpr int kExpandFace = 141;
// From the corner of the marker picture to the point it marks: a mark at (60, 60) puts the corner
// at (48, 48) in the panel.
constexpr platform::Point kMarkerHalf{12, 12};

// Writes nothing when the variable is unset or empty. The result of save() is not checked, so a
// failed write does not fail a test.
void saveArtifact(const QImage& picture, const std::string& name) {
    const char* folder = std::getenv("BRISQUEL_TEST_ARTIFACTS");
    if (folder == nullptr || *folder == '\0') return;
    QDir().mkpath(QString::fromLocal8Bit(folder));
    picture.save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + QString::fromStdString(name));
}

QImage grabOf(QWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

platform::Point toPoint(QPoint p) {
    return {p.x(), p.y()};
}

// Pixels of `picture` other than pure white that differ from `shot` where the picture's corner
// lies at `at`. Only pixels inside `within` and outside `skip` (shot coordinates) count.
int opaqueMismatches(const QImage& shot, const platform::Bitmap& picture, platform::Point at,
                     const QRect& within, const QRect& skip = {}) {
    int wrong = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const std::uint32_t pixel = picture.row(y)[x] & 0xFFFFFF;
            const QPoint p(at.x + x, at.y + y);
            // White counts as see-through in these pictures, so whatever shows there is accepted.
            // `within` must lie inside the shot, because it also keeps pixel() below within the
            // image.
            if (pixel == 0xFFFFFF || !within.contains(p) || skip.contains(p)) continue;
            if ((shot.pixel(p) & 0xFFFFFF) != pixel) ++wrong;
        }
    }
    return wrong;
}

// Asks for a hint and waits for its marker; returns the marked point of the panel.
platform::Point showHint(MainWindowRun& run) {
    run.dialog->assistant().showHint();
    // A reference, so the condition sees the marks change while the clock runs.
    const auto& marks = run.dialog->assistant().panel().marks();
    // EXPECT and not ASSERT, as a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(run.runUntil([&] { return marks[0] != HintPanel::kNoMark; }, 5000));
    return marks[0];
}

}  // namespace

TEST(WindowPictures, BoardAndMarkerExpandedThenTheSameFooterCollapsed) {
    practice::Options o;
    o.seed = 31;
    o.pairs = 12;
    MainWindowRun run(o, fastIni());
    ASSERT_TRUE(run.waitUntilMonitoring());
    ASSERT_NO_FATAL_FAILURE(run.userPlayTo(Scene::MainBoard));
    // The user plays a few moves, so the board shows faces and empty places.
    for (int i = 0; i < 6; ++i)
        run.practice.userClick(*practice::perfectMove(run.practice.game.view()));
    // Gives the window time to read the board after the last move, before the hint is asked for.
    run.runFor(1000);
    MainWindow& d = *run.dialog;
    const platform::Point mark = showHint(run);

    const QImage expanded = grabOf(d);
    saveArtifact(expanded, "main-window-expanded.png");
    const platform::Point panel = toPoint(d.display().pos());
    // Height of the menu bar, which is in the grab but not in the skin.
    const int top = d.contentsRect().top();

    // The marker sits on the marked point; the board covers the panel's picture area.
    const platform::Bitmap marker = loadPicture(kMarkerId);
    const platform::Point markerAt{panel.x + mark.x - kMarkerHalf.x,
                                   panel.y + mark.y - kMarkerHalf.y};
    EXPECT_EQ(opaqueMismatches(expanded, marker, markerAt, d.display().geometry()), 0);
    const QImage skin = toQImage(loadPicture(MainWindow::kSkinId));
    int changed = 0;
    int total = 0;
    // The board area starts at (1, 6) inside the panel.
    for (int y = 6; y < 6 + HintPanel::kMaxBoardHeight; ++y) {
        for (int x = 1; x < 1 + HintPanel::kMaxBoardWidth; ++x, ++total) {
            const QPoint inWindow(panel.x + x, panel.y + y);
            if (expanded.pixel(inWindow) != skin.pixel(inWindow - QPoint(0, top))) ++changed;
        }
    }
    // Half is enough, since single board pixels may happen to have the skin's colour.
    EXPECT_GT(changed, total / 2);

    // Collapsed, the window shows the skin from the collapse offset on: everything but the two
    // buttons whose faces change looks as in the bottom of the expanded window.
    d.onCollapse();
    const QImage collapsed = grabOf(d);
    saveArtifact(collapsed, "main-window-collapsed.png");
    ASSERT_EQ(collapsed.height(), expanded.height() - layout::kCollapseOffset);
    const QRect showHint = d.showHintButton().geometry();
    const QRect collapse = d.collapseButton().geometry();
    int different = 0;
    // Starts below the menu bar, which stays in place. Row y of the collapsed window is row y +
    // kCollapseOffset of the expanded one.
    for (int y = top; y < collapsed.height(); ++y)
        for (int x = 0; x < collapsed.width(); ++x)
            if (!showHint.contains(x, y) && !collapse.contains(x, y) &&
                collapsed.pixel(x, y) != expanded.pixel(x, y + layout::kCollapseOffset))
                ++different;
    EXPECT_EQ(different, 0);
    EXPECT_EQ(opaqueMismatches(collapsed, loadPicture(kShowHintDisabledFace),
                               toPoint(showHint.topLeft()), showHint),
              0);
    EXPECT_EQ(opaqueMismatches(collapsed, loadPicture(kExpandFace), toPoint(collapse.topLeft()),
                               collapse),
              0);
}

// `position` is the index of the button's picture among the regions read from the game. `anchor`
// is, in panel coordinates, both the picture's top left corner and the marked point.
struct ButtonScreenCase {
    Scene scene;
    int position;
    platform::Point anchor;
};

TEST(WindowPictures, ButtonScreenShowsTheButtonsPictureWithTheMarkerOnIt) {
    const ButtonScreenCase cases[] = {
        {Scene::Title, 0, {60, 60}},
        {Scene::Welcome, 1, {60, 80}},
    };
    for (const ButtonScreenCase& c : cases) {
        const std::string name(practice::sceneName(c.scene));
        SCOPED_TRACE(name);
        MainWindowRun run(practice::Options{}, fastIni());
        ASSERT_TRUE(run.waitUntilMonitoring());
        ASSERT_NO_FATAL_FAILURE(run.userPlayTo(c.scene));
        const platform::Point mark = showHint(run);
        ASSERT_EQ(mark, c.anchor);

        const QImage shot = grabOf(*run.dialog);
        saveArtifact(shot, "main-window-" + name + ".png");
        const platform::Point panel = toPoint(run.dialog->display().pos());
        const platform::Bitmap& button = run.dialog->assistant()
                                             .gameScreen()
                                             .pictures.regions[static_cast<std::size_t>(c.position)]
                                             .bitmap();
        // A picture without pixels would give zero mismatches and pass unnoticed.
        ASSERT_FALSE(button.isNull());
        const platform::Bitmap marker = loadPicture(kMarkerId);
        const platform::Point markerAt{panel.x + mark.x - kMarkerHalf.x,
                                       panel.y + mark.y - kMarkerHalf.y};
        // The marker is centred on the button's corner and covers part of it, so its box is left
        // out of the button's comparison.
        const QRect markerBox(markerAt.x, markerAt.y, marker.width(), marker.height());
        const QRect panelRect = run.dialog->display().geometry();
        EXPECT_EQ(opaqueMismatches(shot, button, {panel.x + c.anchor.x, panel.y + c.anchor.y},
                                   panelRect, markerBox),
                  0);
        // The marker lies on top, so nothing is skipped for it.
        EXPECT_EQ(opaqueMismatches(shot, marker, markerAt, panelRect), 0);
    }
}
