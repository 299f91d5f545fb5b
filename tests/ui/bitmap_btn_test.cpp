/*
 * Drives a CBitmapBtn with hand-made Qt events and checks its hover flag, its down state and the
 * face it paints. The fixture builds a fresh window for each test, with the button and a second
 * widget as children. Pointer moves, presses and leaves are sent straight to the button, so
 * results do not depend on where the real cursor is. Hover carries over from one event to the
 * next, which makes the order of the steps part of each test.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QWidget>
#include <functional>
#include <memory>

#include "tests/ui/qt_test_app.h"
#include "ui/bitmap_btn.h"

namespace brisquel {
namespace {

// A shown, active window with the button and another widget beside it.
class BitmapBtnTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::ensureQtApp();
        window_ = std::make_unique<QWidget>();
        window_->setGeometry(100, 100, 300, 60);
        button_ = new CBitmapBtn(window_.get());
        button_->setGeometry(10, 10, 92, 30);
        button_->setBitmaps(150, 151, 152, 164);
        other_ = new QWidget(window_.get());
        other_->setGeometry(150, 10, 92, 30);
        window_->show();
        window_->activateWindow();
        QApplication::processEvents();
        // A fatal failure in SetUp keeps the test body from running, so no hover check runs in a
        // window that failed to become active.
        ASSERT_EQ(QApplication::activeWindow(), window_.get());
    }
    // The window owns button_ and other_ as its children, so this deletes them too and the raw
    // pointers must not be used afterwards.
    void TearDown() override { window_.reset(); }

    // Sends a pointer move, as the button receives it, to a point of `over`.
    void moveTo(QWidget* over, QPoint pos, Qt::MouseButtons held = Qt::NoButton) {
        const QPoint global = over->mapToGlobal(pos);
        // The point goes through global coordinates, so a position over another widget reaches the
        // button in the button's own system, outside its rectangle. Point (5, 5) of other_ arrives
        // as (145, 5), beyond the button's width of 92.
        QMouseEvent event(QEvent::MouseMove, button_->mapFromGlobal(global), global, Qt::NoButton,
                          held, Qt::NoModifier);
        QApplication::sendEvent(button_, &event);
    }
    void press() {
        const QPoint local(20, 15);
        QMouseEvent event(QEvent::MouseButtonPress, local, button_->mapToGlobal(local),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(button_, &event);
    }
    void leave() {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(button_, &event);
    }
    // QImage equality also compares formats, hence the conversion before the result is compared
    // with artImage.
    QImage shown() const { return button_->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    std::unique_ptr<QWidget> window_;
    CBitmapBtn* button_ = nullptr;
    QWidget* other_ = nullptr;
};

TEST_F(BitmapBtnTest, FaceFollowsTheState) {
    struct Case {
        const char* name;
        bool enabled;
        bool hover;
        bool down;
        int face;
    };
    const Case cases[] = {
        {"normal", true, false, false, 150},    {"hover", true, true, false, 151},
        {"pressed", true, false, true, 152},    {"pressed_over_hover", true, true, true, 152},
        {"disabled", false, false, false, 164},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Setting the faces again also ends a hover left by the case before. The "pressed" case
        // relies on it, as it follows "hover" and expects isHover() to be false.
        button_->setBitmaps(150, 151, 152, 164);
        button_->setEnabled(c.enabled);
        if (c.hover) moveTo(button_, {20, 15});
        button_->setDown(c.down);
        EXPECT_EQ(button_->isHover(), c.hover);
        EXPECT_EQ(shown(), test::artImage(c.face));
        test::saveArtifact(shown(), (std::string("button_") + c.name).c_str());
        button_->setDown(false);
        button_->setEnabled(true);
    }
}

TEST_F(BitmapBtnTest, HoverLastsWhileThePointerIsOverTheButton) {
    moveTo(button_, {20, 15});
    EXPECT_TRUE(button_->isHover());
    moveTo(button_, {80, 25});
    EXPECT_TRUE(button_->isHover());
    leave();
    EXPECT_FALSE(button_->isHover());
    // Nothing on the desktop may be held by the button: no pointer grab at any time.
    moveTo(button_, {20, 15});
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

TEST_F(BitmapBtnTest, MovesSeenElsewhereEndTheHover) {
    struct Case {
        const char* name;
        bool overOtherWidget;  // else outside every window of the program
    };
    for (const Case c : {Case{"another widget", true}, Case{"no window of ours", false}}) {
        SCOPED_TRACE(c.name);
        moveTo(button_, {20, 15});
        ASSERT_TRUE(button_->isHover());
        if (c.overOtherWidget)
            moveTo(other_, {5, 5});
        else
            moveTo(window_.get(), {-50, -50});
        EXPECT_FALSE(button_->isHover());
    }
}

TEST_F(BitmapBtnTest, PressedButtonKeepsItsLookUntilThePointerIsOverAnotherWindow) {
    moveTo(button_, {20, 15});
    press();
    ASSERT_TRUE(button_->isDown());
    // While the button is down a leave alone does not end the hover. Only the later move over
    // other_ does, and dragging back with the left button held does not restore it.
    leave();
    EXPECT_TRUE(button_->isHover());
    moveTo(button_, {60, 20}, Qt::LeftButton);
    EXPECT_TRUE(button_->isHover());
    moveTo(other_, {5, 5}, Qt::LeftButton);
    EXPECT_FALSE(button_->isHover());
    moveTo(button_, {60, 20}, Qt::LeftButton);
    EXPECT_FALSE(button_->isHover()) << "a held button takes the hover only on a plain move";
}

TEST_F(BitmapBtnTest, NewFacesDisablingAndFocusLossEndTheHover) {
    const std::pair<const char*, std::function<void(CBitmapBtn&)>> cases[] = {
        {"new faces", [](CBitmapBtn& b) { b.setBitmaps(153, 154, 155, 159); }},
        // A disabled button gets no more pointer events, so nothing else would end the hover.
        {"disabled", [](CBitmapBtn& b) { b.setEnabled(false); }},
        {"focus lost",
         [](CBitmapBtn& b) {
             // Sent directly, so the button need not have the focus first.
             QFocusEvent event(QEvent::FocusOut);
             QApplication::sendEvent(&b, &event);
         }},
    };
    for (const auto& [name, act] : cases) {
        SCOPED_TRACE(name);
        // The "disabled" case leaves the button disabled, and the next case must be able to start
        // from a hover.
        button_->setEnabled(true);
        moveTo(button_, {20, 15});
        ASSERT_TRUE(button_->isHover());
        act(*button_);
        EXPECT_FALSE(button_->isHover());
    }
}

}  // namespace
}  // namespace brisquel
