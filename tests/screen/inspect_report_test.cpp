/*
 * Feeds drawn pictures to inspectScreenshot and checks the text it returns, once for scenes it
 * must recognise and once for a picture without the game. The pictures come straight from
 * renderView with no window round them, so positions in the report count from the picture's own
 * corner.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "practice/renderer.h"
#include "practice/template_cuts.h"
#include "tools/inspect/inspect_report.h"

namespace brisquel::inspect {
namespace {

using practice::Scene;

struct ReportCase {
    Scene scene;
    std::vector<std::string> lines;  // lines the report must hold
};

// The added newline ties the match to the end of a line, so "solver: 4" doesn't match "solver:
// 42"; the start is left open.
bool hasLine(const std::string& report, const std::string& line) {
    return report.find(line + '\n') != std::string::npos;
}

TEST(InspectReport, DescribesWhatTheReadingSees) {
    const ReportCase cases[] = {
        {Scene::MainBoard,
         {"screen type: 5", "origin: 154 150", "status: ....X...X...",
          "main board:", "  $ * ^ # & . . . . $", "  highlighted cell 10", "solver: 4"}},
        {Scene::LetterBonus,
         {"screen type: 3", "status: ...X........", "letter board:", "  A B C D E F G H",
          "  I J K L $ . $ .", "solver: 3"}},
        {Scene::EndBox,
         {"attempt 4: region 4 (400, 350, 800, 700): type 6 at (470, 430)", "screen type: 6",
          "status: .......X....", "end box: score 1234 tokens 61 left third no", "solver: 7"}},
    };
    for (const ReportCase& c : cases) {
        SCOPED_TRACE(std::string(practice::sceneName(c.scene)));
        platform::Bitmap shot;
        practice::renderView(practice::showcaseView(c.scene), shot);
        const std::string report = inspectScreenshot(shot);
        for (const std::string& line : c.lines)
            EXPECT_TRUE(hasLine(report, line)) << line << '\n' << report;
    }
}

TEST(InspectReport, SmallPictureWithoutTheGame) {
    // At 100 pixels high the picture ends above region 6, which starts at 170, yet that attempt
    // must still be reported as finding nothing.
    platform::Bitmap shot(200, 100);
    shot.fill(0x00FFFFFF);
    const std::string report = inspectScreenshot(shot);
    EXPECT_TRUE(hasLine(report, "picture: 200 x 100")) << report;
    EXPECT_TRUE(hasLine(report, "attempt 6: region 6 (0, 170, 451, 230): nothing")) << report;
    EXPECT_TRUE(hasLine(report, "screen type: 0")) << report;
    EXPECT_TRUE(hasLine(report, "status: ............")) << report;
    // Searches for the bare word, because no solver line with any number may appear when no screen
    // was recognised.
    EXPECT_EQ(report.find("solver"), std::string::npos) << report;
}

}  // namespace
}  // namespace brisquel::inspect
