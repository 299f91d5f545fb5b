#pragma once

#include <QUrl>
#include <vector>

#include "ui/links/link_opener.h"

namespace brisquel::test {

// Opens nothing, remembers what it was asked to open.
class RecordingOpener final : public LinkOpener {
  public:
    void open(const QUrl& url) override { opened.push_back(url); }

    std::vector<QUrl> opened;
};

}  // namespace brisquel::test
