/*
 * Builds the About box from positions in dialog units and handles its two links by hand. The
 * constructor places the labels, the OK button and the notices, and creates two hidden widgets
 * that serve only as rectangles. Painting, the pointer's shape and clicks all ask `websiteArea()`
 * and `contactArea()` for those rectangles, so a link's text and its active area move together
 * when the layout changes.
 */
#include "ui/dialogs/about_dialog.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "control/site_addresses.h"
#include "resources/art/art.h"
#include "resources/program_caption.h"
#include "ui/dialogs/dialog_units.h"
#include "ui/dialogs/icon_pixmap.h"

namespace brisquel {
namespace {

const QColor kLinkColour(0, 0, 255);

const char* const kNoticeLine =
    "A helper for a card-matching game.\n"
    "It only looks at the screen and clicks the mouse.";
const char* const kLegalNotice =
    "Provided as is, without warranty of any kind. Use it at your own risk and within the "
    "rules of the sites you play on.";
const char* const kNamesNotice =
    "Pogo and the other game and site names belong to their owners, who do not make, endorse "
    "or support Brisquel.";

// The font has a fixed pixel size while the box follows the dialog's font, so a larger dialog font
// gives the text more room instead of larger letters. The id becomes the object name, by which the
// box can be found.
QLabel* makeNoticeBox(QWidget* dialog, const DialogUnits& units, int id, const char* text, int x,
                      int y, int width, int height) {
    auto* box = new QLabel(QString::fromUtf8(text), dialog);
    box->setObjectName(QString::number(id));
    box->setAlignment(Qt::AlignCenter);
    box->setWordWrap(true);
    box->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    QFont small = box->font();
    small.setPixelSize(11);
    small.setWeight(QFont::ExtraLight);
    box->setFont(small);
    placeInUnits(*box, units, x, y, width, height);
    return box;
}

// The widget stays hidden but keeps its geometry, which is all that is used of it. If it were
// shown, it would be the widget under the pointer and, having no mouse tracking of its own, would
// keep plain moves from reaching the dialog.
QWidget* makeHotArea(QWidget* dialog, const DialogUnits& units, int id, int x, int y, int width,
                     int height) {
    auto* area = new QWidget(dialog);
    area->setObjectName(QString::number(id));
    placeInUnits(*area, units, x, y, width, height);
    area->hide();
    return area;
}

QLabel* makeText(QWidget* dialog, const DialogUnits& units, const QString& text, int x, int y,
                 int width, int height, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop) {
    auto* label = new QLabel(text, dialog);
    // Keeps Qt from guessing that a text is rich text and reading markup in it.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment);
    placeInUnits(*label, units, x, y, width, height);
    return label;
}

}  // namespace

CAboutDlg::CAboutDlg(LinkOpener& links, QWidget* parent) : QDialog(parent), links_(links) {
    setWindowTitle(QStringLiteral("About Brisquel"));
    // Measured from this dialog's font, so it has to exist before anything is placed. With
    // characters 8 pixels wide on average and 16 high, 237 x 140 units make 474 x 280 pixels.
    const DialogUnits units(*this);
    setFixedSize(units.x(237), units.y(140));
    // Without tracking, moves arrive only while a button is held, and the hand would not show when
    // the pointer merely passes over a link.
    setMouseTracking(true);

    auto* icon = new QLabel(this);
    icon->setPixmap(iconPixmap(art::kProgramIcon));
    icon->move(units.x(11), units.y(17));
    // The label takes the size of its picture; only its position is in units.
    icon->adjustSize();
    makeText(this, units, QString::fromLatin1(resources::kProgramCaption), 40, 10, 119, 8);
    makeText(this, units, QString::fromUtf8(kNoticeLine), 40, 25, 181, 25);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    placeInUnits(*ok, units, 180, 7, 50, 14);
    connect(ok, &QPushButton::clicked, this, &CAboutDlg::accept);

    makeText(this, units, QStringLiteral("Contact"), 9, 51, 88, 8, Qt::AlignHCenter | Qt::AlignTop);
    makeText(this, units, QStringLiteral("Website"), 137, 51, 88, 8,
             Qt::AlignHCenter | Qt::AlignTop);
    // Both areas start at 61, below the captions that end at 59, and stop at 72, above the first
    // notice at 74.
    hotWebsite_ = makeHotArea(this, units, 1062, 141, 61, 89, 11);
    hotContact_ = makeHotArea(this, units, 1063, 7, 61, 110, 11);
    makeNoticeBox(this, units, 1000, kLegalNotice, 7, 74, 223, 24);
    makeNoticeBox(this, units, 999, kNamesNotice, 7, 99, 223, 37);
}

// The geometry is relative to the parent, the dialog itself, so it can be compared with mouse
// positions and painted into without conversion.
QRect CAboutDlg::websiteArea() const {
    return hotWebsite_->geometry();
}

QRect CAboutDlg::contactArea() const {
    return hotContact_->geometry();
}

void CAboutDlg::paintEvent(QPaintEvent* event) {
    // The base class paints first, so that the link texts end up on top.
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(kLinkColour);
    painter.drawText(websiteArea(), Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                     QString::fromStdString(makerSiteName()));
    painter.drawText(contactArea(), Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                     QString::fromStdString(supportEmail()));
}

void CAboutDlg::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (websiteArea().contains(at) || contactArea().contains(at)) {
        setCursor(Qt::PointingHandCursor);
    } else {
        // Drops the dialog's own pointer shape, so the inherited one shows again.
        unsetCursor();
    }
    QDialog::mouseMoveEvent(event);
}

void CAboutDlg::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        // A link opens on the press, not on the release. The areas do not overlap (contact spans 7
        // to 117 units, the web site starts at 141), so one press opens at most one link.
        if (websiteArea().contains(at)) links_.open(makerSite());
        // The text drawn here is the support mail address, but the click opens the contact page on
        // the web site.
        if (contactArea().contains(at)) links_.open(makerPage("/contact-support.php"));
    }
    QDialog::mousePressEvent(event);
}

}  // namespace brisquel
