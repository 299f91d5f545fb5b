#include "ui/links/site_addresses.h"

namespace brisquel {
namespace {

// The configured site without a trailing '/', so that pages are appended with one.
QString siteBase() {
    QString site = QStringLiteral(BRISQUEL_MAKER_SITE);
    while (site.endsWith(QLatin1Char('/'))) site.chop(1);
    return site;
}

}  // namespace

QUrl makerSite() {
    return QUrl(siteBase() + QLatin1Char('/'));
}

QUrl makerPage(const QString& path) {
    return QUrl(siteBase() + path);
}

QUrl defaultTickerUrl() {
    return QUrl(QStringLiteral(BRISQUEL_TICKER_URL));
}

QUrl gamePage() {
    return QUrl(QStringLiteral(BRISQUEL_GAME_PAGE));
}

QString makerSiteName() {
    return makerSite().host();
}

QString supportEmail() {
    return QStringLiteral("support@") + makerSite().host();
}

}  // namespace brisquel
