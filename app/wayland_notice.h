#pragma once

#include <QPointer>

#include "platform/desktop.h"
#include "settings/program_path.h"

class QMessageBox;
class QWidget;

namespace brisquel {

// Tells the user, once per run, why no game window is found in a Wayland session when the
// desktop in use cannot see Wayland windows, and what to do about it. A ticked "Do not show
// this again" writes "WaylandNotice:=0" in the "GENERAL" section, which turns it off for good.
class WaylandNotice {
  public:
    static constexpr const char* kSection = "GENERAL";
    static constexpr const char* kKey = "WaylandNotice:";
    static constexpr const char* kTitle = "Brisquel in a Wayland session";

    // Called on each watch tick that finds no game window on `desktop`; the choice is kept in
    // the settings file of `place`.
    void gameNotFound(platform::Desktop& desktop, const ProgramPlace& place, QWidget* parent);
    // The open notice, or null.
    QMessageBox* box() const;

  private:
    bool shown_ = false;
    QPointer<QMessageBox> box_;
};

}  // namespace brisquel
