/*
 * Checks how count dates are worked out from a cycle and how a template's matching rows are
 * stored, loaded and deleted with their reminders. The schedule tests need no database: they fill
 * a TSayimDongusu and compare the dates as text. The matching tests save rows through one engine,
 * whose list has to stay in step with the tables, and use a second engine to prove what was
 * stored. The reminder tests add a loopback service, so that a deletion can be followed from the
 * row through its links to the HTTP request.
 */
#include <gtest/gtest.h>

#include <functional>

#include "stock/counts/templates/count_schedule.h"
#include "stock/counts/templates/template_matching.h"
#include "tests/support/company_test.h"
#include "tests/support/http_server.h"
#include "tests/support/movements.h"

namespace {

// Dates become ISO text, which drops the time of day and makes a failed comparison readable.
QStringList Days(const QList<TDateTime>& dates) {
  QStringList days;
  for (const TDateTime date : dates) days.append(ToQDate(date).toString("yyyy-MM-dd"));
  return days;
}

// Kind 0 is yearly, 1 monthly and 2 weekly; day kind 0 takes a fixed day and 1 a weekday. An end
// of 0 means no end date. Fields a test leaves alone keep the defaults of TSayimDongusu, among
// them the step Dongu.
TSayimDongusu Cycle(int kind, int day_kind, TDateTime start, TDateTime end = 0) {
  TSayimDongusu cycle;
  cycle.DonguTipi = kind;
  cycle.GunTipi = day_kind;
  cycle.BaslangicTarihi = start;
  cycle.BitisTarihi = end;
  return cycle;
}

TEST(CountSchedule, AMonthlyFixedDayIsPulledBackToTheMonthsEndAndRestoredLater) {
  TSayimDongusu cycle = Cycle(1, 0, EncodeDate(2027, 1, 15), EncodeDate(2027, 4, 30));
  // Day 31 gives the 28th in February and the 31st again in March, so a month's date must come
  // from SabitGun and not from the date before it. The end date itself still counts: 30 April is
  // in the list.
  cycle.SabitGun = 31;
  EXPECT_EQ(Days(SayimTarihleriniHesapla(cycle)),
            (QStringList{"2027-01-31", "2027-02-28", "2027-03-31", "2027-04-30"}));
}

TEST(CountSchedule, TheFifthWeekdayOfAMonthWithFourIsTheLast) {
  // February 2027 has four Mondays; the yearly schedule runs four years without an end date.
  TSayimDongusu cycle = Cycle(0, 1, EncodeDate(2027, 1, 1));
  cycle.DinamikAy = 2;
  // The Mondays of February 2027 are the 1st, 8th, 15th and 22nd; a fifth would fall on 1 March,
  // so the 22nd is taken.
  cycle.Hafta = 5;
  cycle.HaftaGunu = 1;
  EXPECT_EQ(Days(SayimTarihleriniHesapla(cycle)),
            (QStringList{"2027-02-22", "2028-02-28", "2029-02-26", "2030-02-25"}));
  // An end date of exactly a year on also runs four years.
  cycle.BitisTarihi = EncodeDate(2028, 1, 1);
  // Taken literally, this end would leave just 2027-02-22.
  EXPECT_EQ(SayimTarihleriniHesapla(cycle).size(), 4);
}

TEST(CountSchedule, StartsAndStepsByKind) {
  const TDateTime start = EncodeDate(2027, 3, 17);  // a Wednesday
  const TDateTime end = EncodeDate(2027, 6, 1);
  struct Case {
    TSayimDongusu cycle;
    QStringList days;
  };
  TSayimDongusu weekly = Cycle(2, 1, start, EncodeDate(2027, 4, 6));
  // Weekday 2 is Tuesday. The Tuesday of the starting week, 16 March, is already past, so the
  // first date is the 23rd; two weeks on is 6 April, the end date, which is included.
  weekly.HaftaGunu = 2;
  weekly.Dongu = 2;
  // The first Monday of March lies before the start and is kept.
  TSayimDongusu monthly = Cycle(1, 1, start, end);
  monthly.HaftaGunu = 1;
  TSayimDongusu yearly = Cycle(0, 0, start, EncodeDate(2029, 3, 1));
  yearly.SabitAy = 2;
  // February 2027 lies before the start, so the dates begin in 2028. Day 29 comes out as the 28th
  // in both years, in the leap year 2028 too.
  yearly.SabitGun = 29;
  TSayimDongusu never = weekly;
  // A step of zero would never move past the first date, so it has to give an empty list. The rest
  // is copied from the weekly case, which leaves the step as the one difference.
  never.Dongu = 0;
  for (const Case& c :
       {Case{weekly, {"2027-03-23", "2027-04-06"}}, Case{monthly, {"2027-03-01", "2027-04-05", "2027-05-03"}},
        Case{yearly, {"2028-02-28", "2029-02-28"}}, Case{never, {}}})
    EXPECT_EQ(Days(SayimTarihleriniHesapla(c.cycle)), c.days);
}

class TemplateMatching : public CompanyTest {
 protected:
  TemplateMatching() {
    AddWarehouse(company, 1);
    // Warehouse 2 alone carries C_YEDEK1, and naming it is what makes a row by cell ask for cell
    // values.
    AddWarehouse(company, 2, {{"C_YEDEK1", "E"}});
    company.Insert("TBLSTOKSAYIMSABLON", {{"SABLON_KODU", "000000000000001"}, {"AKTIF", "E"}});
  }

  // Builds a row that can be saved as it is when it names warehouse 1. The warehouses go in first
  // and the stock group last; the refusal cases rely on that order when they change the front
  // value or drop the back one.
  static std::unique_ptr<TSayimSablonEslesmeMasEkr> Row(std::initializer_list<QString> warehouses) {
    auto row = std::make_unique<TSayimSablonEslesmeMasEkr>();
    row->SablonId = 1;
    for (const QString& code : warehouses) row->DegerEkle(etdtDepo, code);
    row->HucreSecimTipi = sehstHucreBazinda;
    row->StokSecimTipi = sesstGrupBazinda;
    row->DegerEkle(etdtStok, "KURU");
    return row;
  }

  // Ordering by key shows the order of writing, and the keys themselves show whether values were
  // written anew.
  QStringList Values() {
    return company.Rows(
        "SELECT INCKEYNO, ESLESMEMAS_ID, DEGER_TIPI, DEGER FROM TBLSTSAYSABLONESLESTRA "
        "ORDER BY INCKEYNO");
  }

  TSayimSablonEslesmeEngine engine;
};

TEST_F(TemplateMatching, RefusesARowThatLacksTheValuesItsKindsAskFor) {
  struct Case {
    std::function<void(TSayimSablonEslesmeMas&)> change;
    TSablonKayitResultMessageReasonType reason;
  };
  // Each case spoils one thing in a valid row that holds warehouse 1 and group KURU. Clearing the
  // list removes both values, yet the warehouse is the reason reported, so that check comes before
  // the one for stocks.
  for (const Case& c : std::vector<Case>{
           {[](TSayimSablonEslesmeMas& row) { row.TraList.clear(); }, rmrtEmptyDepoSecimList},
           {[](TSayimSablonEslesmeMas& row) { row.TraList.front().Deger = "2"; }, rmrtEmptyHucreSecimList},
           {[](TSayimSablonEslesmeMas& row) { row.TraList.pop_back(); }, rmrtEmptyStokSecimList},
           {[](TSayimSablonEslesmeMas& row) { row.SayimPerSecimTipi = sespstPersonelBazinda; },
            rmrtEmptySayimPerSecimList},
           {[](TSayimSablonEslesmeMas& row) { row.KontrolPerSecimTipi = sekpstPersonelGrubuBazinda; },
            rmrtEmptyKontrolPerSecimList}}) {
    auto row = Row({"1"});
    c.change(*row);
    const TSablonEslesmeKayitResult result = engine.SablonEslesmeKaydet(row);
    EXPECT_EQ(result.KayitResultType, sekrtNotOk);
    EXPECT_EQ(result.MessageReasonType, c.reason);
    EXPECT_FALSE(result.MessageString.isEmpty());
    ASSERT_NE(row, nullptr);  // the caller keeps a refused row
  }
  EXPECT_EQ(company.Count("TBLSTSAYSABLONESLESMAS"), 0);
  // All warehouses, all cells, all stocks and no personnel need no values at all.
  auto bare = std::make_unique<TSayimSablonEslesmeMasEkr>();
  bare->SablonId = 1;
  bare->DepoSecimTipi = sedstTumDepolar;
  bare->StokSecimTipi = sesstTumStoklar;
  EXPECT_EQ(engine.SablonEslesmeKaydet(bare).KayitResultType, sekrtOk);
}

TEST_F(TemplateMatching, SavingAStoredRowRewritesItsValuesAndTheNextLoadReadsThemBack) {
  engine.RefreshEslesmeList(1);
  auto row = Row({"1"});
  ASSERT_EQ(engine.SablonEslesmeKaydet(row).KayitResultType, sekrtOk);
  ASSERT_EQ(engine.EslesmeList().size(), 1U);
  const int key = engine.EslesmeList().front()->Inckeyno;
  auto changed = Row({"1", "2"});
  // With its key set, the row replaces the stored one; without it the save would add a second row.
  changed->Inckeyno = key;
  changed->DegerEkle(etdtHucre, "H-01");
  ASSERT_EQ(engine.SablonEslesmeKaydet(changed).KayitResultType, sekrtOk);
  EXPECT_EQ(engine.EslesmeList().size(), 1U);
  const QString k = QString::number(key);
  // The first save used value keys 1 and 2. Saving again deletes those and inserts all four
  // values, hence 3 to 6, in the order they were added: two warehouses, the group, then the cell.
  EXPECT_EQ(Values(),
            (QStringList{"3|" + k + "|0|1", "4|" + k + "|0|2", "5|" + k + "|2|KURU", "6|" + k + "|1|H-01"}));

  // A new engine has nothing in memory, so what it returns can come from the tables alone.
  TSayimSablonEslesmeEngine fresh;
  fresh.RefreshEslesmeList(1);
  ASSERT_EQ(fresh.EslesmeList().size(), 1U);
  const TSayimSablonEslesmeMasEkr& read = *fresh.EslesmeList().front();
  EXPECT_EQ(read.Degerler(etdtDepo), (QStringList{"1", "2"}));
  EXPECT_EQ(read.Degerler(etdtHucre), QStringList{"H-01"});
  EXPECT_EQ(read.StokSecimTipi, sesstGrupBazinda);
  EXPECT_FALSE(read.HatirlaticiKaydiVar);

  ASSERT_EQ(fresh.SablonEslesmeSil(key).KayitResultType, sekrtOk);
  EXPECT_TRUE(fresh.EslesmeList().empty());
  EXPECT_EQ(company.Count("TBLSTSAYSABLONESLESMAS"), 0);
}

TEST_F(TemplateMatching, AFailingReminderLinkIsReported) {
  auto row = Row({"1"});
  ASSERT_EQ(engine.SablonEslesmeKaydet(row).KayitResultType, sekrtOk);
  TSayimSablonEslesmeMasEkr& stored = *engine.EslesmeList().front();
  company.FailSql("INSERT INTO TBLSTSAYSABLONHATIRLATICI");
  // The returned text is the error, empty on success. The flag may turn true only after the link
  // is stored, or the row would claim a reminder it lacks.
  EXPECT_FALSE(stored.HatirlaticiKaydiEkle(77, 3, true).isEmpty());
  EXPECT_FALSE(stored.HatirlaticiKaydiVar);
  EXPECT_EQ(company.Count("TBLSTSAYSABLONHATIRLATICI"), 0);
}

// Two matching rows share the reminders of the service on loopback.
class TemplateReminders : public TemplateMatching {
 protected:
  TemplateReminders() {
    company.ProgramParameter("NOTIFICATION", "HOST", "127.0.0.1");
    // HOST is read under NOTIFICATION but PORT under NOTIFICATON, and the stored port is one below
    // the port that is called, hence the - 1.
    company.ProgramParameter("NOTIFICATON", "PORT", QString::number(service.Port() - 1));
    for (int i = 0; i < 2; ++i) {
      auto row = Row({"1"});
      EXPECT_EQ(engine.SablonEslesmeKaydet(row).KayitResultType, sekrtOk);
    }
    // Both rows link to both reminders, which makes four links for two reminders.
    for (const auto& row : engine.EslesmeList()) {
      row->HatirlaticiKaydiEkle(77, 3, true);
      row->HatirlaticiKaydiEkle(78, 3, true);
    }
    // The links don't say whose a reminder is; the service does: 77 belongs to user 12 and 78 to
    // user 15.
    service.Answer("GET /api/Reminder/Get?id=77", {200, R"({"ID":77,"SSOUSERID":12})"});
    service.Answer("GET /api/Reminder/Get?id=78", {200, R"({"ID":78,"SSOUSERID":15})"});
    service.Answer("DELETE /api/Reminder/Delete/77", {200, ""});
  }

  // Keeps the DELETE requests and skips the lookups, so the tests compare deletions alone.
  QStringList Deleted() const {
    QStringList lines;
    for (const HttpServer::Request& request : service.received)
      if (request.line.startsWith("DELETE")) lines.append(QString::fromLatin1(request.line));
    return lines;
  }

  HttpServer service;
};

TEST_F(TemplateReminders, ASharedReminderGoesFromTheServiceWithTheLastRowThatNamesIt) {
  EXPECT_TRUE(engine.EslesmeList().front()->HatirlaticiKaydiVar);
  const int first = engine.EslesmeList().front()->Inckeyno;
  const int second = engine.EslesmeList().back()->Inckeyno;
  ASSERT_EQ(engine.SablonEslesmeSil(first).KayitResultType, sekrtOk);
  // The second row still names 77 and 78, so deleting the first takes its two links and sends
  // nothing to the service.
  EXPECT_TRUE(Deleted().isEmpty());
  EXPECT_EQ(company.Count("TBLSTSAYSABLONHATIRLATICI"), 2);
  // The service refuses to delete 78; its link goes all the same.
  ASSERT_EQ(engine.SablonEslesmeSil(second).KayitResultType, sekrtOk);
  EXPECT_EQ(Deleted(), (QStringList{"DELETE /api/Reminder/Delete/77", "DELETE /api/Reminder/Delete/78"}));
  EXPECT_EQ(company.Count("TBLSTSAYSABLONHATIRLATICI"), 0);
}

TEST_F(TemplateReminders, CollectingAUsersRemindersTellsWhoHadThemAndDeletesThem) {
  const int first = engine.EslesmeList().front()->Inckeyno;
  const int second = engine.EslesmeList().back()->Inckeyno;
  const TSablonHatirlaticilari collected = SablonHatirlaticilariniTopla(1, 12, 3);
  // The result goes from row key to the number given with the link, here 3, and on to the users.
  // Both rows had 77, so user 12 appears under both.
  EXPECT_EQ(collected, (TSablonHatirlaticilari{{first, {{3, {"12"}}}}, {second, {{3, {"12"}}}}}));
  EXPECT_EQ(Deleted(), QStringList{"DELETE /api/Reminder/Delete/77"});
  // Reminder 78 is another user's and keeps its two links, which DISTINCT folds into one.
  EXPECT_EQ(company.Rows("SELECT DISTINCT REMINDER_ID FROM TBLSTSAYSABLONHATIRLATICI"), QStringList{"78"});
  EXPECT_TRUE(SablonHatirlaticilariniTopla(1, 12, 4).isEmpty());

  // Clears the links of template 1 whoever the user is, also those of 78, which the service won't
  // delete.
  SablonHatirlaticilariniSil(1);
  EXPECT_EQ(company.Count("TBLSTSAYSABLONHATIRLATICI"), 0);
}

}  // namespace
