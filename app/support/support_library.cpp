/*
 * Carries out the support commands. The page commands build an address and hand it to the given
 * LinkOpener, while BugReporter keeps at most one report window and reuses it as long as it
 * exists.
 */
#include "app/support/support_library.h"

#include <QFileInfo>
#include <QUrl>

#include "ui/links/site_addresses.h"

namespace brisquel {

void requestAFeature(LinkOpener& links) {
    links.open(makerPage(QStringLiteral("/request-a-feature.php")));
}

void forum(LinkOpener& links) {
    links.open(makerPage(QStringLiteral("/forum/")));
}

void helpFile(LinkOpener& links, const std::string& programFolder) {
    links.open(userGuideAddress(programFolder));
}

QUrl userGuideAddress(const std::string& programFolder) {
    const QString program = QString::fromStdString(programFolder);
    const QString candidates[] = {
        program + QStringLiteral("/user-guide.md"),
        program + QStringLiteral("/../share/doc/brisquel/user-guide.md"),
        QStringLiteral(BRISQUEL_DOCS_DIR "/user-guide.md"),
    };
    for (const QString& candidate : candidates) {
        const QFileInfo file(candidate);
        // isFile() passes over a folder of that name. The canonical path removes the "..":
        // /usr/bin/../share/doc/brisquel becomes /usr/share/doc/brisquel.
        if (file.isFile()) return QUrl::fromLocalFile(file.canonicalFilePath());
    }
    return makerPage(QStringLiteral("/help/"));
}

void BugReporter::open(const char* context, platform::WindowHandle gameWindow,
                       const std::string& gameTitle, const std::string& lastStatus,
                       const Settings& settings, const std::string& settingsFile, QWidget* owner) {
    // The pointer turns null when the closed dialog deletes itself. Until then the existing report
    // stays, with the user's edits, and the new arguments are not used.
    if (!window_) {
        const BugReportFacts facts{
            context ? context : "", gameWindow, gameTitle, lastStatus, settings, settingsFile};
        window_ = new BugReportDialog(composeBugReport(facts));
        // An owned window stays in front of its owner, also of one that stays on top.
        if (owner != nullptr) window_->setParent(owner, window_->windowFlags());
    }
    // Changing the parent hides a widget, so showing has to come after it.
    window_->show();
    window_->raise();
    window_->activateWindow();
}

bool BugReporter::isOpen() const {
    return window_ && window_->isVisible();
}

}  // namespace brisquel
