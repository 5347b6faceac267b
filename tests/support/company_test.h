#pragma once

#include <gmock/gmock.h>

#include "tests/support/company.h"
#include "tests/support/messages.h"

class ScreenDriver;

// A test in a company of its own, with the administrator signed in:
//
//   using MovementEntry = CompanyTest;
//   TEST_F(MovementEntry, ...) {
//     auto screen = Open(18);  // include tests/support/screen_driver.h for this
//     messages.Yes();
//     ...
//     EXPECT_THAT(messages, Showed(kCommon, 6981));
//     EXPECT_EQ(company.Count("TBLSTHAR"), 0);
//   }
class CompanyTest : public testing::Test {
 protected:
  explicit CompanyTest(Company::Kind kind = Company::kEmpty);
  ~CompanyTest() override;

  // Opens a program of the stock module as the desktop does. Throws when no form opens.
  ScreenDriver Open(int program);
  // A program that the module serves outside its menu (`kavrel open 5/14`).
  ScreenDriver Open(int module, int program);

  Messages messages;
  Company company;
};

// The same in a copy of the demo company.
class DemoTest : public CompanyTest {
 protected:
  DemoTest() : CompanyTest(Company::kDemo) {}
};
