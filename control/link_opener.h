#pragma once

#include <string>

namespace brisquel {

// Opens web pages and local files for the user, given their address ("https://...",
// "file:///..."). Whatever opens links is handed one, so tests can give a recording one and
// nothing is ever opened. A page that cannot be opened is not reported.
class LinkOpener {
  public:
    virtual ~LinkOpener() = default;
    virtual void open(const std::string& address) = 0;
};

}  // namespace brisquel
