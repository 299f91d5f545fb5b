#include <gtest/gtest.h>

#include <QApplication>

// The main of the tests that run real Qt windows: one application on the offscreen platform,
// then every test.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
