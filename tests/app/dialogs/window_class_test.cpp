#include <gtest/gtest.h>
#include <QApplication>
#include <QWidget>

#include "app/support/bug_report_dialog.h"
#include "app/support/support_library.h"

// Xlib after Qt.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace brisquel {
namespace {

// The watch tick finds the bug-report window by its X11 class, so the class must really be on
// the window, not only on the Qt object.
TEST(BugReportWindow, CarriesItsClassOnTheDisplay) {
    int argc = 1;
    char name[] = "brisquel-x11-tests";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);

    BugReporter reporter;
    reporter.open("hlpmenu", platform::kNoWindow, "", "", Settings{}, "");
    BugReportDialog* dialog = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* d = dynamic_cast<BugReportDialog*>(w); d && d->isVisible()) dialog = d;
    }
    ASSERT_NE(dialog, nullptr);
    QApplication::processEvents();

    auto* x11 = app.nativeInterface<QNativeInterface::QX11Application>();
    ASSERT_NE(x11, nullptr);
    XClassHint hint{};
    ASSERT_NE(XGetClassHint(x11->display(), static_cast<Window>(dialog->winId()), &hint), 0);
    const std::string windowClass = hint.res_class ? hint.res_class : "";
    XFree(hint.res_name);
    XFree(hint.res_class);
    EXPECT_EQ(windowClass, "libBRDlg");

    dialog->close();
}

}  // namespace
}  // namespace brisquel
