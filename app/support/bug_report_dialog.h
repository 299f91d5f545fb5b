#pragma once

#include <QDialog>
#include <string>

#include "platform/desktop.h"
#include "settings/settings.h"

class QPlainTextEdit;

namespace brisquel {

// What a bug report tells.
struct BugReportFacts {
    std::string context;
    platform::WindowHandle gameWindow = platform::kNoWindow;
    std::string gameTitle;
    std::string lastStatus;
    Settings settings;
    std::string settingsFile;
};

// The report as plain text: the program's version, the facts and every setting, then room for
// the user's own words.
std::string composeBugReport(const BugReportFacts& facts);

// The top-level window "Send Bug Report" (window class "libBRDlg"): the report in an editable
// box, with Copy, Save and Close. It deletes itself when closed.
class BugReportDialog : public QDialog {
  public:
    static constexpr const char* kWindowClass = "libBRDlg";
    static constexpr const char* kTitle = "Send Bug Report";

    explicit BugReportDialog(const std::string& report);

    QString reportText() const;

  private:
    void copyReport();
    void saveReport();

    QPlainTextEdit* editReport_ = nullptr;
};

}  // namespace brisquel
