// The screen reading of a capture: each input picks a practice screen and paints rectangles over
// it. Location, status and both boards must read without fault, agree with the window, and give
// the same answer when read again; an untouched screen must read as the game drew it.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/card_memory.h"
#include "engine/game_state.h"
#include "fuzz/fuzz_check.h"
#include "practice/layout.h"
#include "practice/renderer.h"
#include "practice/template_cuts.h"
#include "screen/game_screen.h"
#include "tests/support/practice_desktop.h"

namespace {

using brisquel::practice::Scene;
using brisquel::testing::PracticeDesktop;

struct SceneCase {
    Scene scene;
    const char* status;
};

constexpr SceneCase kScenes[] = {
    {Scene::Title, "X..........."},     {Scene::Welcome, ".X.........."},
    {Scene::MainBoard, "....X...X..."}, {Scene::LetterBonus, "...X........"},
    {Scene::RoundOver, ".....X......"}, {Scene::Tiles, ".X.........."},
    {Scene::Summary, "..X........."},   {Scene::Trophy, "......X....."},
    {Scene::EndBox, ".......X...."},
};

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

// Each reading starts from a fresh game state, as a newly started program does.
Reading read(PracticeDesktop& fixture) {
    brisquel::GameState game;
    brisquel::screen::GameScreen screen(game, fixture.host());
    Reading r;
    for (int attempt = 0; attempt < 8; ++attempt) {
        r.status = screen.readScreenStatus();
        if (game.screenType.load() != brisquel::kNoScreen) break;
    }
    r.type = game.screenType.load();
    r.originX = screen.originX;
    r.originY = screen.originY;
    if (r.type != brisquel::kNoScreen) {
        for (const auto& card : game.boards.mainBoard) r.mainSymbols += card.symbol;
        for (const auto& card : game.boards.letterBoard) r.letterSymbols += card.symbol;
        screen.readScore();
        screen.readTokensWon();
    }
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static PracticeDesktop fixture;
    FuzzedDataProvider in(data, size);
    const SceneCase& scene = kScenes[in.ConsumeIntegralInRange<std::size_t>(0, 8)];
    std::vector<Patch> patches;
    while (in.remaining_bytes() > 0 && patches.size() < 16) {
        const int x = in.ConsumeIntegralInRange(0, brisquel::practice::kAreaWidth - 1);
        const int y = in.ConsumeIntegralInRange(0, brisquel::practice::kAreaHeight - 1);
        const int w = in.ConsumeIntegralInRange(0, 40);
        const int h = in.ConsumeIntegralInRange(0, 40);
        patches.push_back({{x, y, x + w, y + h}, in.ConsumeIntegral<std::uint32_t>() & 0xFFFFFF});
    }
    // Each screen is drawn once; the window then shows a patched copy of it.
    static std::map<Scene, brisquel::platform::Bitmap> drawn;
    brisquel::platform::Bitmap& clean = drawn[scene.scene];
    if (clean.isNull())
        brisquel::practice::renderView(brisquel::practice::showcaseView(scene.scene), clean);
    brisquel::platform::Bitmap area = clean;
    for (const Patch& p : patches) area.fillRect(p.rect, p.colour);
    fixture.desktop.window(fixture.window)->draw = [&area](brisquel::platform::Bitmap& canvas) {
        canvas.fill(0x00505050);
        canvas.blit(area, PracticeDesktop::kAreaOffset.x, PracticeDesktop::kAreaOffset.y);
    };

    const Reading first = read(fixture);
    FUZZ_CHECK(first.status.size() == 12);
    FUZZ_CHECK(first.status.find_first_not_of(".X") == std::string::npos);
    if (first.type != 0) {
        const auto& rect = fixture.desktop.window(fixture.window)->rect;
        FUZZ_CHECK(first.originX > 0 && first.originX < rect.right - rect.left);
        FUZZ_CHECK(first.originY > 0 && first.originY < rect.bottom - rect.top);
    }
    if (patches.empty()) {
        const brisquel::platform::Point origin = PracticeDesktop::originInWindow(scene.scene);
        FUZZ_CHECK(first.type == brisquel::practice::screenTypeOf(scene.scene));
        FUZZ_CHECK(first.status == scene.status);
        FUZZ_CHECK(first.originX == origin.x && first.originY == origin.y);
    }
    // A located screen reads the same again; an unlocated one (the slowest case) is read once.
    if (first.type == 0) return 0;
    FUZZ_CHECK(read(fixture) == first);
    return 0;
}
