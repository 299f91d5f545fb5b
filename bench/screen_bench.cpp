/*
 * Times how long GameScreen takes to read a simulated window, with the screen copy left out of the
 * figure. ShownPicture puts a picture in a window and hands GameScreen a host whose desktop is a
 * CountingDesktop, which adds up the time spent in captureScreen. Each benchmark notes that total
 * before a reading, subtracts its growth from the elapsed time and reports the rest as the manual
 * iteration time. The board benchmarks first need a located board; the failed-location one runs on
 * noise.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "bench/practice_window.h"
#include "platform/bitmap.h"
#include "platform/clock.h"
#include "platform/host.h"
#include "screen/game_screen.h"

namespace {

using namespace brisquel;
using Clock = std::chrono::steady_clock;

// The simulated desktop with time spent capturing counted apart, so that a reading can be
// measured without the screen copy.
class CountingDesktop final : public platform::Desktop {
  public:
    explicit CountingDesktop(platform::SimDesktop& inner) : inner_(inner) {}
    // A running total that is not reset here, so a caller takes the difference of two values to
    // get the capture time of one reading.
    Clock::duration captureTime{};

    // Apart from captureScreen, the overrides forward unchanged and untimed, so their cost stays
    // part of the measured reading.
    platform::WindowHandle desktopWindow() override { return inner_.desktopWindow(); }
    std::vector<platform::WindowHandle> topLevelWindows() override {
        return inner_.topLevelWindows();
    }
    std::optional<platform::WindowInfo> windowInfo(platform::WindowHandle w) override {
        return inner_.windowInfo(w);
    }
    bool isWindow(platform::WindowHandle w) override { return inner_.isWindow(w); }
    platform::WindowHandle windowAt(platform::Point p) override { return inner_.windowAt(p); }
    platform::WindowHandle windowUnderPointer() override { return inner_.windowUnderPointer(); }
    platform::WindowHandle parentOf(platform::WindowHandle w) override {
        return inner_.parentOf(w);
    }
    std::vector<platform::ChildWindow> descendants(platform::WindowHandle w) override {
        return inner_.descendants(w);
    }
    platform::WindowHandle foregroundWindow() override { return inner_.foregroundWindow(); }
    bool setForegroundWindow(platform::WindowHandle w) override {
        return inner_.setForegroundWindow(w);
    }
    platform::Bitmap captureScreen(const platform::Rect& r) override {
        const auto start = Clock::now();
        platform::Bitmap shot = inner_.captureScreen(r);
        captureTime += Clock::now() - start;
        return shot;
    }
    void sendMouseInput(std::int32_t dx, std::int32_t dy, std::uint32_t flags) override {
        inner_.sendMouseInput(dx, dy, flags);
    }
    void sendKey(platform::Key key, bool down) override { inner_.sendKey(key, down); }
    platform::Point cursorPos() override { return inner_.cursorPos(); }
    bool isButtonDown(platform::PhysicalButton b) override { return inner_.isButtonDown(b); }
    bool buttonsSwapped() override { return inner_.buttonsSwapped(); }
    bool isControlDown() override { return inner_.isControlDown(); }
    bool controlPressedSinceLastQuery() override { return inner_.controlPressedSinceLastQuery(); }
    platform::Size screenSize() override { return inner_.screenSize(); }
    double displayScale(platform::WindowHandle w) override { return inner_.displayScale(w); }

  private:
    // Not owned: the wrapped desktop must outlive this object.
    platform::SimDesktop& inner_;
};

// A desktop with one browser-like window showing `picture`, and the host that reads it.
struct ShownPicture {
    explicit ShownPicture(const platform::Bitmap& picture) : counting(sim) {
        sim.setClock(clock);
        sim.addWindow(bench::pictureWindow(picture));
    }

    // Passes the counting wrapper rather than sim, because captures made directly on sim would not
    // be counted. The host refers to members of this object, which must therefore outlive the
    // GameScreen built from it.
    platform::Host host() { return {counting, clock, pump}; }

    // Declared before counting, which is constructed with a reference to it.
    platform::SimDesktop sim;
    CountingDesktop counting;
    platform::VirtualClock clock;
    platform::NoPump pump;
};

using bench::practiceFrame;

// Repeated readings of a located board, each timed without its screen capture.
void readLocatedBoard(benchmark::State& state, practice::Scene scene) {
    ShownPicture shown(practiceFrame(scene));
    GameState game;
    screen::GameScreen screen(game, shown.host());
    // Locating the board can take several readings, so up to seven are made before the timing
    // starts, stopping at the first that leaves the screen ready.
    for (int attempt = 0; attempt < 7 && !screen.isReady(); ++attempt) screen.readScreenStatus();
    if (!screen.isReady()) {
        state.SkipWithError("board not located");
        return;
    }
    for (auto _ : state) {
        const auto captured = shown.counting.captureTime;
        const auto start = Clock::now();
        benchmark::DoNotOptimize(screen.readScreenStatus());
        // If a reading takes 9 ms and captureTime grows by 4 ms meanwhile, 5 ms are recorded.
        const auto spent = Clock::now() - start - (shown.counting.captureTime - captured);
        state.SetIterationTime(std::chrono::duration<double>(spent).count());
    }
}

void BM_MainBoardReading(benchmark::State& state) {
    readLocatedBoard(state, practice::Scene::MainBoard);
}
// UseManualTime makes the library report the times given to SetIterationTime instead of its own
// measurement of the loop body.
BENCHMARK(BM_MainBoardReading)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LetterBoardReading(benchmark::State& state) {
    readLocatedBoard(state, practice::Scene::LetterBonus);
}
BENCHMARK(BM_LetterBoardReading)->UseManualTime()->Unit(benchmark::kMillisecond);

// Attempts on a window that shows no screen of the game: each one searches the next region of
// the cycle with every template. Timed without the capture, which is reported apart.
void BM_FailedLocationAttempt(benchmark::State& state) {
    platform::Bitmap noise(practice::kAreaWidth, practice::kAreaHeight);
    std::uint32_t seed = 12345;
    for (std::int32_t y = 0; y < noise.height(); ++y) {
        for (std::int32_t x = 0; x < noise.width(); ++x) {
            // Unsigned arithmetic wraps modulo 2^32, and the fixed seed gives the same noise in
            // each run. The shift drops the low bits, which are the least random in such a
            // generator: the first seed becomes 0xD3DC167E and the first pixel 0xD3DC16.
            seed = seed * 1103515245u + 12345u;
            noise.row(y)[x] = (seed >> 8) & 0x00FFFFFFu;
        }
    }
    ShownPicture shown(noise);
    GameState game;
    screen::GameScreen screen(game, shown.host());
    std::int64_t attempts = 0;
    for (auto _ : state) {
        const auto captured = shown.counting.captureTime;
        const auto start = Clock::now();
        benchmark::DoNotOptimize(screen.locateGameArea());
        const auto spent = Clock::now() - start - (shown.counting.captureTime - captured);
        state.SetIterationTime(std::chrono::duration<double>(spent).count());
        ++attempts;
    }
    // The mean capture time per attempt in milliseconds, already divided here, so the counter
    // needs no averaging flag. The divisor falls back to 1 if the loop made no attempt.
    state.counters["capture_ms"] = benchmark::Counter(
        std::chrono::duration<double, std::milli>(shown.counting.captureTime).count() /
        static_cast<double>(attempts > 0 ? attempts : 1));
}
BENCHMARK(BM_FailedLocationAttempt)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
