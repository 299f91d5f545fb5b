#pragma once

#include <QUrl>
#include <vector>

#include "tests/support/qt_wait.h"
#include "tests/support/recording_opener.h"
