#include <gmock/gmock.h>

#include "tests/support/headless_application.h"

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();

  const HeadlessApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
