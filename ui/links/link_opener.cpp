/*
 * Passes the address to Qt and drops the returned success flag.
 */
#include "ui/links/link_opener.h"

#include <QDesktopServices>

namespace brisquel {

void DesktopLinkOpener::open(const QUrl& url) {
    QDesktopServices::openUrl(url);
}

}  // namespace brisquel
