// kwin_desk: the user's mouse and keyboard for the KDE tests, through KWin's fake input, and
// the user's eyes on KWin's window list. With --granted it only prints which of the protocols
// Brisquel needs KWin offers it ("cast" and "input") and succeeds when both are; otherwise it
// reads command lines from standard input and
// answers each with "ok" or "failed" on a line of its own (what the line's commands print
// follows "ok" on it), keeping one connection for all of them. Commands, run in order:
//   click X Y          moves the pointer to the pixel and clicks the left button
//   move X Y           moves the pointer to the pixel
//   keys CODE...       presses the Linux key codes, each held until the last is down, then
//                      releases them in reverse order (29 13 is Ctrl+=, a browser's zoom in)
//   find CLASS         prints x y width height of the frame of the first shown window of the
//                      class (front to back); fails when there is none
//   active             prints the class of the active window; fails when none is active
//   shot FILE          writes the screen as it shows the windows to the BMP file
#include <linux/input-event-codes.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/bmp.h"
#include "platform/kwin/kwin_client.h"
#include "platform/kwin/kwin_desktop.h"
#include "platform/kwin/kwin_windows.h"

using namespace brisquel::platform;

namespace {

// A pause between the events of one gesture, as a hand leaves between them.
constexpr auto kStep = std::chrono::milliseconds(30);

bool number(const std::string& text, int& value) {
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || v < 0 || v > 100000) return false;
    value = static_cast<int>(v);
    return true;
}

std::string box(const Rect& r) {
    return std::to_string(r.left) + " " + std::to_string(r.top) + " " +
           std::to_string(r.right - r.left) + " " + std::to_string(r.bottom - r.top);
}

// The screen as the user sees it, from casts of the shown windows painted back to front on
// black (a window's decoration reads black), written as a BMP file.
bool shot(KWinDesktop& desktop, const std::string& path) {
    const Size screen = desktop.screenSize();
    Bitmap picture(screen.width, screen.height);
    const std::vector<WindowHandle> windows = desktop.topLevelWindows();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        const auto info = desktop.windowInfo(*it);
        if (!info || !info->visible) continue;
        const Rect& r = info->rect;
        picture.blit(desktop.captureScreen({r.left, r.top, r.right - 1, r.bottom - 1}), r.left,
                     r.top);
    }
    return writeBmp24(path, picture);
}

// Runs one command line; false when a command failed or is unknown. What a command prints
// goes to `said`.
bool run(const std::vector<std::string>& words, KWinClient& input, const KWinWindows& windows,
         std::unique_ptr<KWinDesktop>& eyes, std::string& said) {
    const auto count = static_cast<int>(words.size());
    for (int i = 0; i < count; ++i) {
        const std::string& command = words[i];
        int x = 0, y = 0;
        if ((command == "click" || command == "move") && i + 2 < count && number(words[i + 1], x) &&
            number(words[i + 2], y)) {
            i += 2;
            input.movePointer(x + 0.5, y + 0.5);
            if (command == "click") {
                std::this_thread::sleep_for(kStep);
                input.pointerButton(BTN_LEFT, true);
                std::this_thread::sleep_for(kStep);
                input.pointerButton(BTN_LEFT, false);
            }
            std::this_thread::sleep_for(kStep);
        } else if (command == "keys") {
            std::vector<int> codes;
            while (i + 1 < count && number(words[i + 1], x)) {
                codes.push_back(x);
                ++i;
            }
            for (int code : codes) {
                input.key(static_cast<std::uint32_t>(code), true);
                std::this_thread::sleep_for(kStep);
            }
            for (auto it = codes.rbegin(); it != codes.rend(); ++it) {
                input.key(static_cast<std::uint32_t>(*it), false);
                std::this_thread::sleep_for(kStep);
            }
        } else if (command == "find" && i + 1 < count) {
            const std::string& wanted = words[++i];
            const KWinWindowList list = windows.list();
            bool found = false;
            for (const KWinWindow& w : list.windows) {
                if (w.className != wanted || w.minimised) continue;
                said += box(w.frame);
                found = true;
                break;
            }
            if (!found) return false;
        } else if (command == "active") {
            const KWinWindowList list = windows.list();
            bool found = false;
            for (const KWinWindow& w : list.windows) {
                if (!w.active) continue;
                said += w.className;
                found = true;
                break;
            }
            if (!found) return false;
        } else if (command == "shot" && i + 1 < count) {
            // The casts come through a desktop of their own, made at the first picture.
            if (!eyes) eyes = KWinDesktop::create();
            if (!eyes || !eyes->waitForWindows(std::chrono::seconds(10))) {
                std::fprintf(stderr, "kwin_desk: no window casts for a picture\n");
                eyes.reset();
                return false;
            }
            if (!shot(*eyes, words[++i])) {
                std::fprintf(stderr, "kwin_desk: %s was not written\n", words[i].c_str());
                return false;
            }
        } else {
            std::fprintf(stderr, "kwin_desk: unknown command %s\n", command.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    auto input = KWinClient::connect();
    if (argc > 1 && std::string(argv[1]) == "--granted") {
        const bool cast = input && input->canCast();
        const bool fake = input && input->hasInput();
        std::cout << (cast ? "cast" : "") << (cast && fake ? " " : "") << (fake ? "input" : "")
                  << std::endl;
        return cast && fake ? 0 : 1;
    }
    auto windows = KWinWindows::start();
    if (!input || !input->hasInput() || !windows ||
        !windows->waitForList(0, std::chrono::seconds(10))) {
        std::fprintf(stderr, "kwin_desk: KWin's fake input or window list is not there\n");
        return 1;
    }
    std::unique_ptr<KWinDesktop> eyes;
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::vector<std::string> words;
        for (std::string word; in >> word;) words.push_back(word);
        std::string said;
        const bool ok = run(words, *input, *windows, eyes, said);
        std::cout << (ok ? "ok" : "failed") << (said.empty() ? "" : " ") << said << std::endl;
    }
    return 0;
}
