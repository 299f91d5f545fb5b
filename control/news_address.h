#pragma once

#include <string>
#include <string_view>

#include "settings/program_path.h"

namespace brisquel {

// Whether the news may come from `address`: an https address, or an http address on this
// machine itself (a loopback address or "localhost", a local server for tests and
// demonstrations). Any other address, scheme or malformed text is refused.
bool isAcceptedNewsAddress(std::string_view address);

// The address of the news file: the settings file's "NEWS" / "TickerUrl:" when it is accepted
// as above, otherwise the maker's web site. The settings file is the one of `place`.
std::string tickerAddress(const ProgramPlace& place);

}  // namespace brisquel
