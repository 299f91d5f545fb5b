#pragma once

#include <string>

#include "control/link_opener.h"

namespace brisquel {

// Opens each address with the desktop's handler for it (the default browser).
class DesktopLinkOpener final : public LinkOpener {
  public:
    void open(const std::string& address) override;
};

}  // namespace brisquel
