#pragma once

#include <QUrl>

namespace brisquel {

// Opens web pages and local files for the user. Whatever opens links is handed one, so tests
// can give a recording one and nothing is ever opened. A page that cannot be opened is not
// reported.
class LinkOpener {
  public:
    virtual ~LinkOpener() = default;
    virtual void open(const QUrl& url) = 0;
};

// Opens each address with the desktop's handler for it (the default browser).
class DesktopLinkOpener final : public LinkOpener {
  public:
    void open(const QUrl& url) override;
};

}  // namespace brisquel
