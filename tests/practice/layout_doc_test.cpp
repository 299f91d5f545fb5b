/*
 * Holds the tables of the practice game's Markdown document to the layout in the code, so that
 * neither can change alone. Each table test builds text rows from the layout, reads the rows under
 * an exact header line and compares the two as sets, which leaves the row order free. The row
 * counts are compared too, because a set would hide a row written twice. The last test leaves the
 * document aside and checks the cut sizes against a fixed list.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "practice/layout.h"

namespace brisquel::practice {
namespace {

using Row = std::vector<std::string>;

// The rows of the Markdown table whose header row is `header`, cells trimmed.
std::vector<Row> tableAfter(const std::string& header) {
    // A file that does not open yields no lines and so an empty table, which then differs from the
    // rows built from the layout.
    std::ifstream in(BRISQUEL_SOURCE_DIR "/docs/practice-game.md");
    std::vector<Row> rows;
    std::string line;
    bool inside = false;
    while (std::getline(in, line)) {
        if (!inside) {
            // The whole line must equal the header; even a trailing space in the document would
            // leave the table unfound.
            inside = line == header;
            continue;
        }
        // The first line without a leading bar ends the table, so later tables are not mixed in.
        if (line.rfind('|', 0) != 0) break;
        if (line.rfind("|---", 0) == 0) continue;
        Row row;
        // Without its leading bar, "| a | 5 |" splits into "a" and "5"; the bar would add an empty
        // first cell.
        std::stringstream cells(line.substr(1));
        std::string cell;
        while (std::getline(cells, cell, '|')) {
            const auto first = cell.find_first_not_of(' ');
            const auto last = cell.find_last_not_of(' ');
            // A blank cell has no first character to cut from, and substr would throw on npos.
            row.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
        }
        rows.push_back(row);
    }
    return rows;
}

std::string str(int v) {
    return std::to_string(v);
}

TEST(PracticeDocumentation, ScreensTableMatchesTheLayout) {
    std::set<Row> code;
    for (Scene s : kAllScenes) {
        const Point o = originOf(s);
        code.insert({std::string(sceneName(s)), str(screenTypeOf(s)), str(o.x), str(o.y)});
    }
    const auto doc = tableAfter("| screen | type | origin x | origin y |");
    EXPECT_EQ(std::set<Row>(doc.begin(), doc.end()), code);
    EXPECT_EQ(doc.size(), code.size());
}

TEST(PracticeDocumentation, ElementsTableMatchesTheLayout) {
    std::set<Row> code;
    for (const Element& e : elements()) {
        code.insert({std::string(sceneName(e.scene)), std::string(e.name), str(e.rect.left),
                     str(e.rect.top), str(e.rect.right), str(e.rect.bottom)});
    }
    const auto doc = tableAfter("| screen | element | left | top | right | bottom |");
    EXPECT_EQ(std::set<Row>(doc.begin(), doc.end()), code);
    EXPECT_EQ(doc.size(), code.size());
}

TEST(PracticeDocumentation, TemplateTableMatchesWhereThePicturesAreCut) {
    std::set<Row> code;
    for (const TemplatePlace& p : templatePlaces()) {
        const Rect& r = p.rect;
        // Both edges belong to the picture, hence the + 1: left 10 and right 26 make a width of
        // 17.
        code.insert({str(p.id), std::string(sceneName(p.scene)), std::string(lookName(p.look)),
                     str(r.left), str(r.top), str(r.right), str(r.bottom),
                     str(r.right - r.left + 1) + " x " + str(r.bottom - r.top + 1)});
    }
    const auto doc = tableAfter("| id | screen | look | left | top | right | bottom | size |");
    EXPECT_EQ(std::set<Row>(doc.begin(), doc.end()), code);
    EXPECT_EQ(doc.size(), code.size());
}

// The sizes the screen reading expects of each picture.
TEST(PracticeDocumentation, EveryTemplateHasTheSizeTheScreenReadingExpects) {
    const std::tuple<int, int, int> sizes[] = {
        {157, 17, 17}, {171, 10, 20}, {172, 39, 15}, {173, 12, 27}, {174, 12, 27}, {175, 39, 15},
        {176, 23, 23}, {177, 9, 14},  {178, 9, 14},  {179, 15, 7},  {180, 15, 7},  {184, 11, 11},
        {189, 11, 11}, {195, 11, 11}, {196, 11, 11}, {197, 11, 11}, {198, 11, 11}, {201, 13, 13},
        {207, 17, 17}, {208, 9, 12},  {209, 9, 12},  {210, 15, 15}, {211, 28, 32}, {212, 25, 41},
        {213, 26, 47}, {214, 28, 40}, {215, 27, 42}, {216, 30, 42}, {217, 25, 43}, {218, 25, 38},
        {219, 29, 42}, {220, 27, 41}, {222, 19, 33}, {223, 24, 35}, {224, 2, 9},   {989, 13, 15},
        {990, 13, 15}, {991, 23, 23}, {992, 33, 28}, {993, 19, 19}, {994, 19, 19}, {995, 19, 19},
        {996, 7, 25},  {997, 6, 25},  {998, 7, 23},
    };
    // The loop below starts from this list, so only the count reveals a template that the layout
    // has and the list lacks.
    EXPECT_EQ(templatePlaces().size(), std::size(sizes));
    for (const auto& [id, w, h] : sizes) {
        const TemplatePlace* p = templatePlace(id);
        ASSERT_NE(p, nullptr) << id;
        EXPECT_EQ(p->rect.right - p->rect.left + 1, w) << id;
        EXPECT_EQ(p->rect.bottom - p->rect.top + 1, h) << id;
    }
}

}  // namespace
}  // namespace brisquel::practice
