// The screen reading of a capture: each input picks a practice screen and paints rectangles over
// it. The window shows only the part of the screen that its reading looks at, and a reader that
// has found the untouched screen reads the painted one the way a running program reads a page
// that changed under it: location, status and both boards must read without fault, agree with
// the window, and give the same answer when read again; an untouched screen must read as the game
// drew it. The reader is then brought back to the untouched screen, so every input starts from
// the same place.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/card_memory.h"
#include "engine/game_state.h"
#include "fuzz/fuzz_check.h"
#include "platform/host.h"
#include "platform/sim/sim_clock.h"
#include "practice/layout.h"
#include "practice/renderer.h"
#include "practice/template_cuts.h"
#include "screen/game_screen.h"

namespace {

using brisquel::platform::Bitmap;
using brisquel::practice::Scene;

using brisquel::platform::Point;
using brisquel::platform::Rect;
using brisquel::platform::WindowHandle;

struct SceneCase {
    Scene scene;
    const char* status;
    // What the window shows of the game area, relative to the screen's origin: the mark and the
    // search around it, and every element read as present.
    Rect shown;
};

constexpr std::array<SceneCase, 9> kScenes = {{
    {Scene::Title, "X...........", {-40, -40, 120, 40}},
    {Scene::Welcome, ".X..........", {-290, -40, 40, 560}},
    {Scene::MainBoard, "....X...X...", {-40, -40, 515, 420}},
    {Scene::LetterBonus, "...X........", {-40, -40, 470, 330}},
    {Scene::RoundOver, ".....X......", {-40, -220, 300, 40}},
    {Scene::Tiles, ".X..........", {-40, -40, 280, 50}},
    {Scene::Summary, "..X.........", {-40, -40, 360, 215}},
    {Scene::Trophy, "......X.....", {-40, -40, 120, 40}},
    {Scene::EndBox, ".......X....", {-200, -185, 165, 45}},
}};

struct Patch {
    brisquel::platform::Rect rect;
    brisquel::platform::ColorRef colour;
};

struct Reading {
    std::string status;
    int type = 0;
    std::int32_t originX = 0;
    std::int32_t originY = 0;
    std::string mainSymbols;
    std::string letterSymbols;
    bool operator==(const Reading&) const = default;
};

// A desktop of one browser window that shows a prepared picture: a capture of the window is a
// copy of it, so the run spends its time in the screen reading, not in composing pixels.
class PictureDesktop final : public brisquel::platform::Desktop {
  public:
    static constexpr WindowHandle kWindow = 0x100;
    static constexpr Point kAt{10, 10};

    // The window takes the picture's size, or the least a game window can have, and shows the
    // picture at its top-left corner.
    void show(const Bitmap& picture) {
        constexpr std::int32_t kLeastWidth = 451;
        constexpr std::int32_t kLeastHeight = 401;
        const std::int32_t w = std::max(picture.width(), kLeastWidth);
        const std::int32_t h = std::max(picture.height(), kLeastHeight);
        rect_ = {kAt.x, kAt.y, kAt.x + w, kAt.y + h};
        // The window rectangle ends one past its last pixel; its capture takes that pixel too.
        // A picture of the size shown last covers the same part of the shot, whose black margin
        // then stands as it is: only the picture is copied.
        if (shot_.size() != brisquel::platform::Size{w + 1, h + 1} || picture.size() != shown_) {
            shot_.reset(w + 1, h + 1);
            shown_ = picture.size();
        }
        shot_.blit(picture, 0, 0);
    }

    WindowHandle desktopWindow() override { return 1; }
    std::vector<WindowHandle> topLevelWindows() override { return {kWindow}; }
    std::optional<brisquel::platform::WindowInfo> windowInfo(WindowHandle w) override {
        if (w != kWindow) return std::nullopt;
        brisquel::platform::WindowInfo info;
        info.title = "Practice - Browser";
        info.className = "Navigator";
        info.rect = rect_;
        info.visible = true;
        return info;
    }
    bool isWindow(WindowHandle w) override { return w == kWindow; }
    WindowHandle windowAt(Point) override { return kWindow; }
    WindowHandle windowUnderPointer() override { return kWindow; }
    WindowHandle parentOf(WindowHandle) override { return brisquel::platform::kNoWindow; }
    std::vector<brisquel::platform::ChildWindow> descendants(WindowHandle) override { return {}; }
    WindowHandle foregroundWindow() override { return kWindow; }
    bool setForegroundWindow(WindowHandle) override { return true; }
    Bitmap captureScreen(const Rect& inclusive) override {
        Bitmap out;
        captureScreenInto(inclusive, out);
        return out;
    }
    // Copied into the reader's kept capture, whose storage is reused from input to input.
    void captureScreenInto(const Rect& inclusive, Bitmap& into) override {
        if (inclusive == rect_) {
            into = shot_;
        } else {
            into = Bitmap{};
        }
    }
    void sendMouseInput(std::int32_t, std::int32_t, std::uint32_t) override {}
    void sendKey(brisquel::platform::Key, bool) override {}
    Point cursorPos() override { return {}; }
    bool isButtonDown(brisquel::platform::PhysicalButton) override { return false; }
    bool buttonsSwapped() override { return false; }
    bool isControlDown() override { return false; }
    bool controlPressedSinceLastQuery() override { return false; }
    brisquel::platform::Size screenSize() override { return {1920, 1080}; }
    double displayScale(WindowHandle) override { return 1.0; }

  private:
    Rect rect_{kAt.x, kAt.y, kAt.x + 1, kAt.y + 1};
    Bitmap shot_;
    brisquel::platform::Size shown_;
};

struct Desk {
    brisquel::platform::Host host() { return {desktop, clock, clock}; }
    PictureDesktop desktop;
    brisquel::platform::SimClock clock;
};

Desk& desk() {
    static Desk d;
    return d;
}

// A reader of one screen, kept from input to input, and the part of the untouched screen the
// window shows for it.
struct SceneReader {
    SceneReader() : screen(game, desk().host()) {}
    brisquel::GameState game;
    brisquel::screen::GameScreen screen;
    Bitmap clean;
};

void show(const Bitmap& picture) {
    desk().desktop.show(picture);
}

// Where the screen's origin lies in the window.
Point originShown(const SceneCase& scene) {
    return {-scene.shown.left, -scene.shown.top};
}

Reading read(SceneReader& reader) {
    Reading r;
    r.status = reader.screen.readScreenStatus();
    r.type = reader.game.screenType.load();
    r.originX = reader.screen.originX;
    r.originY = reader.screen.originY;
    if (r.type != brisquel::kNoScreen) {
        for (const auto& card : reader.game.boards.mainBoard) r.mainSymbols += card.symbol;
        for (const auto& card : reader.game.boards.letterBoard) r.letterSymbols += card.symbol;
        reader.screen.readScore();
        reader.screen.readTokensWon();
    }
    return r;
}

// Shows the untouched screen and reads it until the reader has found it where the game drew it;
// a reader still there is left as it is.
void settle(SceneReader& reader, const SceneCase& scene) {
    show(reader.clean);
    const Point origin = originShown(scene);
    bool found = reader.screen.isReady() && reader.screen.originX == origin.x &&
                 reader.screen.originY == origin.y;
    for (int attempt = 0; attempt < 16 && !found; ++attempt) {
        const Reading r = read(reader);
        found = r.originX == origin.x && r.originY == origin.y;
    }
    FUZZ_CHECK(found);
}

SceneReader& readerOf(std::size_t index) {
    static std::array<std::unique_ptr<SceneReader>, kScenes.size()> readers;
    std::unique_ptr<SceneReader>& reader = readers[index];
    if (!reader) {
        const SceneCase& scene = kScenes[index];
        reader = std::make_unique<SceneReader>();
        Bitmap area;
        brisquel::practice::renderView(brisquel::practice::showcaseView(scene.scene), area);
        reader->clean = area.cut(
            brisquel::practice::offset(scene.shown, brisquel::practice::originOf(scene.scene)));
        settle(*reader, scene);
    }
    return *reader;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const std::size_t index = in.ConsumeIntegralInRange<std::size_t>(0, kScenes.size() - 1);
    const SceneCase& scene = kScenes[index];
    SceneReader& reader = readerOf(index);
    std::vector<Patch> patches;
    while (in.remaining_bytes() > 0 && patches.size() < 16) {
        const int x = in.ConsumeIntegralInRange(0, reader.clean.width() - 1);
        const int y = in.ConsumeIntegralInRange(0, reader.clean.height() - 1);
        const int w = in.ConsumeIntegralInRange(0, 40);
        const int h = in.ConsumeIntegralInRange(0, 40);
        patches.push_back({{x, y, x + w, y + h}, in.ConsumeIntegral<std::uint32_t>() & 0xFFFFFF});
    }
    static Bitmap area;
    area = reader.clean;
    for (const Patch& p : patches) area.fillRect(p.rect, p.colour);
    show(area);

    const Reading first = read(reader);
    FUZZ_CHECK(first.status.size() == 12);
    FUZZ_CHECK(first.status.find_first_not_of(".X") == std::string::npos);
    if (first.type != 0) {
        const Rect rect = desk().desktop.windowInfo(PictureDesktop::kWindow)->rect;
        FUZZ_CHECK(first.originX > 0 && first.originX < rect.right - rect.left);
        FUZZ_CHECK(first.originY > 0 && first.originY < rect.bottom - rect.top);
    }
    if (patches.empty()) {
        const Point origin = originShown(scene);
        FUZZ_CHECK(first.type == brisquel::practice::screenTypeOf(scene.scene));
        FUZZ_CHECK(first.status == scene.status);
        FUZZ_CHECK(first.originX == origin.x && first.originY == origin.y);
    }
    // A located screen comes to rest: read again, it reads the same. The search around the last
    // hit takes the first fit in its order, so a picture painted until the screen's mark fits at
    // several places close together may first walk the origin to the first of them; it must
    // settle within a few readings, never swing between places.
    if (first.type != 0) {
        Reading last = first;
        bool settled = false;
        for (int attempt = 0; attempt < 4 && !settled; ++attempt) {
            const Reading next = read(reader);
            settled = next == last;
            last = next;
        }
        FUZZ_CHECK(settled);
    }
    settle(reader, scene);
    return 0;
}
