/*
 * Shows the splash form, checks its size, font and text, then sends one key and expects the form
 * to be gone.
 */
#include <gmock/gmock.h>

#include <QLabel>
#include <QPointer>

#include "controls/edits/small_windows.h"
#include "tests/support/company_test.h"
#include "tests/support/screen_driver.h"

namespace {

using Splash = CompanyTest;

TEST_F(Splash, SaysItIsLoadingAndAnyKeyClosesAndFreesIt) {
  QPointer splash = new TFormSplash;
  EXPECT_EQ(splash->size(), QSize(128, 128));
  ScreenDriver screen(*splash);
  EXPECT_EQ(splash->font().family(), "Tahoma");
  EXPECT_EQ(splash->findChild<QLabel*>()->text(), "Yükleniyor...");
  screen.Press(Qt::Key_A);
  // Deferred deletion waits for an event loop; delivering it by hand lets the QPointer turn null
  // here.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(splash.isNull());
}

}  // namespace
