#pragma once

#include <QPointer>
#include <string>

#include "app/support/bug_report_dialog.h"
#include "control/link_opener.h"
#include "control/site_addresses.h"
#include "platform/desktop.h"
#include "settings/settings.h"

class QWidget;

namespace brisquel {

// The maker's support entry points behind the menus. Each shows its own user interface (a page
// opened through `links`, or a window) and returns at once.

// "Request a feature": the maker's feature-request page.
void requestAFeature(LinkOpener& links);
// "Website": the maker's forum.
void forum(LinkOpener& links);
// "Instructions": the user guide shipped with the program in `programFolder`.
void helpFile(LinkOpener& links, const std::string& programFolder);

// The bug-report window of one main window. User-interface thread only.
class BugReporter {
  public:
    // "Submit a bug report": opens (or brings to the front) the top-level window "Send Bug
    // Report", window class "libBRDlg", holding a plain-text report the user may edit, copy or
    // save. Nothing is sent anywhere. `context` says where the report was asked for;
    // `gameWindow` is the game's window (kNoWindow when none is known), `gameTitle` its title and
    // `lastStatus` the last screen status read; the report lists `settings` and the settings
    // file they came from. Given an `owner`, the window belongs to it and stays in front of it.
    void open(const char* context, platform::WindowHandle gameWindow, const std::string& gameTitle,
              const std::string& lastStatus, const Settings& settings,
              const std::string& settingsFile, QWidget* owner = nullptr);

    // Whether the bug-report window is open; the watch tick pauses while it is.
    bool isOpen() const;

  private:
    QPointer<BugReportDialog> window_;
};

}  // namespace brisquel
