/*
 * Joins each menu command to its address and passes that to the caller's LinkOpener, keeping no
 * state between calls.
 */
#include "control/support_links.h"

#include "control/site_addresses.h"

namespace brisquel {

void requestAFeature(LinkOpener& links) {
    links.open(makerPage("/request-a-feature.php"));
}

void forum(LinkOpener& links) {
    links.open(makerPage("/forum/"));
}

void helpFile(LinkOpener& links, const std::string& programFolder) {
    links.open(userGuideAddress(programFolder));
}

}  // namespace brisquel
