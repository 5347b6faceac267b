#include "production/mrp/mrp_run.h"

#include <QThread>
#include <utility>

#include "tests/support/company_test.h"
#include "tests/support/mrp.h"

namespace {

using testing::ElementsAre;

class MrpRun : public CompanyTest {
 protected:
  MrpRun() { AddTablePlant(company); }

  bool Run() {
    TMRPProcessOptions options;
    SetTablePlantOptions(options);
    TMRP1Process run(options);
    return run.Calistir();
  }

  QStringList Lines() const {
    return company.Rows(
        "SELECT STOK_KODU, TARIH, BRUT_GEREK, DEVSTOK, DEVSIP, NET_GEREK, BUGUNSIPGIRIS, BUGUNISEMGIRIS, "
        "BUGUN_BAKIYE FROM MRP ORDER BY TARIH, STOK_KODU");
  }
  QStringList Suggestions() const {
    return company.Rows(
        "SELECT STOK_KODU, SIPMIK, SATICI_KODU, SIP_ISEMRI, TARIH, SIPTAR, TESTAR, HABERTAR, TEPESIPNO, "
        "TEPESIPKONT, YUKLEGEC, HABERGEC FROM MRPSIP ORDER BY TARIH, STOK_KODU");
  }
  QStringList Links() const {
    return company.Rows(
        "SELECT HAMKOD, HAMTAR, MAMKOD, MAMTAR, HAMMIK, MAMMIK, ISEMMIK FROM MRP_DETAIL ORDER BY HAMTAR, "
        "HAMKOD");
  }
};

TEST_F(MrpRun, PlansTwoLevelsAgainstStockOrdersAndSuppliers) {
  ASSERT_TRUE(Run());
  EXPECT_THAT(Lines(), ElementsAre("LEVHA|2027-03-10|16|3|0|13|20|0|7", "AYAK|2027-03-13|40|12|8|20|25|0|5",
                                   "TABLA|2027-03-13|10|2|0|8|0|8|0", "MASA-01|2027-03-15|10|0|0|10|0|10|0"));
  EXPECT_THAT(
      Suggestions(),
      ElementsAre("LEVHA|20|TED-02|S|2027-03-10|2027-03-10|2027-03-10|2027-03-05|000000000000000|0|H|H",
                  "AYAK|25|TED-01|S|2027-03-12|2027-03-13|2027-03-13|2027-03-05|000000000000000|0|H|H",
                  "TABLA|8|NULL|I|2027-03-13|2027-03-13|2027-03-13|2027-03-10|000000000000000|0|H|H",
                  "MASA-01|10|NULL|I|2027-03-15|2027-03-15|2027-03-15|2027-03-13|000000000000000|0|H|H"));
  EXPECT_THAT(Links(), ElementsAre("LEVHA|2027-03-10|TABLA|2027-03-13|16|8|20",
                                   "AYAK|2027-03-13|MASA-01|2027-03-15|40|10|25",
                                   "TABLA|2027-03-13|MASA-01|2027-03-15|10|10|8",
                                   "MASA-01|2027-03-15|MASA-01|2027-03-15|10|10|10"));
  EXPECT_EQ(company.Text("SELECT BCKNO FROM MGPMAS"), "000000000000001");

  const QStringList first = Lines() + Suggestions() + Links();
  ASSERT_TRUE(Run());
  EXPECT_EQ(Lines() + Suggestions() + Links(), first) << "the same run again gives the same rows";
  EXPECT_EQ(company.Count("MGPMAS"), 1);
}

TEST_F(MrpRun, RecipesReadAtOnceForThePlanGiveTheSamePlan) {
  ASSERT_TRUE(Run());
  const QStringList by_level = Lines() + Suggestions() + Links();
  company.NoProgramParameter("MRP", "RECETE_ESKI");
  company.FailSql("RECETEGETIR");  // no product goes back to the database for its recipe
  ASSERT_TRUE(Run());
  EXPECT_EQ(Lines() + Suggestions() + Links(), by_level);
}

TEST_F(MrpRun, AFailedRunKeepsThePreviousPlanWhole) {
  ASSERT_TRUE(Run());
  const QStringList before = Lines() + Suggestions();
  company.Execute("UPDATE MGPMAS SET ISEMRIOLUSTURULDU = 'E'");
  company.FailSql("CALISMABITISZAMANI");
  EXPECT_ANY_THROW(Run());
  EXPECT_EQ(Lines() + Suggestions(), before);
  EXPECT_EQ(company.Text("SELECT BCKNO FROM MGPMAS"), "000000000000001");

  ASSERT_TRUE(Run());
  EXPECT_EQ(Lines() + Suggestions(), before);
  EXPECT_EQ(company.Text("SELECT BCKNO FROM MGPMAS"), "000000000000002")
      << "the previous result had documents made from it and no backup";
}

TEST_F(MrpRun, WithoutPlanRowsEmptiesTheResultsAndAnswersFalse) {
  ASSERT_TRUE(Run());
  company.Execute("DELETE FROM TBLMRPPLAN");
  EXPECT_FALSE(Run());
  EXPECT_EQ(company.Count("MRP"), 0);
  EXPECT_EQ(company.Count("MRPSIP"), 0);
  EXPECT_EQ(company.Count("MGPMAS"), 1);
}

// Two orders of 10 tables: AYAK's 75 (60 net in lots of 25) is ordered as 25 for the first order, which
// needed 20 of it, and 50 for the second, and nothing remains for a suggestion of the item's own.
TEST_F(MrpRun, SplitsPurchaseSuggestionsByTopOrder) {
  company.Execute("UPDATE TBLMRPPLAN SET SIPNO = 'MS1'");
  AddPlanRow(company, "MASA-01", 10, "2027-03-15", {{"SIPNO", "MS2"}});
  company.Insert("TBLMRP2PARAM", {{"SATICIMUSSIPBAZPLAN", "E"}});
  ASSERT_TRUE(Run());
  EXPECT_THAT(company.Rows("SELECT SIPMIK, TEPEMAM, TEPESIPNO FROM MRPSIP WHERE STOK_KODU = 'AYAK' "
                           "ORDER BY TEPESIPNO"),
              ElementsAre("25|MASA-01|MS1", "50|MASA-01|MS2"));
}

// A start on the 14th: the components needed earlier are planned on the 14th, with the day they were needed
// in the line's note and in the link.
TEST_F(MrpRun, NeedsBeforeTheStartArePlannedOnItAndNoteTheirDay) {
  TMRPProcessOptions options;
  SetTablePlantOptions(options);
  options.BasTar = EncodeDate(2027, 3, 14);
  ASSERT_TRUE(TMRP1Process(options).Calistir());
  EXPECT_THAT(company.Rows("SELECT STOK_KODU, TARIH, ACIKLAMA FROM MRP ORDER BY STOK_KODU"),
              ElementsAre("AYAK|2027-03-14|13.03.2027", "LEVHA|2027-03-14|10.03.2027",
                          "MASA-01|2027-03-15|NULL", "TABLA|2027-03-14|13.03.2027"));
  EXPECT_THAT(company.Rows("SELECT HAMKOD, HAMTAR, MAMTAR, HATA FROM MRP_DETAIL ORDER BY HAMKOD"),
              ElementsAre("AYAK|2027-03-14|2027-03-15|2027-03-13", "LEVHA|2027-03-14|2027-03-14|2027-03-10",
                          "MASA-01|2027-03-15|2027-03-15|NULL", "TABLA|2027-03-14|2027-03-15|2027-03-13"));
}

// An open work order of 3 TABLA: 5 are made new, and the components of all 8 are planned, on the first pass
// as on any later one.
TEST_F(MrpRun, ExplodesTheOpenWorkOrdersOfANewLine) {
  company.Insert("TBLISEMRI", {{"ISEMRINO", "IE1"},
                               {"STOK_KODU", "TABLA"},
                               {"MIKTAR", 3},
                               {"URETILEN", 0},
                               {"TESLIM_TARIHI", "2027-03-12"}});
  TMRPProcessOptions options;
  SetTablePlantOptions(options);
  options.IsEmKontrolCB = true;
  ASSERT_TRUE(TMRP1Process(options).Calistir());
  EXPECT_THAT(company.Rows("SELECT NET_GEREK, BUGUNISEMGIRIS FROM MRP WHERE STOK_KODU = 'TABLA'"),
              ElementsAre("5|8"));
  EXPECT_EQ(company.Text("SELECT BRUT_GEREK FROM MRP WHERE STOK_KODU = 'LEVHA'"), "16");
  EXPECT_EQ(company.Text("SELECT ISEMMIK FROM MRP_DETAIL WHERE HAMKOD = 'TABLA'"), "5");
}

// Plan rows of LEVHA read latest day first, so the first pass carries the wrong balances from day to day
// and the check asks for more passes; the progress text names the pass of every tenth row.
// The header says when the run started and when it ended, however long its passes take.
TEST_F(MrpRun, TheHeaderKeepsTheRunsStartAndEnd) {
  for (int day = 1; day <= 12; ++day)
    AddPlanRow(company, "LEVHA", 1, QStringLiteral("2027-03-%1").arg(10 + day, 2, 10, QChar('0')));
  TMRPProcessOptions options;
  SetTablePlantOptions(options);
  TMRP1Process run(options);
  bool slept = false;
  run.OnWriteStatusBarInfo = [&slept](const QString&) {
    if (!std::exchange(slept, true)) QThread::msleep(2100);
  };
  const QDateTime before = QDateTime::currentDateTime().addMSecs(-1000);
  ASSERT_TRUE(run.Calistir());
  ASSERT_TRUE(slept);
  const QDateTime started = company.Value("SELECT CALISMAZAMANI FROM MGPMAS").toDateTime();
  const QDateTime ended = company.Value("SELECT CALISMABITISZAMANI FROM MGPMAS").toDateTime();
  EXPECT_LT(started, before.addMSecs(2000)) << started.toString().toStdString();
  EXPECT_GE(started.secsTo(ended), 1);
}

TEST_F(MrpRun, ThePassLimitStopsTheRunAfterItsPass) {
  company.Execute("UPDATE TBLMRPPLAN SET PLANLAMA_ONCELIK = 2");
  for (int day = 10; day >= 1; --day)
    AddPlanRow(company, "LEVHA", 1, QStringLiteral("2027-03-%1").arg(10 + day, 2, 10, QChar('0')),
               {{"PLANLAMA_ONCELIK", 1}});
  const auto passes = [] {
    TMRPProcessOptions options;
    SetTablePlantOptions(options);
    TMRP1Process run(options);
    int last = 0;
    run.OnWriteStatusBarInfo = [&last](const QString& text) {
      last = text.section(QStringLiteral("döngü "), 1).section(',', 0, 0).toInt();
    };
    EXPECT_TRUE(run.Calistir());
    return last;
  };
  const int unlimited = passes();
  ASSERT_GT(unlimited, 1);
  for (const auto& [limit, expected] :
       {std::pair{"0", 1}, {"-3", 1}, {"1", 1}, {"2", std::min(2, unlimited)}}) {
    company.ProgramParameter("MRP", "HATADONGUSAYISI", limit);
    EXPECT_EQ(passes(), expected) << "limit " << limit;
  }
}

}  // namespace
