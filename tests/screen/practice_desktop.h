#pragma once

// Moved to tests/support; this name stays until the tests that include it by it are updated.
#include "tests/support/practice_desktop.h"
