#pragma once

#include <QUrl>

namespace brisquel {

// Opens web pages and local files for the user. The program opens every link through the
// process-wide opener, so tests can put a recording one in place and nothing is ever opened.
class LinkOpener {
  public:
    virtual ~LinkOpener() = default;
    virtual void open(const QUrl& url) = 0;
};

// The opener in use; by default the desktop's handler for the address (the default browser).
LinkOpener& linkOpener();
// Installs an opener that the caller keeps alive; null restores the default.
void setLinkOpener(LinkOpener* opener);

// Opens the address with the opener in use. A page that cannot be opened is not reported.
void openLink(const QUrl& url);

}  // namespace brisquel
