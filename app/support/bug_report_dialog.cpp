/*
 * Builds the bug-report window in its constructor and lets the user copy the report or save it to
 * a file. Both actions take the text from the edit box at the moment of the click, so they include
 * the user's changes.
 */
#include "app/support/bug_report_dialog.h"

#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/window_class.h"

namespace brisquel {

BugReportDialog::BugReportDialog(const std::string& report) {
    setWindowTitle(QString::fromUtf8(kTitle));
    setObjectName(QString::fromUtf8(kWindowClass));
    // Closing deletes the object, so it must be created with new and watched through a pointer
    // that notices its end, as BugReporter does with QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(520, 420);

    // The box and the buttons have the dialog as parent and are deleted with it.
    editReport_ = new QPlainTextEdit(QString::fromStdString(report), this);
    auto* copy = new QPushButton(QStringLiteral("&Copy"), this);
    auto* save = new QPushButton(QStringLiteral("&Save..."), this);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    connect(copy, &QPushButton::clicked, this, [this] { copyReport(); });
    connect(save, &QPushButton::clicked, this, [this] { saveReport(); });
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
    // winId() makes Qt create the native window now, so the class is set before the window is
    // first shown.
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
    // An empty name means the user cancelled.
    if (name.isEmpty()) return;
    QFile file(name);
    // Truncate replaces an existing file's content, and Text writes the platform's own line ends.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        file.write(reportText().toUtf8());
    }
}

}  // namespace brisquel
