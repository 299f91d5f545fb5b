/*
 * Passes the address as a URL to Qt's desktop services, reporting no result.
 */
#include "ui/links/link_opener.h"

#include <QDesktopServices>
#include <QUrl>

namespace brisquel {

void DesktopLinkOpener::open(const std::string& address) {
    QDesktopServices::openUrl(QUrl(QString::fromStdString(address)));
}

}  // namespace brisquel
