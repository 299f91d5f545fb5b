/*
 * Turns one screenshot into a text report by showing it to the screen reader and the solver as if
 * it were a live window. The picture becomes the only window added to a simulated desktop, which
 * shares one virtual clock with the reader and the solver. `GameScreen` looks for the game area
 * and reads it into a `GameState`; the describe functions then print the boards from that state,
 * and an `Engine` is asked for a move on it. The reading has to come before the solver, which
 * works from both the state and the status string.
 */
#include "tools/inspect/inspect_report.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/card_memory.h"
#include "engine/engine.h"
#include "engine/game_state.h"
#include "platform/clock.h"
#include "platform/host.h"
#include "platform/sim/sim_desktop.h"
#include "screen/game_screen.h"
#include "screen/search_region.h"

namespace brisquel::inspect {

namespace {

using platform::Bitmap;
using platform::Rect;

// Windows smaller than this are never taken for the game window, so a small shot is shown in a
// window padded to this size (right and below, which moves no coordinate).
constexpr std::int32_t kMinWindowWidth = 451;
constexpr std::int32_t kMinWindowHeight = 401;
// Upper limit of location attempts; the search stops at the first hit.
constexpr int kCycleLength = 6;

// Fixed time, so a guessing solver draws the same card on every run.
constexpr std::int64_t kCalendarSeconds = 1'700'000'000;

// Four ints of at most 11 characters each and 8 of punctuation make 52, so the buffer never cuts
// the text.
std::string formatRect(const Rect& r) {
    char text[96];
    std::snprintf(text, sizeof text, "(%d, %d, %d, %d)", r.left, r.top, r.right, r.bottom);
    return text;
}

// One line per board row: the symbols of its cells, one space apart.
void describeRows(std::ostream& out, const CardList& board, int columns) {
    // The cells lie row after row in one list. With 4 columns, cells 0 and 4 open a line with the
    // two-space indent, and cells 3 and 7 close one. `columns` is a divisor and must not be 0.
    for (std::size_t i = 0; i < board.size(); ++i) {
        const bool rowStart = i % static_cast<std::size_t>(columns) == 0;
        out << (rowStart ? "  " : " ") << board[i].symbol;
        if ((i + 1) % static_cast<std::size_t>(columns) == 0) out << '\n';
    }
}

void describeMainBoard(std::ostream& out, const CardList& mainBoard) {
    out << "main board:\n";
    describeRows(out, mainBoard, kMainColumns);
    for (std::size_t i = 0; i < mainBoard.size(); ++i) {
        const CardCell& cell = mainBoard[i];
        if (cell.highlighted) out << "  highlighted cell " << i << '\n';
        // -1 stands for a cell without a face to report. The highlight is printed before this
        // test, so a highlighted cell is listed even when it has no face.
        if (cell.faceId == -1) continue;
        char line[96];
        std::snprintf(line, sizeof line, "  face cell %zu at (%d, %d): %08x\n", i, cell.x, cell.y,
                      static_cast<unsigned>(cell.faceId));
        out << line;
    }
}

void describeLetterBoard(std::ostream& out, const CardList& letterBoard) {
    out << "letter board:\n";
    describeRows(out, letterBoard, kLetterColumns);
}

// Asks the solver up to twice. The first call may leave it thinking with no codes yet; once
// `thinking()` turns false, a second call fetches the answer, but only if the first gave none. The
// wait sleeps in real time, since the virtual clock does not make a search finish.
void describeSolver(std::ostream& out, const GameState& game, const std::string& status,
                    platform::Clock& clock) {
    Engine engine(game, clock);
    std::vector<int> codes = engine.decideActions(status);
    while (engine.thinking()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (codes.empty()) codes = engine.decideActions(status);
    out << "solver:";
    if (codes.empty()) out << " no move";
    for (int code : codes) out << ' ' << code;
    const platform::Point card = engine.chosenCard();
    // The chosen card means something only when the codes include the one that turns it, so it is
    // printed only then.
    if (std::find(codes.begin(), codes.end(), kTurnChosenCard) != codes.end()) {
        out << " card (" << card.x << ", " << card.y << ')';
    }
    out << '\n';
}

}  // namespace

std::string inspectScreenshot(const Bitmap& shot) {
    std::ostringstream out;
    out << "picture: " << shot.width() << " x " << shot.height() << '\n';
    // A null picture still gets a report, with its size and screen type 0, but no desktop is built
    // for it.
    if (shot.isNull()) {
        out << "screen type: 0\n";
        return out.str();
    }

    // One pixel more than the window's right and bottom edges, so that those coordinates still lie
    // on the desktop. A 300 x 200 shot gets a window reaching to (451, 401) on a desktop of 452 x
    // 402.
    platform::SimDesktop desktop({std::max(shot.width(), kMinWindowWidth) + 1,
                                  std::max(shot.height(), kMinWindowHeight) + 1});
    platform::VirtualClock clock(0, kCalendarSeconds);
    desktop.setClock(clock);
    platform::NoPump pump;
    const platform::Host host{desktop, clock, pump};

    platform::SimWindow window;
    window.title = "Screenshot";
    window.className = "Screenshot";
    window.rect = {0, 0, std::max(shot.width(), kMinWindowWidth),
                   std::max(shot.height(), kMinWindowHeight)};
    window.draw = platform::SimWindow::picture(shot);
    desktop.addWindow(window);

    {
        // `screen` writes what it finds into `game`, where the lines below and the solver pick it
        // up.
        GameState game;
        screen::GameScreen screen(game, host);
        // The search regions are worked out for the padded window, not for the shot, so for a
        // small shot they can reach past the picture.
        const std::int32_t w = window.rect.right;
        const std::int32_t h = window.rect.bottom;
        bool located = false;
        for (int attempt = 1; attempt <= kCycleLength && !located; ++attempt) {
            located = screen.locateGameArea();
            out << "attempt " << attempt << ": region " << screen.scanStep() << ' '
                << formatRect(screen::searchRegion(screen.scanStep(), w, h, screen.lastHit()))
                << ": ";
            if (located) {
                out << "type " << game.screenType.load() << " at (" << screen.originX << ", "
                    << screen.originY << ")\n";
            } else {
                out << "nothing\n";
            }
        }

        // Read even when no attempt found the game area. The type is loaded afterwards, so the
        // report shows it as this reading leaves it.
        const std::string status = screen.readScreenStatus();
        const int type = game.screenType.load();
        out << "screen type: " << type << '\n';
        out << "origin: " << screen.originX << ' ' << screen.originY << '\n';
        out << "status: " << status << '\n';
        if (type == kMainBoardScreen) describeMainBoard(out, game.boards.mainBoard);
        if (type == kLetterBoardScreen) describeLetterBoard(out, game.boards.letterBoard);
        if (type == 6) {
            out << "end box: score " << screen.readScore() << " tokens " << screen.readTokensWon()
                << " left third " << (screen.endBoxLeft() ? "yes" : "no") << '\n';
        }
        // Type 0 means that no known screen was found, which leaves the solver nothing to work on.
        if (type != 0) describeSolver(out, game, status, clock);
    }

    return out.str();
}

}  // namespace brisquel::inspect
