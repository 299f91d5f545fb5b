/*
 * Checks the support menu's entries and the bug report window. The entries run against a recording
 * opener, so the addresses they ask for can be examined without a browser. The report window is
 * looked up among Qt's top-level widgets, then compared with the facts given to the reporter,
 * through a repeated request and a close.
 */
#include "app/support/support_library.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include "app/support/bug_report_dialog.h"
#include "control/site_addresses.h"
#include "qt_test_support.h"
#include "settings/program_path.h"
#include "settings/settings.h"

namespace brisquel {
namespace {

// Finds the report window from outside the reporter. Hidden windows are passed over, so a closed
// one that still exists is not returned; null means none is showing.
BugReportDialog* openBugReport() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* dialog = dynamic_cast<BugReportDialog*>(w); dialog && dialog->isVisible()) {
            return dialog;
        }
    }
    return nullptr;
}

TEST(SupportLibrary, MenuEntriesOpenTheirPages) {
    test::RecordingOpener opener;
    requestAFeature(opener);
    forum(opener);
    helpFile(opener, programFolder());
    // An assertion that stops the test, because the lines below index all three entries.
    ASSERT_EQ(opener.opened.size(), 3u);
    const QUrl site(QString::fromStdString(makerSite()));
    for (const std::string& page : {opener.opened[0], opener.opened[1]})
        EXPECT_EQ(QUrl(QString::fromStdString(page)).host(), site.host()) << page;
    EXPECT_NE(opener.opened[0], opener.opened[1]);
    // The desktop's opener reads the guide's address as a local file.
    const QUrl guide(QString::fromStdString(opener.opened[2]));
    ASSERT_TRUE(guide.isLocalFile()) << guide.toString().toStdString();
    EXPECT_TRUE(QFileInfo(guide.toLocalFile()).isFile());
    EXPECT_EQ(QFileInfo(guide.toLocalFile()).fileName(), QStringLiteral("user-guide.md"));
}

TEST(SupportLibrary, GuideBesideTheProgramComesFirst) {
    QTemporaryDir folder;
    // A folder name that an address must escape.
    const QString inner = folder.filePath(QStringLiteral("my guide #1 %20"));
    ASSERT_TRUE(QDir().mkpath(inner));
    QFile guide(inner + QStringLiteral("/user-guide.md"));
    ASSERT_TRUE(guide.open(QIODevice::WriteOnly));
    guide.close();
    // Unescaped, the '#' would begin the address's fragment and "%20" would be decoded to a blank,
    // so the path read back would name another folder.
    const QUrl address(QString::fromStdString(userGuideAddress(inner.toStdString())));
    ASSERT_TRUE(address.isLocalFile()) << address.toString().toStdString();
    // Canonical paths are compared so that a temporary folder reached through a symbolic link
    // still matches.
    EXPECT_EQ(QFileInfo(address.toLocalFile()).canonicalFilePath(),
              QFileInfo(guide.fileName()).canonicalFilePath());
}

TEST(SupportLibrary, BugReportWindowHoldsTheFacts) {
    Settings settings;
    // Both values differ from the defaults (2 and "Zentorra.wav"), so the report can show them
    // only by reading the record passed in. PlayTime keeps its default 6.
    settings.playSpeed = 7;
    settings.soundFile = "chime.wav";
    BugReporter reporter;
    EXPECT_FALSE(reporter.isOpen());

    reporter.open("hlpmenu", 0x2a00007, "Card game - Browser", "..X.........", settings,
                  "/srv/brisquel/Zentorra.ini");
    BugReportDialog* dialog = openBugReport();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(reporter.isOpen());
    EXPECT_TRUE(dialog->isWindow());
    EXPECT_EQ(dialog->parentWidget(), nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Send Bug Report"));
    EXPECT_EQ(dialog->objectName(), QStringLiteral("libBRDlg"));

    const QString text = dialog->reportText();
    for (const char* part :
         {"hlpmenu", "0x2a00007", "Card game - Browser", "..X.........", "PlaySpeed: 7",
          "SoundFile: chime.wav", "PlayTime: 6", "/srv/brisquel/Zentorra.ini"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << " missing in\n"
                                                            << text.toStdString();
    }

    // A second request brings the same window forward.
    reporter.open("again", platform::kNoWindow, "", "", settings, "");
    // The same pointer shows that no second window took its place, and the next check that the
    // first report's text was kept.
    EXPECT_EQ(openBugReport(), dialog);
    EXPECT_FALSE(dialog->reportText().contains(QStringLiteral("again")));

    dialog->close();
    EXPECT_FALSE(reporter.isOpen());
}

}  // namespace
}  // namespace brisquel
