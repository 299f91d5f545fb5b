#include "practice/window/practice_window.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <cstdio>

namespace brisquel::practice {

namespace {

// After the last game asked for, the end box stays up this long before the program ends, so a
// watching assistant can read it.
constexpr int kQuitDelayMs = 3000;
constexpr int kStepMs = 15;

}  // namespace

// Qt's RGB32 wants the unused byte at 0xFF: a compositing desktop (any Wayland one) takes it
// for alpha and would otherwise blend the game with what lies behind the window.
QImage toImage(const platform::Bitmap& bitmap) {
    QImage image(bitmap.width(), bitmap.height(), QImage::Format_RGB32);
    for (std::int32_t y = 0; y < bitmap.height(); ++y) {
        const std::uint32_t* source = bitmap.row(y);
        auto* target = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        for (std::int32_t x = 0; x < bitmap.width(); ++x) target[x] = source[x] | 0xFF000000u;
    }
    return image;
}

PracticeWindow::PracticeWindow(const Options& options, QWidget* parent)
    : QWidget(parent), game_(options, 0) {
    clock_.start();
    setWindowTitle("Brisquel Practice");
    setFixedSize(kAreaWidth, kAreaHeight);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    shown_ = game_.view();
    game_.render(frame_);
    connect(&timer_, &QTimer::timeout, this, [this] { step(); });
    timer_.start(kStepMs);
    step();
}

void PracticeWindow::step() {
    game_.tick(now());
    for (const GameEvent& e : game_.takeEvents()) {
        std::printf("%s\n", toJson(e).c_str());
        std::fflush(stdout);
    }
    if (game_.finished() && !quitting_) {
        quitting_ = true;
        QTimer::singleShot(kQuitDelayMs, qApp, &QApplication::quit);
    }
    if (game_.view() == shown_) return;
    shown_ = game_.view();
    game_.render(frame_);
    update();
}

void PracticeWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, toImage(frame_));
}

void PracticeWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint();
    game_.click({at.x(), at.y()}, now());
    step();
}

void PracticeWindow::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    game_.setPointer(Point{at.x(), at.y()});
    step();
}

void PracticeWindow::leaveEvent(QEvent*) {
    game_.setPointer(std::nullopt);
    step();
}

}  // namespace brisquel::practice
