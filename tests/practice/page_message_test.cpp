#include <gtest/gtest.h>

#include <string>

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
    EXPECT_EQ(changedRect(platform::Bitmap{}, before), (platform::Rect{0, 0, 6, 4}));

    platform::Bitmap after = before;
    after.row(1)[4] = 0;
    after.row(2)[1] = 0;
    EXPECT_EQ(changedRect(before, after), (platform::Rect{1, 1, 5, 3}));
    after.row(3)[5] = 0;
    after.row(0)[0] = 0;
    EXPECT_EQ(changedRect(before, after), (platform::Rect{0, 0, 6, 4}));
}

TEST(FrameUpdateTest, EncodesHeaderAndPixelsAsRedGreenBlueAlpha) {
    platform::Bitmap p = picture(0x000000);
    p.row(2)[3] = 0x00A1B2C3;  // red A1, green B2, blue C3
    const std::vector<std::uint8_t> bytes = encodeFrameUpdate(0x01020304, p, {3, 2, 5, 3});
    ASSERT_EQ(bytes.size(), kFrameHeaderBytes + 2 * 1 * 4);
    const std::vector<std::uint8_t> header(bytes.begin(), bytes.begin() + kFrameHeaderBytes);
    EXPECT_EQ(header, (std::vector<std::uint8_t>{4, 3, 2, 1, 3, 0, 2, 0, 2, 0, 1, 0, 6, 0, 4, 0}));
    const std::vector<std::uint8_t> pixels(bytes.begin() + kFrameHeaderBytes, bytes.end());
    EXPECT_EQ(pixels, (std::vector<std::uint8_t>{0xA1, 0xB2, 0xC3, 0xFF, 0, 0, 0, 0xFF}));
}

}  // namespace
}  // namespace brisquel::practice
