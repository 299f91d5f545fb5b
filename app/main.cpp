#include <QApplication>
#include <memory>

#include "app/base_template_dlg.h"
#include "app/qt_timer_host.h"
#include "platform/context.h"
#ifdef BRISQUEL_HAVE_X11
#include "platform/x11/x11_desktop.h"
#endif

namespace brisquel {

// The application object: it runs the main window and ends when the window ends.
class CBaseTemplateApp : public QApplication {
  public:
    using QApplication::QApplication;

    int InitInstance() {
#ifdef BRISQUEL_HAVE_X11
        std::unique_ptr<platform::X11Desktop> desktop = platform::X11Desktop::create();
        if (desktop) platform::setDesktop(desktop.get());
#endif
        QtEventPump pump;
        platform::setEventPump(&pump);
        int result = 0;
        {
            CBaseTemplateDlg dialog;
            dialog.OnInitDialog();
            result = dialog.exec();
        }
        platform::setEventPump(nullptr);
        platform::setDesktop(nullptr);
        return result == QDialog::Accepted || result == QDialog::Rejected ? 0 : 1;
    }
};

}  // namespace brisquel

int main(int argc, char** argv) {
    brisquel::CBaseTemplateApp app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brisquel"));
    QApplication::setDesktopFileName(QStringLiteral("brisquel"));
    return app.InitInstance();
}
