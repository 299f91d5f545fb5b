#pragma once

#include <QUrl>
#include <functional>
#include <vector>

#include "tests/support/recording_opener.h"

namespace brisquel::test {

// Processes events until `done` holds or `timeoutMs` passed; returns whether it holds.
bool waitUntil(const std::function<bool()>& done, int timeoutMs);

}  // namespace brisquel::test
