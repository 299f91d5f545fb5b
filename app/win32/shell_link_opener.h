#pragma once

#include "control/link_opener.h"

namespace brisquel::win32 {

// Opens each address the way the shell does ("open"): web pages in the user's browser, files in
// the program their type belongs to.
class ShellLinkOpener final : public LinkOpener {
  public:
    void open(const std::string& address) override;
};

}  // namespace brisquel::win32
