#pragma once

#include <QUrl>
#include <functional>
#include <vector>

#include "ui/links/link_opener.h"

namespace brisquel::test {

// Processes events until `done` holds or `timeoutMs` passed; returns whether it holds.
bool waitUntil(const std::function<bool()>& done, int timeoutMs);

// Records what would have been opened; installed for its lifetime.
class RecordingOpener final : public LinkOpener {
  public:
    RecordingOpener() { setLinkOpener(this); }
    ~RecordingOpener() override { setLinkOpener(nullptr); }
    void open(const QUrl& url) override { opened.push_back(url); }

    std::vector<QUrl> opened;
};

}  // namespace brisquel::test
