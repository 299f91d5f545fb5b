#include <QApplication>
#include <QStringList>
#include <cstdio>
#include <memory>

#include "app/command_line.h"
#include "app/main_window.h"
#include "app/qt_timer_host.h"
#include "platform/host.h"
#include "platform/open_desktop.h"
#include "screen/matching_templates.h"

namespace brisquel {

// The application object: it runs the main window and ends when the window ends.
class CBaseTemplateApp : public QApplication {
  public:
    using QApplication::QApplication;

    int initInstance() {
        const ProgramPlace place = ProgramPlace::ofRunningProgram();
        screen::readUserTemplatesFrom(place);
        const std::unique_ptr<platform::Desktop> desktop = platform::openDesktop(place.folder());
        platform::EmptyDesktop noDesktop;
        platform::SystemClock clock;
        QtEventPump pump;
        const platform::Host host{desktop ? *desktop : noDesktop, clock, pump};
        int result = 0;
        {
            MainWindow dialog(host, place);
            dialog.onInitDialog();
            result = dialog.exec();
            // A user who started the program from a terminal sees what this run counted: the
            // statistics slots that show something ("Games: 0" alone before any game ended).
            QStringList statistics;
            for (int slot = 2; slot <= 4; ++slot) {
                if (!dialog.slotText(slot).isEmpty()) statistics << dialog.slotText(slot);
            }
            std::printf("%s\n", statistics.join(", ").toUtf8().constData());
            std::fflush(stdout);
        }
        return result == QDialog::Accepted || result == QDialog::Rejected ? 0 : 1;
    }
};

}  // namespace brisquel

int main(int argc, char** argv) {
    if (const auto status = brisquel::answerCommandLine(argc, argv)) return *status;
    brisquel::CBaseTemplateApp app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brisquel"));
    QApplication::setDesktopFileName(QStringLiteral("brisquel"));
    return app.initInstance();
}
