#pragma once

#include <QString>
#include <QUrl>

namespace brisquel {

// Addresses chosen when the program is built.

// The root page of the maker's web site (a secure address).
QUrl makerSite();
// A page of the maker's web site, `path` starting with '/'.
QUrl makerPage(const QString& path);
// The news file the status-bar ticker downloads.
QUrl defaultTickerUrl();
// The target game's page on the game site.
QUrl gamePage();

// The web site's name as the About box shows it, and the support e-mail address.
QString makerSiteName();
QString supportEmail();

}  // namespace brisquel
