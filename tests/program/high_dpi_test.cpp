#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <cstdlib>

#include "tests/program/main_window_fixture.h"
#include "ui/pictures.h"

// Runs under a forced resolution of 144 dpi (QT_FONT_DPI): with Qt's scaling, which then scales
// every window by 1.5 as it does for Xft.dpi 144, or with the scaling switched off
// (QT_ENABLE_HIGHDPI_SCALING=0), where only the logical resolution of texts rises.

using namespace brisquel;
using namespace brisquel::testing;

namespace {

constexpr int kSkinId = MainWindow::kSkinId;

practice::Options quickGame() {
    practice::Options o;
    o.seed = 5;
    o.pairs = 3;
    return o;
}

QRect toQRect(const platform::Rect& r) {
    return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
}

// The share of skin pixels in `rows` (client coordinates) that the window shows within a
// small tolerance, sampled at the centre of each logical pixel of the grab.
double skinMatch(const QImage& shot, double ratio, int menuHeight, const QImage& skin,
                 const QRect& rows) {
    int same = 0;
    int all = 0;
    for (int y = rows.top(); y <= rows.bottom(); ++y) {
        for (int x = rows.left(); x <= rows.right(); ++x) {
            const QColor want = skin.pixelColor(x, y);
            const QColor got = shot.pixelColor(static_cast<int>((x + 0.5) * ratio),
                                               static_cast<int>((y + menuHeight + 0.5) * ratio));
            ++all;
            if (std::abs(want.red() - got.red()) <= 40 &&
                std::abs(want.green() - got.green()) <= 40 &&
                std::abs(want.blue() - got.blue()) <= 40)
                ++same;
        }
    }
    return all == 0 ? 0.0 : static_cast<double>(same) / all;
}

}  // namespace

TEST(HighResolution, WindowKeepsTheSkinWholeWithTextsClearOfTheButtons) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(qgetenv("QT_FONT_DPI"), "144") << "run with QT_FONT_DPI=144";
    const bool scaled = qgetenv("QT_ENABLE_HIGHDPI_SCALING") != "0";
    if (scaled) {
        EXPECT_DOUBLE_EQ(screen->devicePixelRatio(), 1.5);
    } else {
        EXPECT_DOUBLE_EQ(screen->devicePixelRatio(), 1.0);
        EXPECT_DOUBLE_EQ(screen->logicalDotsPerInch(), 144.0);
    }

    MainWindowRun run(quickGame(), fastIni());
    MainWindow& d = *run.dialog;
    d.setSlotText(2, "Games: 0", true);
    d.setSlotText(3, "Won: 0", true);
    d.setSlotText(4, "Elapsed: 0:01", true);
    const QImage skin = toQImage(loadPicture(kSkinId)).convertToFormat(QImage::Format_RGB32);

    // The client area is the skin, no more and no less, below the menu bar.
    const QRect client = d.contentsRect();
    EXPECT_EQ(client.size(), skin.size());
    EXPECT_EQ(client.bottom(), d.height() - 1);
    EXPECT_EQ(d.display().geometry(), QRect(8, 11 + client.top(), 212, 177));

    // Every text slot lies inside the client area and clear of every button.
    for (std::size_t slot = 0; slot < d.slotRects().size(); ++slot) {
        const QRect text = toQRect(d.slotRects()[slot]);
        EXPECT_TRUE(client.contains(text)) << "slot " << slot;
        for (const QWidget* button : {static_cast<QWidget*>(&d.autoPlayButton()),
                                      static_cast<QWidget*>(&d.showHintButton()),
                                      static_cast<QWidget*>(&d.playHintButton()),
                                      static_cast<QWidget*>(&d.collapseButton())})
            EXPECT_FALSE(text.intersects(button->geometry())) << "slot " << slot;
    }

    // The window shows the skin down to its last row, at the screen's scale: no black band.
    const QPixmap grab = d.grab();
    const double ratio = grab.devicePixelRatio();
    EXPECT_DOUBLE_EQ(ratio, scaled ? 1.5 : 1.0);
    const QImage shot = grab.toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shot.height(), static_cast<int>(d.height() * ratio + 0.5));
    const int w = skin.width();
    const int h = skin.height();
    // Between the statistics and the buttons, and between the buttons and the status line.
    EXPECT_GT(skinMatch(shot, ratio, client.top(), skin, QRect(0, 219, w, 14)), 0.95);
    EXPECT_GT(skinMatch(shot, ratio, client.top(), skin, QRect(0, 299, w, 9)), 0.95);
    EXPECT_GT(skinMatch(shot, ratio, client.top(), skin, QRect(0, h - 2, w, 2)), 0.95);
}
