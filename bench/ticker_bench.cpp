// The news band against a hostile news file (the file is capped at 1 MiB): one due item of a
// whole mebibyte, and 100,000 short due items. Every step of the band runs on the interface
// thread, so each must stay short (target: under 20 ms), and a click such as the Stop button's
// must be answered at once while the band runs.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/qt_timer_host.h"
#include "control/news_band.h"
#include "control/news_text.h"
#include "ui/dialogs/ticker_band.h"

namespace {

using brisquel::NewsBand;
using brisquel::TickerBandView;
using brisquel::TickerItem;

QApplication& application() {
    static int argc = 1;
    static char name[] = "brisquel-bench";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *app;
}

// The news file: `count` items due from 2000 to 2099 for as long as the run lasts, each
// `length` bytes.
std::string newsFile(std::size_t count, std::size_t length) {
    const std::string head = "1/1/2000 1:00 AM\r\n1/1/2099 11:00 PM\r\n2000000000\r\nPOGO\r\n";
    std::string file;
    file.reserve(count * (head.size() + length + 2));
    for (std::size_t i = 0; i < count; ++i) {
        file += head;
        file.append(length, static_cast<char>('a' + i % 26));
        file += "\r\n";
    }
    return file;
}

// The work the ticker's own thread does before the band is made.
std::vector<brisquel::TickerWindow> windowsOf(const std::vector<TickerItem>& items) {
    std::vector<brisquel::TickerWindow> windows;
    for (const TickerItem& item : items) windows.push_back(brisquel::windowOf(item));
    return windows;
}

constexpr brisquel::platform::Rect kPlace{10, 360, 590, 380};

// A band on the window's own timers, drawn by the Qt strip.
struct Fixture {
    QApplication& app = application();
    brisquel::platform::SystemClock clock;
    brisquel::QtTimerHost timers;
    QWidget window;
    std::unique_ptr<NewsBand> band;
    TickerBandView* view = nullptr;

    explicit Fixture(const std::string& file) {
        window.resize(600, 400);
        std::vector<TickerItem> items;
        brisquel::parseTickerFile(file, items);
        band = std::make_unique<NewsBand>(clock, timers, kPlace, items, windowsOf(items),
                                          std::vector<std::string>{"POGO"}, 0xFFFFFF, 0xFF0000);
        auto made = std::make_unique<TickerBandView>(&window, *band);
        view = made.get();
        band->start(std::move(made));
        window.show();
    }
};

std::string hostileFile(std::int64_t kind) {
    // Either case stays within the ticker's 1 MiB limit for the file.
    return kind == 0 ? newsFile(1, (std::size_t{1} << 20) - 64) : newsFile(100'000, 2);
}

const char* kindLabel(std::int64_t kind) {
    return kind == 0 ? "one item of 1 MiB" : "100,000 short items";
}

// The 150 ms step: scroll one character on and draw the band.
void BM_TickerScrollTick(benchmark::State& state) {
    Fixture f(hostileFile(state.range(0)));
    for (auto _ : state) {
        f.band->scrollStep();
        f.view->widget()->repaint();
    }
    state.SetLabel(kindLabel(state.range(0)));
}
BENCHMARK(BM_TickerScrollTick)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

// The one-second step: choose the due items again.
void BM_TickerSelectTick(benchmark::State& state) {
    Fixture f(hostileFile(state.range(0)));
    for (auto _ : state) f.band->selectStep();
    state.SetLabel(kindLabel(state.range(0)));
}
BENCHMARK(BM_TickerSelectTick)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

// Making the band on the interface thread once the file has come and its items' windows were
// worked out on the ticker's thread.
void BM_TickerBandMade(benchmark::State& state) {
    application();
    const std::string file = hostileFile(state.range(0));
    std::vector<TickerItem> items;
    brisquel::parseTickerFile(file, items);
    const std::vector<brisquel::TickerWindow> windows = windowsOf(items);
    brisquel::platform::SystemClock clock;
    brisquel::QtTimerHost timers;
    for (auto _ : state) {
        QWidget window;
        window.resize(600, 400);
        NewsBand band(clock, timers, kPlace, items, windows, {"POGO"}, 0xFFFFFF, 0xFF0000);
        band.start(std::make_unique<TickerBandView>(&window, band));
        benchmark::DoNotOptimize(band.text().size());
    }
    state.SetLabel(kindLabel(state.range(0)));
}
BENCHMARK(BM_TickerBandMade)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

// A click while the band runs: the longest wait of a queued call (as the Stop button's click
// is queued) over two seconds of the band scrolling and selecting, posted every 20 ms.
void BM_TickerClickAnswer(benchmark::State& state) {
    Fixture f(hostileFile(state.range(0)));
    double longestMs = 0;
    for (auto _ : state) {
        QTimer probe;
        QObject::connect(&probe, &QTimer::timeout, [&] {
            QElapsedTimer waited;
            waited.start();
            QMetaObject::invokeMethod(
                &probe,
                [&longestMs, waited] {
                    longestMs =
                        std::max(longestMs, static_cast<double>(waited.nsecsElapsed()) / 1e6);
                },
                Qt::QueuedConnection);
        });
        probe.start(20);
        QEventLoop loop;
        QTimer::singleShot(2000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    state.counters["longest_wait_ms"] = longestMs;
    state.SetLabel(kindLabel(state.range(0)));
}
BENCHMARK(BM_TickerClickAnswer)->DenseRange(0, 1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
