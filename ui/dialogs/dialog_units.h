#pragma once

#include <QRect>

class QWidget;

namespace brisquel {

// Dialog layouts are given in dialog units, which follow the dialog's font: a horizontal unit is
// a quarter of the font's average character width, a vertical unit an eighth of its height.
class DialogUnits {
  public:
    explicit DialogUnits(const QWidget& dialog);

    int x(int units) const;
    int y(int units) const;
    QRect rect(int x, int y, int width, int height) const;

  private:
    int averageWidth_;
    int height_;
};

// Places `widget` at a rectangle given in dialog units.
void placeInUnits(QWidget& widget, const DialogUnits& units, int x, int y, int width, int height);

}  // namespace brisquel
