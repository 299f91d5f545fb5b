#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include "platform/bitmap.h"
#include "practice/practice_game.h"

namespace brisquel::practice {

// Shows the practice game's frames at 1:1 and turns presses of the left button into clicks.
// Every event of the game is printed as one line of JSON on standard output.
class PracticeWindow : public QWidget {
  public:
    explicit PracticeWindow(const Options& options, QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    std::uint32_t now() const { return static_cast<std::uint32_t>(clock_.elapsed()); }
    // Moves time on, prints what happened and repaints when the frame changed.
    void step();

    PracticeGame game_;
    QElapsedTimer clock_;
    QTimer timer_;
    platform::Bitmap frame_;
    GameView shown_;  // the view the frame was drawn from
    bool quitting_ = false;
};

// The picture's pixels as an image (sharing no memory with it).
QImage toImage(const platform::Bitmap& bitmap);

}  // namespace brisquel::practice
