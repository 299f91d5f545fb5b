/*
 * Shows a one-time, non-modal explanation when no game window is found in a Wayland session that
 * the desktop in use cannot fully see. The watch tick may call in every half second; shown_ makes
 * the calls after the first relevant one return at once, and a setting can turn the notice off for
 * later runs.
 */
#include "app/wayland_notice.h"

#include <QCheckBox>
#include <QMessageBox>

#include "platform/session.h"
#include "settings/config.h"

namespace brisquel {

namespace {

const char* const kText =
    "Brisquel cannot find the game's window.\n\n"
    "This desktop runs a Wayland session, and Brisquel reaches it through X11 here: it sees and "
    "clicks only programs that run as X11 programs. A browser that runs as a native Wayland "
    "program is invisible to it.\n\n"
    "What to do:\n"
    "- Start the browser as an X11 program: Chromium with --ozone-platform=x11, Firefox with "
    "MOZ_ENABLE_WAYLAND=0 in its environment.\n"
    "- On a wlroots desktop such as sway, start Brisquel from inside the session: it then uses "
    "its Wayland backend and sees every window.\n"
    "- On GNOME or KDE, start Brisquel again and answer the desktop's \"Remote desktop\" "
    "dialog: switch on \"Allow remote interaction\", then press Share.\n\n"
    "The user guide's section \"Wayland sessions\" tells more.";

}  // namespace

QMessageBox* WaylandNotice::box() const {
    return box_;
}

void WaylandNotice::gameNotFound(platform::Desktop& desktop, const ProgramPlace& place,
                                 QWidget* parent) {
    if (shown_) return;
    if (!platform::waylandSession() || desktop.seesWaylandWindows()) return;
    // Set before the setting is read, so the settings file is consulted at most once per run, also
    // when the notice is turned off.
    shown_ = true;
    // A missing key reads as 1, which shows the notice.
    if (CConfig(place).getInt(kSection, kKey, 1) == 0) return;

    // Why the desktop in use cannot see the game comes first, when the start-up knows it.
    QString text = QString::fromUtf8(kText);
    const std::string reason = desktop.fallbackNotice();
    if (!reason.empty()) text = QString::fromStdString(reason) + QStringLiteral("\n\n") + text;
    auto* box = new QMessageBox(QMessageBox::Information, QString::fromLatin1(kTitle), text,
                                QMessageBox::Ok, parent);
    box->setCheckBox(new QCheckBox(QStringLiteral("Do not show this again"), box));
    // The box deletes itself on closing, and box_ then becomes null by itself.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    // The play loop goes on while the notice shows; the choice is stored when it closes.
    QObject::connect(box, &QMessageBox::finished, box, [box, place] {
        if (box->checkBox()->isChecked()) CConfig(place).writeInt(kSection, kKey, 0);
    });
    box_ = box;
    box->show();
}

}  // namespace brisquel
