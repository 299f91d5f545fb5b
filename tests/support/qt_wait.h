#pragma once

#include <functional>

namespace brisquel::test {

// Runs Qt's event loop, objects whose deletion was deferred included, until `done` holds or
// `timeoutMs` of wall time passed; returns whether it holds.
bool waitUntil(const std::function<bool()>& done, int timeoutMs = 5000);

}  // namespace brisquel::test
