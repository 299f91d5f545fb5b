/*
 * Opens the support pages through the caller's LinkOpener and manages the single bug-report
 * window. The window deletes itself on closing, which clears window_, so the next open() builds a
 * new one from fresh facts.
 */
#include "app/support/support_library.h"

#include <QSysInfo>

#include "control/bug_report.h"

namespace brisquel {

void requestAFeature(LinkOpener& links) {
    links.open(makerPage("/request-a-feature.php"));
}

void forum(LinkOpener& links) {
    links.open(makerPage("/forum/"));
}

void helpFile(LinkOpener& links, const std::string& programFolder) {
    links.open(userGuideAddress(programFolder));
}

void BugReporter::open(const char* context, platform::WindowHandle gameWindow,
                       const std::string& gameTitle, const std::string& lastStatus,
                       const Settings& settings, const std::string& settingsFile, QWidget* owner) {
    // While a window exists, the arguments are ignored and it keeps its text with the user's
    // edits.
    if (!window_) {
        // A null context becomes an empty text, as std::string cannot be built from null.
        const BugReportFacts facts{context ? context : "",
                                   QSysInfo::prettyProductName().toStdString(),
                                   gameWindow,
                                   gameTitle,
                                   lastStatus,
                                   settings,
                                   settingsFile};
        window_ = new BugReportDialog(composeBugReport(facts));
        // An owned window stays in front of its owner, also of one that stays on top.
        if (owner != nullptr) window_->setParent(owner, window_->windowFlags());
    }
    // Must follow setParent(), which hides a widget.
    window_->show();
    window_->raise();
    window_->activateWindow();
}

bool BugReporter::isOpen() const {
    return window_ && window_->isVisible();
}

}  // namespace brisquel
