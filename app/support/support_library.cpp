#include "app/support/support_library.h"

#include <QFileInfo>
#include <QPointer>
#include <QUrl>

#include "app/support/bug_report_dialog.h"
#include "settings/config.h"
#include "settings/program_path.h"
#include "settings/settings.h"
#include "ui/links/link_opener.h"
#include "ui/links/site_addresses.h"

namespace brisquel {
namespace {

QPointer<BugReportDialog> openReport;

}  // namespace

void RequestAFeature() {
    openLink(makerPage(QStringLiteral("/request-a-feature.php")));
}

void Forum() {
    openLink(makerPage(QStringLiteral("/forum/")));
}

void HelpFile() {
    openLink(userGuideAddress());
}

QUrl userGuideAddress() {
    const QString program = QString::fromStdString(ProgramFolder());
    const QString candidates[] = {
        program + QStringLiteral("/user-guide.md"),
        program + QStringLiteral("/../share/doc/brisquel/user-guide.md"),
        QStringLiteral(BRISQUEL_DOCS_DIR "/user-guide.md"),
    };
    for (const QString& candidate : candidates) {
        const QFileInfo file(candidate);
        if (file.isFile()) return QUrl::fromLocalFile(file.canonicalFilePath());
    }
    return makerPage(QStringLiteral("/help/"));
}

void BugReport(const char* context, platform::WindowHandle gameWindow, const std::string& gameTitle,
               const std::string& lastStatus, QWidget* owner) {
    if (!openReport) {
        const BugReportFacts facts{
            context ? context : "", gameWindow, gameTitle, lastStatus, settings, CConfig().path()};
        openReport = new BugReportDialog(composeBugReport(facts));
        // An owned window stays in front of its owner, also of one that stays on top.
        if (owner != nullptr) openReport->setParent(owner, openReport->windowFlags());
    }
    openReport->show();
    openReport->raise();
    openReport->activateWindow();
}

bool BugReportWindowOpen() {
    return openReport && openReport->isVisible();
}

}  // namespace brisquel
