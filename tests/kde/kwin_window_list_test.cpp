// Reading the window list that Brisquel's script inside KWin sends, and making the scripts.
#include "platform/kwin/kwin_window_list.h"

#include <gtest/gtest.h>

#include <string>

namespace brisquel::platform {
namespace {

// A list as KWin 5.27 sends it: a panel, a browser behind Brisquel's window (the active one),
// a minimised window, geometry in fractions of a pixel as on a scaled output, and one entry
// without an id.
const char* const kList = R"({"screen": [0, 0, 1280, 1024], "windows": [
 {"id": "{6f1c0d5e-1111-4a7b-9c1d-000000000001}", "cls": "plasmashell", "caption": "Panel",
  "pid": 900, "frame": [0, 980, 1280, 44], "minimised": false,
  "active": false, "shell": true, "order": 9},
 {"id": "{6f1c0d5e-1111-4a7b-9c1d-000000000002}", "cls": "firefox-esr",
  "caption": "Practice — Mozilla Firefox", "pid": 1200, "frame": [20.4, 30.6, 900.5, 700],
  "minimised": false, "active": false, "shell": false, "order": 3},
 {"id": "{6f1c0d5e-1111-4a7b-9c1d-000000000003}", "cls": "brisquel", "caption": "Brisquel",
  "pid": 1300, "frame": [960, 100, 300, 500], "minimised": false, "active": true,
  "shell": false, "order": 5},
 {"id": "{6f1c0d5e-1111-4a7b-9c1d-000000000004}", "cls": "org.kde.dolphin", "caption": "Home",
  "pid": 1400, "frame": [100, 100, 600, 400], "minimised": true, "active": false,
  "shell": false, "order": 1},
 {"cls": "nameless", "frame": [0, 0, 10, 10]}
]})";

TEST(KWinWindowList, ReadsEachWindowFrontToBack) {
    const auto list = parseKWinWindowList(kList);
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(list->screen, (Rect{0, 0, 1280, 1024}));
    ASSERT_EQ(list->windows.size(), 4u);
    const char* order[] = {"plasmashell", "brisquel", "firefox-esr", "org.kde.dolphin"};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(list->windows[i].className, order[i]);

    const KWinWindow& brisquel = list->windows[1];
    EXPECT_EQ(brisquel.id, "{6f1c0d5e-1111-4a7b-9c1d-000000000003}");
    EXPECT_EQ(brisquel.caption, "Brisquel");
    EXPECT_EQ(brisquel.pid, 1300);
    EXPECT_EQ(brisquel.frame, (Rect{960, 100, 1260, 600}));
    EXPECT_TRUE(brisquel.active);
    EXPECT_FALSE(brisquel.shell);

    // Fractions round to the nearest whole pixel.
    EXPECT_EQ(list->windows[2].frame, (Rect{20, 31, 921, 731}));
    EXPECT_EQ(list->windows[2].caption, "Practice — Mozilla Firefox");
    EXPECT_TRUE(list->windows[0].shell);
    EXPECT_TRUE(list->windows[3].minimised);
}

TEST(KWinWindowList, RefusesWhatIsNotAListAndBoundsWhatIsOdd) {
    for (const char* text : {"", "[]", "{\"windows\": 3}", "{\"screen\": [0, 0, 1, 1]}", "{"})
        EXPECT_FALSE(parseKWinWindowList(text).has_value()) << text;

    // Odd values of the wrong type or size read as nothing; huge ones are bounded.
    const auto odd = parseKWinWindowList(R"({"screen": [0, 0], "windows": [
        {"id": "a", "cls": 5, "caption": null, "pid": "12", "frame": [1e300, -1e300, -5, 7],
         "minimised": "yes", "order": "top"}]})");
    ASSERT_TRUE(odd.has_value());
    EXPECT_EQ(odd->screen, Rect{});
    ASSERT_EQ(odd->windows.size(), 1u);
    const KWinWindow& w = odd->windows[0];
    EXPECT_EQ(w.className, "");
    EXPECT_EQ(w.caption, "");
    EXPECT_EQ(w.pid, 0);
    EXPECT_EQ(w.frame, (Rect{1 << 24, -(1 << 24), 1 << 24, -(1 << 24) + 7}));
    EXPECT_FALSE(w.minimised);
}

// The bus name and the window id go into the scripts as JavaScript string literals, so no
// text can end the string and run as code inside KWin.
TEST(KWinScripts, QuoteWhatTheyAreGiven) {
    const std::string list = kwinWindowListScript(":1.42");
    EXPECT_NE(list.find("var service = \":1.42\";"), std::string::npos);
    EXPECT_NE(list.find(kKWinListPath), std::string::npos);
    EXPECT_EQ(list.find('%'), std::string::npos) << "a placeholder was left";

    const std::string activate = kwinActivateScript("x\"; workspace.slotKillWindow(); \"\\");
    EXPECT_NE(activate.find(R"(var id = "x\"; workspace.slotKillWindow(); \"\\";)"),
              std::string::npos)
        << activate;
}

}  // namespace
}  // namespace brisquel::platform
