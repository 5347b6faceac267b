#include <gmock/gmock.h>

#include <QCoreApplication>
#include <QTest>
#include <QWidget>

#include "controls/grids/grid_texts.h"
#include "core/baselib/siblings.h"
#include "core/baselib/switches.h"
#include "module/program_table.h"
#include "platform/system/library.h"
#include "platform/system/registry.h"
#include "tests/support/headless_application.h"
#include "tests/support/screen_driver.h"

namespace {

// Each test starts as a program run of its own would: with the process's own command line, an empty settings
// store, no library supplied or loaded, the module's own programs, the grids' English texts and no key held,
// whatever the tests before it changed.
class FreshStart : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override {
    SetCommandLineArguments(QCoreApplication::arguments().mid(1));
    SetSettingsFolder({});
    TRegistry(QString()).DeleteKey();
    ForgetManagedDlls();
    UnregisterAllLibraries();
    Programs() = ProgramTable();
    WirePrograms(Programs());
    LocalizeGridResourceStrings();
    // A key that the test before sent with Ctrl leaves Ctrl held for the application until the next key.
    QWidget nobody;
    QTest::keyRelease(&nobody, Qt::Key_Control);
  }
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();

  const HeadlessApplication application(argc, argv);
  WatchForDialogs();
  testing::UnitTest::GetInstance()->listeners().Append(new FreshStart);
  return RUN_ALL_TESTS();
}
