/*
 * Draws the numbered pictures and checks them by rules on ids, sizes and single pixels rather than
 * against stored images, so a drawing may change as long as the rules hold. One test covers the
 * complete set; the others take one kind at a time: marker and icons, button faces, and the skin.
 * White stands for the ground, and a brightness value decides what is lighter or darker. The tests
 * share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "resources/art/art.h"

namespace brisquel::art {
namespace {

using platform::Bitmap;
using platform::ColorRef;
using platform::Rect;

constexpr ColorRef kWhite = platform::rgb(255, 255, 255);

// Weighted brightness in whole numbers. The weights add up to 1000, so a grey keeps its own level
// and white gives 255; rgb(200, 100, 50) gives 124200 / 1000 = 124.
int luminance(ColorRef c) {
    return (platform::redOf(c) * 299 + platform::greenOf(c) * 587 + platform::blueOf(c) * 114) /
           1000;
}

// A duplicate id is reported but does not stop the calling test: the later picture replaces the
// earlier one in the map.
std::map<int, Bitmap> picturesById() {
    std::map<int, Bitmap> byId;
    for (auto& [id, picture] : drawArtPictures()) {
        EXPECT_FALSE(byId.contains(id)) << "id " << id << " drawn twice";
        byId[id] = std::move(picture);
    }
    return byId;
}

TEST(ArtPictures, EveryIdIsDrawnOnceAtItsSize) {
    struct Expected {
        int id;
        int width;
        int height;
    };
    // These five have sizes of their own; the 24 ids added below share 92 x 30, which makes 29
    // pictures in all.
    std::vector<Expected> expected = {
        {128, 32, 32}, {133, 16, 16}, {134, 16, 16}, {156, 227, 328}, {158, 23, 23}};
    for (int id : {138, 139, 140, 141, 142, 143, 144, 145, 146, 147, 148, 149,
                   150, 151, 152, 153, 154, 155, 159, 160, 161, 162, 163, 164})
        expected.push_back({id, 92, 30});

    const std::map<int, Bitmap> byId = picturesById();
    EXPECT_EQ(byId.size(), expected.size());
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.id);
        // Has to be an ASSERT, because at() throws for a missing id.
        ASSERT_TRUE(byId.contains(e.id));
        EXPECT_EQ(byId.at(e.id).width(), e.width);
        EXPECT_EQ(byId.at(e.id).height(), e.height);
    }
    // The answer is null even when the id belongs to a picture of another kind, as 156 does.
    // LabelsStayInsideTheBevel skips ids on that basis.
    EXPECT_TRUE(drawButtonFace(156).isNull());
    EXPECT_TRUE(drawButtonFace(157).isNull());
    EXPECT_TRUE(drawIcon(129).isNull());
}

// White is the transparent colour of the marker and the icons: every white pixel must belong to
// the ground around the drawing, or the background would show through holes in it.
TEST(ArtPictures, WhiteOnlyAroundTheDrawing) {
    for (int id : {158, 128, 133, 134}) {
        SCOPED_TRACE(id);
        const Bitmap picture = id == 158 ? drawHintMarker() : drawIcon(id);
        const int w = picture.width();
        const int h = picture.height();
        // Flood fill from the border: reached marks white pixels already counted as ground,
        // pending holds positions still to look at.
        std::vector<char> reached(static_cast<std::size_t>(w * h), 0);
        std::vector<std::pair<int, int>> pending;
        // The whole edge is a starting point, since a drawing that touches the border can cut the
        // ground into parts. Corners go in twice, which the seen check absorbs.
        for (int x = 0; x < w; ++x) pending.insert(pending.end(), {{x, 0}, {x, h - 1}});
        for (int y = 0; y < h; ++y) pending.insert(pending.end(), {{0, y}, {w - 1, y}});
        int ground = 0;
        while (!pending.empty()) {
            const auto [x, y] = pending.back();
            pending.pop_back();
            // Neighbours are pushed unchecked, so this must come before the index is computed: x =
            // -1 would otherwise land on the last pixel of the row above.
            if (x < 0 || y < 0 || x >= w || y >= h) continue;
            char& seen = reached[static_cast<std::size_t>(y * w + x)];
            if (seen || picture.colorAt(x, y) != kWhite) continue;
            seen = 1;
            ++ground;
            // Only the four direct neighbours count, so a white pixel that meets the ground just
            // at a corner is taken for a hole.
            pending.insert(pending.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
        }
        int white = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) white += picture.colorAt(x, y) == kWhite;
        EXPECT_GT(ground, 0) << "no transparent ground";
        EXPECT_EQ(white, ground) << "white holes inside the drawing";
        EXPECT_LT(white, w * h * 3 / 4) << "drawing too small";
    }
}

TEST(ArtPictures, MarkerPointsDownOnTheMarkedColumn) {
    // The panel draws the marker 12 pixels left of the marked point: column 12 must carry the
    // arrow from its shaft to its tip, and the tip must be its lowest part.
    const Bitmap marker = drawHintMarker();
    for (int y = 1; y <= 21; ++y) EXPECT_NE(marker.colorAt(12, y), kWhite) << "row " << y;
    for (int x = 0; x < kMarkerSize; ++x) EXPECT_EQ(marker.colorAt(x, 22), kWhite) << x;
    int widestRow = 0;
    int widest = 0;
    for (int y = 0; y < kMarkerSize; ++y) {
        int inked = 0;
        for (int x = 0; x < kMarkerSize; ++x) inked += marker.colorAt(x, y) != kWhite;
        // On a tie the upper row stays, so the check below also fails if an equally wide row lies
        // at or above row 8.
        if (inked > widest) widest = inked, widestRow = y;
    }
    EXPECT_GT(widestRow, 8) << "the head is at the bottom";
    const ColorRef c = marker.colorAt(12, 15);
    EXPECT_GT(platform::redOf(c), 2 * platform::greenOf(c));
    EXPECT_GT(platform::redOf(c), 2 * platform::blueOf(c));
}

// Face labels differ per button; the four looks of one button must all differ and keep their
// roles: hover lighter, pressed with the bevel turned round, disabled grey.
TEST(ArtPictures, FacesDifferByStateInTheRightWay) {
    for (const char* label : {"Autoplay", "Stop", "Play Hint", "Show Hint", "Collapse", "Expand"}) {
        SCOPED_TRACE(label);
        const Bitmap normal = drawButtonFace(label, FaceState::Normal);
        const Bitmap hover = drawButtonFace(label, FaceState::Hover);
        const Bitmap pressed = drawButtonFace(label, FaceState::Pressed);
        const Bitmap disabled = drawButtonFace(label, FaceState::Disabled);
        const std::vector<const Bitmap*> all = {&normal, &hover, &pressed, &disabled};
        for (std::size_t i = 0; i < all.size(); ++i)
            for (std::size_t j = i + 1; j < all.size(); ++j) EXPECT_FALSE(*all[i] == *all[j]);

        const auto total = [](const Bitmap& b) {
            long sum = 0;
            for (int y = 0; y < b.height(); ++y)
                for (int x = 0; x < b.width(); ++x) sum += luminance(b.colorAt(x, y));
            return sum;
        };
        EXPECT_GT(total(hover), total(normal));
        // Row 5 is sampled one pixel in from the left and right edges: on a raised face the left
        // side is the lighter one, on a pressed face the right.
        EXPECT_GT(luminance(normal.colorAt(1, 5)), luminance(normal.colorAt(kFaceWidth - 2, 5)));
        EXPECT_LT(luminance(pressed.colorAt(1, 5)), luminance(pressed.colorAt(kFaceWidth - 2, 5)));
        for (int y = 0; y < kFaceHeight; ++y) {
            for (int x = 0; x < kFaceWidth; ++x) {
                const ColorRef c = disabled.colorAt(x, y);
                ASSERT_TRUE(platform::redOf(c) == platform::greenOf(c) &&
                            platform::greenOf(c) == platform::blueOf(c))
                    << x << "," << y;
            }
        }
    }
}

TEST(ArtPictures, LabelsStayInsideTheBevel) {
    for (int id = 138; id <= 164; ++id) {
        const Bitmap face = drawButtonFace(id);
        if (face.isNull()) continue;
        SCOPED_TRACE(id);
        // Up to 155 the looks repeat in groups of three: 145 gives 7 % 3 = 1, hover. From 159 on
        // the faces are disabled ones.
        const FaceState state = id >= 159             ? FaceState::Disabled
                                : (id - 138) % 3 == 0 ? FaceState::Normal
                                : (id - 138) % 3 == 1 ? FaceState::Hover
                                                      : FaceState::Pressed;
        const Bitmap plain = drawButtonFace("", state);
        int inked = 0;
        for (int y = 0; y < kFaceHeight; ++y) {
            for (int x = 0; x < kFaceWidth; ++x) {
                // On a 92 x 30 face this ring leaves 84 x 22 pixels for the label. Ring pixels
                // must match the reference face exactly; differences further in count as ink.
                const bool ring = x < 4 || y < 4 || x >= kFaceWidth - 4 || y >= kFaceHeight - 4;
                if (ring)
                    EXPECT_EQ(face.colorAt(x, y), plain.colorAt(x, y)) << x << "," << y;
                else
                    inked += face.colorAt(x, y) != plain.colorAt(x, y);
            }
        }
        EXPECT_GT(inked, 40) << "label missing";
    }
}

// The main window draws its texts in black over the skin, so the skin must be light wherever
// a text slot lies (rectangles of the 227 x 328 window, right and bottom exclusive).
TEST(ArtPictures, SkinIsLightUnderTheTextSlots) {
    const Bitmap skin = drawSkin();
    const int w = kSkinWidth;
    const int h = kSkinHeight;
    // With w = 227 and h = 328 the first slot is {9, 309, 152, 326}, an area of 143 x 17 pixels.
    const Rect slots[] = {{9, h - 19, w - 75, h - 2},
                          {w - 59, h - 19, w, h - 4},
                          {w - 218, h - 138, w - 116, h - 125},
                          {w - 115, h - 138, w - 5, h - 125},
                          {w - 218, h - 125, w - 5, h - 110}};
    for (const Rect& r : slots) {
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < std::min(r.right, w); ++x)
                ASSERT_GE(luminance(skin.colorAt(x, y)), 140) << x << "," << y;
    }
}

}  // namespace
}  // namespace brisquel::art
