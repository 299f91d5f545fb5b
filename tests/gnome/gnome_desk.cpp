// gnome_desk COMMAND...: the user's screen, mouse and keyboard for the GNOME tests, through a
// session of GNOME's compositor of its own (no dialog). Commands, run in order:
//   shot FILE.bmp      writes the whole monitor
//   click X Y          moves the pointer to the pixel and clicks the left button
//   move X Y           moves the pointer to the pixel
//   keys CODE...       presses the Linux key codes, each held until the last is down, then
//                      releases them in reverse order (29 13 is Ctrl+=, a browser's zoom in)
//   pass-dialog        answers the desktop portal's "Remote desktop" dialog: switches remote
//                      interaction on and shares; fails when no dialog shows within 20 s
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/bmp.h"
#include "platform/portal/mutter_session.h"
#include "platform/portal/portal_desktop.h"
#include "tests/gnome/portal_dialog.h"

using namespace brisquel::platform;
using brisquel::test::passPortalDialog;
using brisquel::test::RemoteInput;

namespace {

bool number(const char* text, int& value) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (*text == '\0' || *end != '\0' || v < 0 || v > 100000) return false;
    value = static_cast<int>(v);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    auto session = MutterSession::start("Meta-0");
    RemoteSession* remote = session.get();
    auto desktop = PortalDesktop::over(std::move(session));
    if (!desktop) {
        std::fprintf(stderr, "gnome_desk: no GNOME compositor session\n");
        return 1;
    }
    RemoteInput input(*remote);
    for (int i = 1; i < argc; ++i) {
        const std::string command = argv[i];
        int x = 0, y = 0;
        if (command == "shot" && i + 1 < argc) {
            const Size size = desktop->screenSize();
            if (!writeBmp24(argv[++i],
                            desktop->captureScreen({0, 0, size.width - 1, size.height - 1})))
                return 1;
        } else if ((command == "click" || command == "move") && i + 2 < argc &&
                   number(argv[i + 1], x) && number(argv[i + 2], y)) {
            i += 2;
            command == "click" ? input.click(x, y) : input.move(x, y);
        } else if (command == "keys") {
            std::vector<int> codes;
            while (i + 1 < argc && number(argv[i + 1], x)) {
                codes.push_back(x);
                ++i;
            }
            input.keys(codes);
        } else if (command == "pass-dialog") {
            if (!passPortalDialog(*desktop, input)) {
                std::fprintf(stderr, "gnome_desk: the portal's dialog was not passed\n");
                return 1;
            }
        } else {
            std::fprintf(stderr, "gnome_desk: unknown command %s\n", command.c_str());
            return 2;
        }
    }
    return 0;
}
