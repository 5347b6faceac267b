/*
 * Drives the parameter window of scheduled tasks on a real desktop, over a company made in a
 * temporary folder. Each test stores a predefined task through the host's message, works the
 * window as a user would, and then reads the stored task back to see what was saved. Handlers for
 * dialogs are set up before the call that opens them, because that call does not return until the
 * dialog is closed.
 */
#include "suite/host/task_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTemporaryDir>
#include <QToolButton>

#include "controls/grids/grid.h"
#include "core/baselib/sql_dialect.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/xquery.h"
#include "forms/records/record_services.h"
#include "forms/services/host_window.h"
#include "forms/window_messages.h"
#include "platform/ui/components.h"
#include "services/scheduler/scheduler_task.h"
#include "suite/company/data_folder.h"
#include "suite/company/passwords.h"
#include "suite/host/desktop.h"
#include "suite/host/installation.h"
#include "suite/host/task_store.h"
#include "suite/siblings/sibling_libraries.h"
#include "tests/support/lookup_answers.h"
#include "tests/support/messages.h"
#include "tests/support/screen_driver.h"

namespace {

using testing::ElementsAre;

class TaskWindow : public testing::Test {
 protected:
  TaskWindow() {
    RegisterSiblingLibraries();
    // The company must exist before the desktop is built for a user of it.
    installation.Folder().CreateCompany("FIRM");
    desktop =
        std::make_unique<Desktop>(UserAccount{"FIRM", kAdministrator, kAdministratorNumber, kFirstBranch});
    desktop->show();
  }
  // Closes the desktop while all members still live. They are then destroyed in reverse order, so
  // the desktop goes before the installation and the folder that it was built on.
  ~TaskWindow() override { desktop->close(); }

  // Hands the host a task as a form would, and answers its number.
  int Store(TSchedulerTask task) {
    // The request carries the address of a local task, which is valid only until this function
    // returns; the message is sent and answered within the call.
    EXPECT_EQ(SendMessage(HostWindow(), host_message::kScheduleTask, 0, 0, ScheduleRequest{nullptr, &task}),
              1);
    // Each test stores a single task, so the first in the list is the one just stored.
    return StoredTasksOfUser().front().id;
  }

  static QStringList Listed(const ScreenDriver& lookup, int column = 0) {
    // Rows are walked as displayed and mapped to their records, so the texts come in the order
    // that the user sees.
    const TGrid& grid = lookup.Get<TGrid>("Rehber");
    QStringList texts;
    for (int row = 0; row < grid.ViewRowCount(); ++row) texts << grid.CellText(grid.RecordAt(row), column);
    return texts;
  }

  Messages messages;
  QTemporaryDir folder;
  Installation installation{folder.path()};
  std::unique_ptr<Desktop> desktop;
};

TEST_F(TaskWindow, ABranchIsChosenAmongThoseOfTheChosenBank) {
  ExecuteSQL("INSERT INTO TBLTCMBANASABIT VALUES ('0046', 'Akbank'), ('0062', 'Garanti')");
  ExecuteSQL(
      "INSERT INTO TBLTCMBSUBESABIT (BANKAKODU, SUBEKODU, BANKAADI, SUBEADI) VALUES "
      "('0046', '00001', 'Akbank', 'Merkez'), ('0046', '00002', 'Akbank', 'Kadıköy'), "
      "('0062', '00003', 'Garanti', 'Konak')");
  const int id = Store(TSchedulerTask::PreDefined(16, "Banka kodları"));

  ExpectDialog([](ScreenDriver& window) {
    window.Screenshot("task_parameters_banks");
    window.Click("BankaKodGunc.BankaAnaKodu.Rehber");
    EXPECT_EQ(window.Text("BankaKodGunc.BankaAnaKodu"), "0046");
    window.Click("BankaKodGunc.BankaSubeKodu.Rehber");
    window.Click("btnSave");
  });
  // Answers the bank lookup, which opens first; the handler after it meets the branch lookup.
  // Branch 00003 belongs to bank 0062 and so must be absent from the list.
  ChooseInLookup("0046");
  ExpectDialog([](ScreenDriver& lookup) {
    EXPECT_THAT(Listed(lookup), ElementsAre("00001", "00002"));
    lookup.Fill("Ara", "00002");
    lookup.Press(Qt::Key_Return);
  });
  EXPECT_TRUE(ShowTaskParameters(id, desktop.get()));

  const TSchedulerTask saved = StoredTaskOfUser(id)->task;
  ASSERT_EQ(saved.SETTINGS.PARAMS.size(), 2u);
  EXPECT_EQ(saved.SETTINGS.PARAMS[0].VALUE, "0046");
  EXPECT_EQ(saved.SETTINGS.PARAMS[1].VALUE, "00002");
}

TEST_F(TaskWindow, ShowsEachParameterByItsKindAndGreysWhatTheJobDecides) {
  const int id = Store(TSchedulerTask::PreDefined(1, "MRP"));
  ExpectDialog([](ScreenDriver& list) {
    list.Screenshot("scheduled_tasks");
    // Set up inside the outer handler, before btnOpen is clicked, since the click opens this
    // window on top of the list.
    ExpectDialog([](ScreenDriver& window) {
      window.Screenshot("task_parameters_mrp");
      EXPECT_FALSE(window.IsEnabled("MrpParam.SiparisBazindaAyrim"));
      EXPECT_FALSE(window.IsEnabled("MrpParam.FabrikaKodu"));
      auto& products = window.Get<QComboBox>("MrpParam.UrunTipi");
      EXPECT_EQ(products.count(), 4);
      EXPECT_EQ(products.currentData().toInt(), 1);
      products.setCurrentIndex(products.findData(0));
      auto& approved = window.Get<QCheckBox>("MrpParam.SadeceOnayliSiparisler");
      EXPECT_FALSE(approved.isChecked());
      approved.setChecked(true);
      window.Fill("MrpParam.Aciklama", "Gece çalışsın");
      window.Click("btnSave");
    });
    list.Click("btnOpen");
    list.Press(Qt::Key_Escape);
  });
  FindComponent<QToolButton>(*desktop, "ScheduledTasks")->click();

  const TSchedulerTask saved = StoredTaskOfUser(id)->task;
  ASSERT_EQ(saved.SETTINGS.PARAMS.size(), 14u);
  // The key must be among the saved parameters, because the result of find is dereferenced
  // directly.
  const auto value = [&](const QString& key) {
    return std::ranges::find(saved.SETTINGS.PARAMS, key, &TScheduleTaskParam::KEY)->VALUE;
  };
  EXPECT_EQ(value("MrpParam.UrunTipi"), "0");
  EXPECT_EQ(value("MrpParam.SadeceOnayliSiparisler"), "true");
  EXPECT_EQ(value("MrpParam.Aciklama"), "Gece çalışsın");
  // The test never touches this field, so the saved value is the default that the window or the
  // task gave it.
  EXPECT_EQ(value("MrpParam.BaslangicTarihi"), DateToStr(Today()));
  EXPECT_FALSE(ShowTaskParameters(id + 1, desktop.get())) << "no task of that number";
}

}  // namespace
