/*
 * Builds the text of a bug report and shows it in a window where the user can edit, copy or save
 * it. composeBugReport turns the facts into plain text once; from then on the edit box holds the
 * report, and copying and saving both read it from there, so the user's changes are included.
 */
#include "app/support/bug_report_dialog.h"

#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSysInfo>
#include <QVBoxLayout>
#include <cstdio>

#include "platform/window_class.h"

namespace brisquel {
namespace {

std::string line(const char* name, const std::string& value) {
    return std::string(name) + ": " + value + "\n";
}

// Takes the on/off settings as well: alwaysPlayAgain set to false gives "AlwaysPlayAgain: 0".
std::string line(const char* name, int value) {
    return line(name, std::to_string(value));
}

std::string windowText(platform::WindowHandle window) {
    if (window == platform::kNoWindow) return "none";
    // Large enough for a 64-bit handle: "0x", 16 hex digits and the closing null take 19
    // characters.
    char text[24];
    std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(window));
    return text;
}

}  // namespace

// The settings are listed by hand, so a new one shows up in the report once it gets its own line
// here. An empty value still gets its line, with nothing after the colon.
std::string composeBugReport(const BugReportFacts& facts) {
    const Settings& s = facts.settings;
    std::string report = "Brisquel " BRISQUEL_VERSION " bug report\n\n";
    report += line("Asked from", facts.context);
    report += line("System", QSysInfo::prettyProductName().toStdString());
    report += line("Game window", windowText(facts.gameWindow));
    report += line("Game window title", facts.gameTitle);
    report += line("Last screen status", facts.lastStatus);
    report += "\nSettings (" + facts.settingsFile + ")\n";
    report += line("PlaySpeed", s.playSpeed);
    report += line("AlwaysHint", s.alwaysHint);
    report += line("MinimizeToTray", s.minimizeToTray);
    report += line("AlwaysOnTop", s.alwaysOnTop);
    report += line("AlwaysPlayAgain", s.alwaysPlayAgain);
    report += line("PlayTime", s.playTime);
    report += line("PlaySoundOnStart", s.playSoundOnStart);
    report += line("SoundFile", s.soundFile);
    report += "\nWhat happened, and what did you expect?\n\n";
    return report;
}

BugReportDialog::BugReportDialog(const std::string& report) {
    setWindowTitle(QString::fromUtf8(kTitle));
    setObjectName(QString::fromUtf8(kWindowClass));
    // The dialog must be created with new, and whoever keeps a pointer to it needs one that
    // notices the deletion, as BugReporter's QPointer does.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(520, 420);

    editReport_ = new QPlainTextEdit(QString::fromStdString(report), this);
    auto* copy = new QPushButton(QStringLiteral("&Copy"), this);
    auto* save = new QPushButton(QStringLiteral("&Save..."), this);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    connect(copy, &QPushButton::clicked, this, [this] { copyReport(); });
    connect(save, &QPushButton::clicked, this, [this] { saveReport(); });
    // close() is what triggers the deletion; merely hiding the dialog would keep it alive.
    connect(close, &QPushButton::clicked, this, &QDialog::close);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(copy);
    buttons->addWidget(save);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(editReport_);
    layout->addLayout(buttons);

    // The class goes on through Qt's own connection to the X server, where there is one.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    // Off X11 the interface is null and the class stays unset. winId() creates the native window
    // if there is none yet, so the class is in place before the dialog is first shown.
    if (x11 && x11->display())
        platform::setWindowClass(x11->display(), static_cast<platform::WindowHandle>(winId()),
                                 kWindowClass);
}

QString BugReportDialog::reportText() const {
    return editReport_->toPlainText();
}

void BugReportDialog::copyReport() {
    QGuiApplication::clipboard()->setText(reportText());
}

void BugReportDialog::saveReport() {
    const QString name = QFileDialog::getSaveFileName(this, QStringLiteral("Save bug report"),
                                                      QStringLiteral("brisquel-bug-report.txt"),
                                                      QStringLiteral("Text files (*.txt)"));
    // The name is empty when the user cancels the file dialog.
    if (name.isEmpty()) return;
    QFile file(name);
    // An existing file is replaced as a whole, and Text mode writes the platform's line endings.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        file.write(reportText().toUtf8());
    }
}

}  // namespace brisquel
