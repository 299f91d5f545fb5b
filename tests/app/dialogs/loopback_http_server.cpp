// Moved to tests/support; this file stays until the tests that compile it by this name link
// brisquel_loopback_http_server instead.
#include "tests/support/loopback_http_server.cpp"
