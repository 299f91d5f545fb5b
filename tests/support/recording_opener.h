#pragma once

#include <string>
#include <vector>

#include "control/link_opener.h"

namespace brisquel::test {

// Opens nothing, remembers what it was asked to open.
class RecordingOpener final : public LinkOpener {
  public:
    void open(const std::string& address) override { opened.push_back(address); }

    std::vector<std::string> opened;
};

}  // namespace brisquel::test
