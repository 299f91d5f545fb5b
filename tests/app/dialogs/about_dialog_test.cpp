/*
 * Drives the about dialog with synthetic mouse events and checks which page each click opens, with
 * a recording opener in place of a browser. The points are computed from the areas the dialog
 * itself reports, so the cases follow a changed layout. A second test checks how the link
 * addresses relate to each other.
 */
#include "ui/dialogs/about_dialog.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QMouseEvent>
#include <QUrl>
#include <string>
#include <vector>

#include "control/site_addresses.h"
#include "qt_test_support.h"

namespace brisquel {
namespace {

void send(QWidget& target, QEvent::Type type, QPoint at) {
    // Qt's convention: a move names no button as its cause, and a release no longer counts the
    // released button among those held.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, QPointF(at), QPointF(target.mapToGlobal(at)), button, held,
                      Qt::NoModifier);
    // sendEvent returns after the event has been handled, so the caller can check its effect at
    // once.
    QApplication::sendEvent(&target, &event);
}

TEST(AboutDialog, HotAreasReactOnlyInsideThemselves) {
    test::RecordingOpener opener;
    CAboutDlg dialog(opener);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("About Brisquel"));
    const QRect website = dialog.websiteArea();
    const QRect contact = dialog.contactArea();
    // Overlapping areas would make the expected page of a shared point ambiguous, so the test
    // stops here.
    ASSERT_FALSE(website.intersects(contact));
    const std::string site = makerSite();
    const std::string support = makerPage("/contact-support.php");

    struct Case {
        const char* name;
        QPoint at;
        std::vector<std::string> opens;
    };
    // QRect's bottomRight is the last pixel inside, so both corners still count as hot, while
    // left() - 1 is the first pixel outside.
    const std::vector<Case> cases = {
        {"web site centre", website.center(), {site}},
        {"web site corner", website.bottomRight(), {site}},
        {"contact centre", contact.center(), {support}},
        {"contact corner", contact.topLeft(), {support}},
        {"between the areas",
         QPoint((contact.right() + website.left()) / 2, contact.center().y()),
         {}},
        {"heading above the web site", QPoint(website.center().x(), website.top() - 4), {}},
        {"just left of the web site", QPoint(website.left() - 1, website.center().y()), {}},
        {"notice box below", QPoint(contact.center().x(), contact.bottom() + 10), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        opener.opened.clear();
        send(dialog, QEvent::MouseMove, c.at);
        const bool hot = !c.opens.empty();
        EXPECT_EQ(dialog.cursor().shape(), hot ? Qt::PointingHandCursor : Qt::ArrowCursor);
        send(dialog, QEvent::MouseButtonPress, c.at);
        send(dialog, QEvent::MouseButtonRelease, c.at);
        // Comparing whole lists also catches a click that opens its page twice, or a cold point
        // that opens anything.
        EXPECT_EQ(opener.opened, c.opens);
    }
}

TEST(AboutDialog, LinksGoToTheMakersSite) {
    const QUrl site(QString::fromStdString(makerSite()));
    const QUrl support(QString::fromStdString(makerPage("/contact-support.php")));
    EXPECT_EQ(site.scheme(), QStringLiteral("https"));
    EXPECT_EQ(support.path(), QStringLiteral("/contact-support.php"));
    EXPECT_EQ(support.host(), site.host());
    EXPECT_EQ(site.host().toStdString(), makerSiteName());
    EXPECT_EQ(supportEmail(), "support@" + makerSiteName());
}

}  // namespace
}  // namespace brisquel
