#include <gtest/gtest.h>

#include "resources/art/art.h"
#include "tests/ui/qt_test_app.h"
#include "ui/pictures.h"

namespace brisquel {
namespace {

// The widgets load the drawn pictures by id from the built-in resources: a stale or badly
// converted copy would show a different skin, face or marker than the drawing.
TEST(Pictures, LoadedPicturesAreTheDrawnOnes) {
    for (const auto& [id, drawn] : art::drawArtPictures()) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(loadPicture(id) == drawn);
    }
}

TEST(Pictures, QtCopyKeepsEveryColourOpaque) {
    test::ensureQtApp();
    platform::Bitmap picture(3, 2);
    const platform::ColorRef colours[] = {platform::rgb(255, 255, 255), platform::rgb(1, 2, 3),
                                          platform::rgb(200, 0, 100)};
    for (int x = 0; x < 3; ++x) picture.setColor(x, 1, colours[x]);
    const QImage image = toQImage(picture);
    ASSERT_EQ(image.size(), QSize(3, 2));
    for (int x = 0; x < 3; ++x) {
        const platform::ColorRef c = colours[x];
        EXPECT_EQ(image.pixel(x, 1),
                  qRgba(platform::redOf(c), platform::greenOf(c), platform::blueOf(c), 255));
        EXPECT_EQ(image.pixel(x, 0), qRgba(0, 0, 0, 255));
    }
    EXPECT_TRUE(toQImage(platform::Bitmap()).isNull());
}

}  // namespace
}  // namespace brisquel
