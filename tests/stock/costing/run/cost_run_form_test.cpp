/*
 * Works the cost run screen as a user would: filling fields, starting the run, reading messages
 * and looking at the stored costs. WithForm hands a script to the dialog driver, starts the
 * program and cancels whatever the script leaves open. The fixture's movements average 6.8 for
 * January 2024, so a finished January run shows that figure and a refused or failed one shows 0.
 * The last test replaces the host window to catch the task that the form sends instead of running.
 */
#include "stock/costing/run/cost_run_form.h"

#include <QJsonArray>
#include <QStatusBar>

#include "core/baselib/messages.h"
#include "core/modules/module_object.h"
#include "forms/records/record_services.h"
#include "forms/window_messages.h"
#include "platform/ui/guard.h"
#include "platform/ui/messages.h"
#include "services/scheduler/scheduler_task.h"
#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/screen_driver.h"
#include "tests/support/stock_cards.h"

namespace {

using testing::Contains;
using testing::ElementsAre;

constexpr int kCostRun = 244;

QString Day(int year, int month, int day) { return DateToStr(EncodeDate(year, month, day)); }

class CostRunForm : public CompanyTest {
 protected:
  // The first issue is priced at 20 and the second has no price. Only their costs are compared
  // here, and both come to 170 / 25 = 6.8.
  CostRunForm() {
    company.Set("TBLSTOKPARAM", {{"OZEL_MALIYET", "E"}});
    AddStock(company, "A");
    In("2024-01-02", 10, 5);
    In("2024-01-05", 10, 7);
    Out("2024-01-10", 5, {{"STHAR_HTUR", "J"}, {"STHAR_NF", 20}});
    In("2024-01-15", 5, 10);
    Out("2024-01-31 14:00", 8);
  }

  void In(const QString& day, double quantity, double price, Cells cells = {}) {
    cells.insert(cells.end(), {{"STHAR_TARIH", day}, {"STHAR_NF", price}});
    AddReceipt(company, "A", 1, quantity, cells);
  }

  void Out(const QString& day, double quantity, Cells cells = {}) {
    cells.push_back({"STHAR_TARIH", day});
    AddIssue(company, "A", 1, quantity, cells);
  }

  // Works the form in the script; it is left open or closed as the script leaves it.
  void WithForm(const std::function<void(ScreenDriver&)>& script) {
    // The script must be registered before RunProgram, which opens the form. A run that succeeds
    // closes the form itself, so Cancel is clicked only when it is still open.
    ExpectDialog([&](ScreenDriver& form) {
      script(form);
      if (form.IsOpen()) form.Click("CancelBtn1");
    });
    company.RunProgram(kCostRun);
  }

  QStringList IssueCosts() {
    return company.Rows("SELECT STHAR_IAF FROM TBLSTHAR WHERE STHAR_GCKOD = 'C' ORDER BY INCKEYNO");
  }
};

TEST_F(CostRunForm, ShowsProgressReportsAFailureAndIsMendedByTheNextRun) {
  // The list is declared outside the script because it is read after the form has closed. The
  // connection is tied to the form and ends with it.
  QStringList progress;
  WithForm([&](ScreenDriver& form) {
    Connect(&form.Get<QStatusBar>("StatusBarInfo"), &QStatusBar::messageChanged, &form.Form(),
            [&](const QString& text) { progress += text; });
    ASSERT_TRUE(form.Fill("BitTarih", Day(2024, 1, 31)));
    // Filling in the end date alone sets the start to the first day of that month.
    EXPECT_EQ(form.Text("BasTarih"), Day(2024, 1, 1));

    company.FailSql("UPDATE STHAR SET STHAR_IAF = K.");
    messages.AllowErrors();
    form.Click("RaporBtn1");
    EXPECT_TRUE(form.IsOpen());
    EXPECT_THAT(messages, ShowedText("The test made this statement fail."));
    // The failed run leaves both costs at 0 and the form open, so the same settings can be started
    // again.
    EXPECT_THAT(IssueCosts(), ElementsAre("0", "0"));

    // The error is cleared so that the checks after the form closes see only what the second run
    // showed.
    messages.Clear();
    form.Click("RaporBtn1");
    EXPECT_FALSE(form.IsOpen());
  });
  EXPECT_THAT(messages, Showed(kStock, 1440));
  EXPECT_EQ(messages.KindOf(GetModulMessageText(1440, kStock)), mkInformation) << "a success is no error";
  EXPECT_THAT(progress, Contains("Döngü 1 - Şube Kodu 1"));
  EXPECT_THAT(IssueCosts(), ElementsAre("6.8", "6.8"));
}

TEST_F(CostRunForm, RefusesWhatCannotRun) {
  company.Branch(2);
  GV().SubelerListesi = {2};
  GV().MerkezMi = true;
  WithForm([&](ScreenDriver& form) {
    EXPECT_TRUE(form.IsEnabled("cbSubeBaz"));
    // Zero, 91 and an empty field are refused alike. The focus is first moved to the date, so
    // finding it in seTur again shows that the refusal put it there.
    for (const char* rounds : {"0", "91", ""}) {
      form.Fill("seTur", rounds);
      form.Focus("BitTarih");
      form.Click("RaporBtn1");
      EXPECT_EQ(form.Focused(), "seTur") << rounds;
      EXPECT_TRUE(form.IsOpen());
    }
  });
  EXPECT_THAT(IssueCosts(), ElementsAre("0", "0"));
}

TEST_F(CostRunForm, CostsTheEarlierMonthsFirstWhenAsked) {
  // January ends with 12 pieces at 6.8, which February needs as its opening stock. Only the
  // February date is filled in, so the January costs must come from the box for earlier periods.
  In("2024-02-05", 5, 20);
  Out("2024-02-20", 10);
  WithForm([&](ScreenDriver& form) {
    form.Fill({{"BitTarih", Day(2024, 2, 29)}, {"cbOncekiDonemler", true}});
    form.Click("RaporBtn1");
  });
  // The February cost is 181.6 / 17, about 10.682, with no short decimal form, so it is left open
  // here and compared with a tolerance below.
  EXPECT_THAT(IssueCosts(), ElementsAre("6.8", "6.8", testing::_));
  // February opens with 12 at 6.8 and receives 5 at 20.
  EXPECT_NEAR(company.Number("SELECT STHAR_IAF FROM TBLSTHAR WHERE STHAR_TARIH = '2024-02-20'"),
              (12 * 6.8 + 100) / 17, 1e-6);
  // Each of the two months leaves its own cost row for the stock.
  EXPECT_EQ(company.Count("TBLSTOKMALIYET"), 2);
}

TEST_F(CostRunForm, FollowsTheCompanysSettings) {
  // F in the company's parameters shows as FIFO, and the box is locked, so the method cannot be
  // changed for a single run.
  company.Set("TBLSTOKPARAM", {{"C_YEDEK3", "F"}});
  WithForm([&](ScreenDriver& form) {
    EXPECT_EQ(form.Text("cbMalTipi"), "FIFO");
    EXPECT_FALSE(form.IsEnabled("cbMalTipi"));
    EXPECT_FALSE(form.IsEnabled("SatIadeIgnore"));
    EXPECT_FALSE(form.IsEnabled("BasTarih"));
    // The start date can be edited only once the whole period is chosen, and that choice in turn
    // rules out costing the earlier periods first.
    form.Fill("cbTumDonem", true);
    EXPECT_TRUE(form.IsEnabled("BasTarih"));
    EXPECT_FALSE(form.IsEnabled("cbOncekiDonemler"));
    form.Fill("cbEkMaliyet", false);
    EXPECT_FALSE(form.IsEnabled("cbSerbestDag"));
    // The second box depends on the first, so the first has to be ticked again before the second
    // can be filled. Both together give emvSerbestDagHaric.
    form.Fill("cbEkMaliyet", true);
    form.Fill("cbSerbestDag", true);
    EXPECT_EQ(form.Form<TMaliyetOl_Form>().Settings().EkMaliyetVar, emvSerbestDagHaric);
  });
}

TEST_F(CostRunForm, HandsTheHostATaskWithTheRunsSettings) {
  QJsonObject task;
  // The task is turned into JSON while the message is being handled, so the test keeps a copy of
  // its own. Result 1 tells the form that the task was accepted, upon which it closes.
  MessageWindow host([&](TMessage& message) {
    if (message.Msg != host_message::kScheduleTask) return;
    task = std::any_cast<ScheduleRequest>(message.Data).task->ToJson();
    message.Result = 1;
  });
  Session().MainFormHandle = &host;
  WithForm([&](ScreenDriver& form) {
    form.Fill({{"BitTarih", Day(2024, 3, 31)}, {"rgTurKisitlamasi", 1}});
    form.Click("ZamanlanmGrev1");
    EXPECT_FALSE(form.IsOpen()) << "the host took the task";
    // On a QJsonObject that is not const, operator[] adds a missing key as null. The const
    // reference makes sure that the checks only read.
    const QJsonObject& json = task;
    EXPECT_EQ(json["TASKTYPE"], sttPreDefined);
    EXPECT_EQ(json["TASKSETTINGS"]["PREDEFINEDTASKTYPE"], 3);
    QStringList params;
    for (const QJsonValue param : json["TASKSETTINGS"]["PARAMS"].toArray())
      params += param["KEY"].toString() + "=" + param["VALUE"].toString();
    EXPECT_THAT(params, Contains("Stokmaliyet.BitTarih=2024-03-31 00:00:00"));
    // The start date was never filled in; it follows from the end date of 31 March and must reach
    // the task as well.
    EXPECT_THAT(params, Contains("Stokmaliyet.BasTarih=2024-03-01 00:00:00"));
    EXPECT_THAT(params, Contains("Stokmaliyet.TurKisitlamasi=1"));
    EXPECT_THAT(params, Contains("Stokmaliyet.SubelerDahil=false"));
  });
  // Scheduling must not cost anything at once, so no movement may have a cost yet.
  EXPECT_EQ(company.Count("TBLSTHAR", "STHAR_IAF <> 0"), 0) << "nothing ran";
}

}  // namespace
