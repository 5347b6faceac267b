#pragma once

#include <gtest/gtest.h>

#include <QtGlobal>

#include "platform/web/web_view.h"

// In a test or its SetUp: stops it where Qt WebEngine did not load. CI builds the web plug-in and must run
// these (KAVREL_REQUIRE_WEB), so there it fails; a machine without Qt WebEngine skips them.
#define SKIP_WITHOUT_WEB_ENGINE()                                                                      \
  do {                                                                                                 \
    if (WebEngineAvailable()) break;                                                                   \
    if (qEnvironmentVariableIsSet("KAVREL_REQUIRE_WEB")) FAIL() << WebEngineLoadError().toStdString(); \
    GTEST_SKIP() << "the web plug-in did not load: " << WebEngineLoadError().toStdString();            \
  } while (false)
