#pragma once

#include <string>

#include "control/link_opener.h"

namespace brisquel {

// The maker's support pages behind the menus, opened through `links`.

// "Request a feature": the maker's feature-request page.
void requestAFeature(LinkOpener& links);
// "Website": the maker's forum.
void forum(LinkOpener& links);
// "Instructions": the user guide shipped with the program in `programFolder`.
void helpFile(LinkOpener& links, const std::string& programFolder);

}  // namespace brisquel
