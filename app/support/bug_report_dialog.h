#pragma once

#include <QDialog>
#include <string>

#include "control/bug_report.h"

class QPlainTextEdit;

namespace brisquel {

// The top-level window "Send Bug Report" (window class "libBRDlg"): the report in an editable
// box, with Copy, Save and Close. It deletes itself when closed.
class BugReportDialog : public QDialog {
  public:
    static constexpr const char* kWindowClass = kBugReportWindowClass;
    static constexpr const char* kTitle = kBugReportTitle;

    explicit BugReportDialog(const std::string& report);

    QString reportText() const;

  private:
    void copyReport();
    void saveReport();

    QPlainTextEdit* editReport_ = nullptr;
};

}  // namespace brisquel
