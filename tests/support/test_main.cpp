#include <gmock/gmock.h>

#include "tests/support/headless_application.h"
#include "tests/support/screen_driver.h"

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();

  const HeadlessApplication application(argc, argv);
  WatchForDialogs();
  return RUN_ALL_TESTS();
}
