#pragma once

#include <QUrl>
#include <vector>

#include "ui/links/link_opener.h"

namespace brisquel::test {

// Opens nothing, remembers what it was asked to open; installed for its lifetime.
class RecordingOpener final : public LinkOpener {
  public:
    RecordingOpener() { setLinkOpener(this); }
    ~RecordingOpener() override { setLinkOpener(nullptr); }
    RecordingOpener(const RecordingOpener&) = delete;
    RecordingOpener& operator=(const RecordingOpener&) = delete;
    void open(const QUrl& url) override { opened.push_back(url); }

    std::vector<QUrl> opened;
};

}  // namespace brisquel::test
