#include "ui/links/link_opener.h"

#include <QDesktopServices>

namespace brisquel {
namespace {

class DesktopOpener final : public LinkOpener {
  public:
    void open(const QUrl& url) override { QDesktopServices::openUrl(url); }
};

DesktopOpener desktopOpener;
LinkOpener* installed = nullptr;

}  // namespace

LinkOpener& linkOpener() {
    return installed ? *installed : desktopOpener;
}

void setLinkOpener(LinkOpener* opener) {
    installed = opener;
}

void openLink(const QUrl& url) {
    linkOpener().open(url);
}

}  // namespace brisquel
