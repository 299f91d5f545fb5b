// gnome_desk [COMMAND...]: the user's screen, mouse and keyboard for the GNOME tests, through a
// session of GNOME's compositor of its own (no dialog). With arguments it runs them as one
// command line; without, it reads command lines from standard input and answers each with
// "ok" or "failed" on a line of its own (what the line's commands print follows "ok" on it),
// keeping one session for all of them (the compositor drops the events of a session that ends
// before it has handled them). Commands, run in order:
//   shot FILE.bmp      writes the whole monitor
//   click X Y          moves the pointer to the pixel and clicks the left button
//   move X Y           moves the pointer to the pixel
//   drag X Y TO-X TO-Y moves the window under the pixel with the Super key held, as GNOME
//                      lets a user drag a window by any of its points
//   keys CODE...       presses the Linux key codes, each held until the last is down, then
//                      releases them in reverse order (29 13 is Ctrl+=, a browser's zoom in)
//   changed FILE.bmp   prints x y width height of the box of the pixels that differ (by more
//                      than the desktop's dithering) from the picture in at least 100 others
//                      of their row and column: a window that came, moved or went; fails when
//                      none do
//   pass-dialog        answers the desktop portal's "Remote desktop" dialog: switches remote
//                      interaction on and shares; fails when no dialog shows within 20 s
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>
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

bool number(const std::string& text, int& value) {
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || v < 0 || v > 100000) return false;
    value = static_cast<int>(v);
    return true;
}

bool differs(std::uint32_t a, std::uint32_t b) {
    for (int shift = 0; shift < 24; shift += 8) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (d > 4 || d < -4) return true;
    }
    return false;
}

// The box of what changed between the pictures, as the "changed" command prints it.
std::optional<Rect> changedBox(const Bitmap& before, const Bitmap& now) {
    if (before.size().width != now.size().width || before.size().height != now.size().height)
        return std::nullopt;
    std::vector<int> columns(now.width()), rows(now.height());
    for (int y = 0; y < now.height(); ++y)
        for (int x = 0; x < now.width(); ++x)
            if (differs(before.row(y)[x], now.row(y)[x])) {
                ++columns[x];
                ++rows[y];
            }
    Rect box{now.width(), now.height(), -1, -1};
    for (int x = 0; x < now.width(); ++x)
        if (columns[x] >= 100) box.left = std::min(box.left, x), box.right = x + 1;
    for (int y = 0; y < now.height(); ++y)
        if (rows[y] >= 100) box.top = std::min(box.top, y), box.bottom = y + 1;
    if (box.right < 0 || box.bottom < 0) return std::nullopt;
    return box;
}

// Runs one command line; false when a command failed or is unknown. What a command prints
// goes to `said`.
bool run(const std::vector<std::string>& words, Desktop& desktop, RemoteInput& input,
         std::string& said) {
    const auto count = static_cast<int>(words.size());
    for (int i = 0; i < count; ++i) {
        const std::string& command = words[i];
        int x = 0, y = 0, toX = 0, toY = 0;
        if (command == "shot" && i + 1 < count) {
            const Size size = desktop.screenSize();
            if (!writeBmp24(words[++i],
                            desktop.captureScreen({0, 0, size.width - 1, size.height - 1})))
                return false;
        } else if ((command == "click" || command == "move") && i + 2 < count &&
                   number(words[i + 1], x) && number(words[i + 2], y)) {
            i += 2;
            command == "click" ? input.click(x, y) : input.move(x, y);
        } else if (command == "drag" && i + 4 < count && number(words[i + 1], x) &&
                   number(words[i + 2], y) && number(words[i + 3], toX) &&
                   number(words[i + 4], toY)) {
            i += 4;
            input.drag(x, y, toX, toY);
        } else if (command == "keys") {
            std::vector<int> codes;
            while (i + 1 < count && number(words[i + 1], x)) {
                codes.push_back(x);
                ++i;
            }
            input.keys(codes);
        } else if (command == "changed" && i + 1 < count) {
            const Size size = desktop.screenSize();
            const auto box =
                changedBox(readBmpFile(words[++i]),
                           desktop.captureScreen({0, 0, size.width - 1, size.height - 1}));
            if (!box) return false;
            said += std::to_string(box->left) + " " + std::to_string(box->top) + " " +
                    std::to_string(box->right - box->left) + " " +
                    std::to_string(box->bottom - box->top);
        } else if (command == "pass-dialog") {
            if (!passPortalDialog(desktop, input)) return false;
        } else {
            std::fprintf(stderr, "gnome_desk: unknown command %s\n", command.c_str());
            return false;
        }
    }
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
    std::string said;
    if (argc > 1) {
        const bool ok = run(std::vector<std::string>(argv + 1, argv + argc), *desktop, input, said);
        if (!said.empty()) std::cout << said << std::endl;
        return ok ? 0 : 1;
    }
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::vector<std::string> words;
        for (std::string word; in >> word;) words.push_back(word);
        said.clear();
        const bool ok = run(words, *desktop, input, said);
        std::cout << (ok ? "ok" : "failed") << (said.empty() ? "" : " ") << said << std::endl;
    }
    return 0;
}
