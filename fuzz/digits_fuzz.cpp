// The digit reader. Over a random small black-and-white picture the glyph cuts must match a
// plain column scan and the text may hold only digits and '.'; digits drawn in the table's own
// shapes, in any size and spacing, must read back as drawn.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>

#include "fuzz/fuzz_check.h"
#include "imaging/glyph_table.h"
#include "imaging/text_recog.h"

namespace {

using brisquel::TextRecog;
using brisquel::platform::Bitmap;
using brisquel::platform::ColorRef;
using brisquel::platform::Rect;

constexpr ColorRef kText = 0xFFFFFF;
constexpr ColorRef kBackground = 0x000000;

bool inkIn(const Bitmap& strip, int x, int height) {
    for (int y = 0; y < height; ++y) {
        if (strip.colorAt(x, y) == kText) return true;
    }
    return false;
}

// The blank column just before the next text after the run of text (if any) at `from`.
int plainGlyphStart(const Bitmap& strip, int width, int height, int from) {
    int blank = from < 0 ? 0 : from;
    while (blank < width && inkIn(strip, blank, height)) ++blank;
    int x = blank;
    while (x < width && !inkIn(strip, x, height)) ++x;
    return x < width && x > blank ? x - 1 : -1;
}

int plainGlyphEnd(const Bitmap& strip, int width, int height, int from) {
    for (int x = from < 0 ? 0 : from; x < width; ++x) {
        if (!inkIn(strip, x, height)) return x;
    }
    return -1;
}

TextRecog readerOf(const Bitmap& picture) {
    TextRecog recog(
        [&picture](brisquel::platform::WindowHandle, const Rect& r) { return picture.cut(r); });
    recog.attach(1, brisquel::kDigitGlyphSet);
    return recog;
}

void checkRandomPicture(FuzzedDataProvider& in) {
    const int width = in.ConsumeIntegralInRange(1, 48);
    const int height = in.ConsumeIntegralInRange(1, 20);
    Bitmap picture(width, height);
    picture.fill(kBackground);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (in.ConsumeBool()) picture.setColor(x, y, kText);
        }
    }
    for (int from = -1; from <= width; ++from) {
        FUZZ_CHECK(TextRecog::findGlyphStart(picture, width, height, from, kText) ==
                   plainGlyphStart(picture, width, height, from));
        FUZZ_CHECK(TextRecog::findGlyphEnd(picture, width, height, from, kText) ==
                   plainGlyphEnd(picture, width, height, from));
    }
    const TextRecog recog = readerOf(picture);
    const std::string text = recog.readText({0, 0, width - 1, height - 1}, kText, kBackground,
                                            in.ConsumeIntegralInRange(0, 40),
                                            in.ConsumeIntegralInRange(-2, 4), in.ConsumeBool());
    for (const char c : text) FUZZ_CHECK((c >= '0' && c <= '9') || c == '.');
    FUZZ_CHECK(text.size() <= static_cast<std::size_t>(width) / 2);
}

void checkDrawnDigits(FuzzedDataProvider& in) {
    static constexpr int kHeights[] = {9, 10, 13};
    const int height = kHeights[in.ConsumeIntegralInRange(0, 2)];
    const bool tight = in.ConsumeBool();  // one blank column between inks, else two
    std::string digits;
    const int count = in.ConsumeIntegralInRange(1, 8);
    for (int i = 0; i < count; ++i) {
        const char c = static_cast<char>('0' + in.ConsumeIntegralInRange(0, 9));
        if (brisquel::glyphShapeFor(c, height)) digits += c;
    }
    const int left = in.ConsumeIntegralInRange(0, 6);
    const int top = in.ConsumeIntegralInRange(0, 4);
    const int right = in.ConsumeIntegralInRange(0, 6);
    // The reader does not search the rectangle's last row for ink, so one blank row is kept.
    const int bottom = in.ConsumeIntegralInRange(1, 4);

    Bitmap picture(8 * 16 + left + right + 2, height + top + bottom + 2);
    picture.fill(kBackground);
    int x = left + 1;
    for (const char c : digits) {
        const brisquel::GlyphShape* shape = brisquel::glyphShapeFor(c, height);
        for (int row = 0; row < height; ++row) {
            for (int col = 0; col < shape->width; ++col) {
                if (shape->rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] ==
                    '#') {
                    picture.setColor(x + col, top + 1 + row, kText);
                }
            }
        }
        x += shape->width - (tight ? 1 : 0);
    }
    const int end = x + (tight ? 1 : 0);
    const TextRecog recog = readerOf(picture);
    const Rect strip{1, 1, end + right, top + height + bottom};
    FUZZ_CHECK(recog.readText(strip, kText, kBackground, 0, 1, true) == digits);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    checkDrawnDigits(in);
    checkRandomPicture(in);
    return 0;
}
