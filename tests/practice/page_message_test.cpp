#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "practice/layout.h"
#include "practice/web/frame_update.h"
#include "practice/web/page_message.h"

namespace brisquel::practice {
namespace {

using Kind = PageMessageKind;

struct GoodCase {
    std::string text;
    PageMessage expected;
};

TEST(PageMessageTest, ParsesEveryKindOfMessage) {
    const GoodCase cases[] = {
        {"down 0 0", {Kind::Down, {0, 0}, 0}},
        {"down 799 699", {Kind::Down, {799, 699}, 0}},
        {"up 12 345", {Kind::Up, {12, 345}, 0}},
        {"move 400 7", {Kind::Move, {400, 7}, 0}},
        {"leave", {Kind::Leave, {}, 0}},
        {"zoom 125", {Kind::Zoom, {}, 125}},
        {"zoom 0", {Kind::Zoom, {}, 0}},
        {"ack 0", {Kind::Ack, {}, 0}},
        {"ack 999999999", {Kind::Ack, {}, 999999999}},
        {"down 007 010", {Kind::Down, {7, 10}, 0}},
        // A place on the screen may lie beyond the game area's size.
        {"place 0 0", {Kind::Place, {0, 0}, 0}},
        {"place 2560 1093", {Kind::Place, {2560, 1093}, 0}},
    };
    for (const GoodCase& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = parsePageMessage(c.text);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, c.expected);
    }
}

TEST(PageMessageTest, RefusesMalformedMessages) {
    const std::string tooLong = "move 1 1" + std::string(kMaxPageMessageBytes, ' ');
    const std::string zero("down 1\0 2", 9);
    const char* cases[] = {
        "",
        " ",
        "down",
        "down 1",
        "down 1 2 3",
        "down  1 2",
        " down 1 2",
        "down 1 2 ",
        "down -1 2",
        "down +1 2",
        "down 1 -2",
        "down 800 0",
        "down 0 700",
        "down 1.5 2",
        "down 0x10 2",
        "down a b",
        "DOWN 1 2",
        "click 1 2",
        "leave now",
        "leave ",
        "zoom",
        "zoom 1 2",
        "zoom -125",
        "zoom 12a",
        "ack",
        "ack 1000000000",
        "ack 4294967296",
        "ack 99999999999999999999",
        "place",
        "place 12",
        "place 1 2 3",
        "place -1 2",
        "place 1 1000000000",
        "move 1\t2",
        "down 1 2\n",
        "{\"down\":[1,2]}",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(parsePageMessage(text).has_value());
    }
    EXPECT_FALSE(parsePageMessage(tooLong).has_value());
    EXPECT_FALSE(parsePageMessage(zero).has_value());
}

platform::Bitmap picture(std::uint32_t fill) {
    platform::Bitmap b(6, 4);
    for (std::int32_t y = 0; y < b.height(); ++y) {
        for (std::int32_t x = 0; x < b.width(); ++x) b.row(y)[x] = fill;
    }
    return b;
}

TEST(FrameUpdateTest, ChangedRectHoldsExactlyTheChangedPixels) {
    const platform::Bitmap before = picture(0x112233);
    EXPECT_FALSE(changedRect(before, before).has_value());
    // With an empty bitmap as the earlier picture, the whole new picture counts as changed.
    EXPECT_EQ(changedRect(platform::Bitmap{}, before), (platform::Rect{0, 0, 6, 4}));

    platform::Bitmap after = before;
    after.row(1)[4] = 0;
    after.row(2)[1] = 0;
    // Right and bottom lie one past the last changed pixel. The changes at (4, 1) and (1, 2) span
    // columns 1 to 4 and rows 1 to 2, which gives 1, 1, 5, 3.
    EXPECT_EQ(changedRect(before, after), (platform::Rect{1, 1, 5, 3}));
    after.row(3)[5] = 0;
    after.row(0)[0] = 0;
    EXPECT_EQ(changedRect(before, after), (platform::Rect{0, 0, 6, 4}));
}

// Reads the run-coded pixels back as the page does; nothing when the words do not add up.
std::optional<std::vector<std::uint32_t>> unpack(const std::vector<std::uint8_t>& message,
                                                 std::size_t count) {
    // The message must be at least as long as the header, since this unsigned subtraction would
    // otherwise wrap.
    std::vector<std::uint32_t> words((message.size() - kFrameHeaderBytes) / 4);
    std::memcpy(words.data(), message.data() + kFrameHeaderBytes, words.size() * 4);
    std::vector<std::uint32_t> pixels;
    for (std::size_t i = 0; i < words.size();) {
        // A run starts with a word that holds its length and the kLiteralRun mark. With the mark,
        // that many pixels follow; without it, one pixel follows and is repeated. The words 3 and
        // c give c, c, c.
        const std::uint32_t n = words[i] & ~kLiteralRun;
        if (words[i] & kLiteralRun) {
            // The length comes from the message, so it is checked before the copy, which would
            // otherwise read past the last word.
            if (i + 1 + n > words.size()) return std::nullopt;
            pixels.insert(pixels.end(), words.begin() + static_cast<std::ptrdiff_t>(i + 1),
                          words.begin() + static_cast<std::ptrdiff_t>(i + 1 + n));
            i += 1 + n;
        } else {
            if (i + 1 >= words.size()) return std::nullopt;
            pixels.insert(pixels.end(), n, words[i + 1]);
            i += 2;
        }
    }
    if (pixels.size() != count) return std::nullopt;
    return pixels;
}

TEST(FrameUpdateTest, EncodesHeaderAndPixelsAsRedGreenBlueAlpha) {
    platform::Bitmap p = picture(0x000000);
    p.row(2)[3] = 0x00A1B2C3;  // red A1, green B2, blue C3
    const std::vector<std::uint8_t> bytes = encodeFrameUpdate(0x01020304, p, {3, 2, 5, 3});
    ASSERT_GE(bytes.size(), kFrameHeaderBytes);
    const std::vector<std::uint8_t> header(bytes.begin(), bytes.begin() + kFrameHeaderBytes);
    // Numbers are stored low byte first: four bytes for 0x01020304, then two each for left 3, top
    // 2, width 2, height 1 and the full picture's 6 by 4.
    EXPECT_EQ(header, (std::vector<std::uint8_t>{4, 3, 2, 1, 3, 0, 2, 0, 2, 0, 1, 0, 6, 0, 4, 0}));
    const auto pixels = unpack(bytes, 2);
    ASSERT_TRUE(pixels.has_value());
    // Red, green, blue, alpha in memory.
    EXPECT_EQ(*pixels, (std::vector<std::uint32_t>{0xFFC3B2A1u, 0xFF000000u}));
}

TEST(FrameUpdateTest, RunsAndLiteralsGiveBackEveryPixel) {
    // Rows that mix long runs, short repeats and single pixels, the way the game's screens do.
    platform::Bitmap p(37, 5);
    for (std::int32_t y = 0; y < p.height(); ++y) {
        for (std::int32_t x = 0; x < p.width(); ++x) {
            // Columns 0 to 11 make the long run, pairs such as 15 and 16 the short repeats, and
            // the columns between them differ in red from one to the next.
            p.row(y)[x] = x < 12 ? 0x203040u : (x % 5 < 2 ? 0x111111u : 0x010000u * x + y);
        }
    }
    const std::vector<std::uint8_t> bytes = encodeFrameUpdate(7, p, {0, 0, 37, 5});
    const auto pixels = unpack(bytes, 37 * 5);
    ASSERT_TRUE(pixels.has_value());
    for (std::int32_t y = 0; y < p.height(); ++y) {
        for (std::int32_t x = 0; x < p.width(); ++x) {
            const std::uint32_t c = p.row(y)[x];
            // Red and blue change places, green stays and alpha is set to full: 0x203040 becomes
            // 0xFF403020.
            const std::uint32_t want =
                ((c >> 16) & 0xFF) | (c & 0xFF00) | ((c & 0xFF) << 16) | 0xFF000000u;
            ASSERT_EQ((*pixels)[static_cast<std::size_t>(y * 37 + x)], want) << x << "," << y;
        }
    }
    // A screen of one colour codes to one run.
    const std::vector<std::uint8_t> plain = encodeFrameUpdate(1, picture(0x445566), {0, 0, 6, 4});
    // All 24 pixels fit in two words, the length and the colour, so 8 bytes follow the header.
    EXPECT_EQ(plain.size(), kFrameHeaderBytes + 8);
}

}  // namespace
}  // namespace brisquel::practice
