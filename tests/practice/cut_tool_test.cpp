#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/bmp.h"
#include "practice/renderer.h"
#include "practice/template_cuts.h"
#include "tests/support/run_in_folder.h"

namespace brisquel::practice {
namespace {

namespace fs = std::filesystem;

// A folder of its own for the tool's output, under the test artefacts when they have a place.
fs::path workFolder() {
    const char* artifacts = std::getenv("BRISQUEL_TEST_ARTIFACTS");
    const fs::path base = artifacts != nullptr ? fs::path(artifacts) : fs::temp_directory_path();
    const fs::path folder = base / "cut-tool";
    // Clears earlier output, so a template left by a previous run cannot make a failed cut look
    // good.
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

int runCut(const fs::path& folder, const std::string& arguments) {
    return runInFolder(folder, BRISQUEL_CUT_TOOL, arguments);
}

TEST(PracticeCutTool, CutsTheTemplateOutOfAScreenshot) {
    const fs::path folder = workFolder();
    const TemplatePlace& place = *templatePlace(157);
    platform::Bitmap shot;
    renderView(viewFor(place), shot);
    ASSERT_TRUE(platform::writeBmp24((folder / "shot.bmp").string(), shot));
    const Rect r = offset(place.rect, originOf(place.scene));
    // The rectangle's corners are inclusive while the tool takes a width and height, hence the +
    // 1.
    const std::string where = std::to_string(r.left) + " " + std::to_string(r.top) + " " +
                              std::to_string(r.right - r.left + 1) + " " +
                              std::to_string(r.bottom - r.top + 1);
    ASSERT_EQ(runCut(folder, "shot.bmp " + where + " 157"), 0);
    EXPECT_EQ(platform::readBmpFile((folder / "157.bmp").string()), shot.cut(r));
}

TEST(PracticeCutTool, RefusesWhatItCannotCut) {
    const fs::path folder = workFolder();
    ASSERT_TRUE(platform::writeBmp24((folder / "shot.bmp").string(), platform::Bitmap(40, 30)));
    // Status 1 means the cut is impossible, as with 1 + 40 columns out of 40 or an absent picture;
    // 2 means unusable arguments.
    const struct {
        const char* arguments;
        int status;
    } cases[] = {
        {"shot.bmp 0 0 40 30 5", 0}, {"shot.bmp 1 0 40 30 5", 1},  {"shot.bmp 0 -1 4 4 5", 1},
        {"shot.bmp 0 0 0 4 5", 2},   {"shot.bmp 0 0 4 4 0", 2},    {"shot.bmp 0 0 4 4x 5", 2},
        {"shot.bmp 0 0 4 4", 2},     {"missing.bmp 0 0 4 4 5", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(runCut(folder, c.arguments), c.status) << c.arguments;
}

}  // namespace
}  // namespace brisquel::practice
