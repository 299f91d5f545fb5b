/*
 * Turns layout numbers into whole pixels using two font measures taken once in the constructor, so
 * a later font change needs a new object.
 */
#include "ui/dialogs/dialog_units.h"

#include <QFontMetrics>
#include <QWidget>

namespace brisquel {
namespace {

int averageCharacterWidth(const QFontMetrics& metrics) {
    const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The 52 letters divided by 26 give twice the average width, and adding 1 before halving
    // rounds it up: 390 pixels give 15, then 16 / 2 = 8.
    return (metrics.horizontalAdvance(alphabet) / 26 + 1) / 2;
}

}  // namespace

DialogUnits::DialogUnits(const QWidget& dialog)
    : averageWidth_(averageCharacterWidth(dialog.fontMetrics())),
      height_(dialog.fontMetrics().height()) {}

int DialogUnits::x(int units) const {
    // Multiplying first keeps the precision: with an average width of 7, 237 units give 1659 / 4 =
    // 414, while 7 / 4 taken first would give 237.
    return units * averageWidth_ / 4;
}

int DialogUnits::y(int units) const {
    return units * height_ / 8;
}

QRect DialogUnits::rect(int x0, int y0, int width, int height) const {
    return QRect(x(x0), y(y0), x(width), y(height));
}

void placeInUnits(QWidget& widget, const DialogUnits& units, int x, int y, int width, int height) {
    widget.setGeometry(units.rect(x, y, width, height));
}

}  // namespace brisquel
