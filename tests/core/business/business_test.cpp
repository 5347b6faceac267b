#include "core/baselib/periods.h"
#include "core/baselib/warning.h"
#include "core/business/automatic_codes.h"
#include "core/business/company_queries.h"
#include "core/business/due_dates.h"
#include "core/business/exchange_rates.h"
#include "core/business/payments.h"
#include "core/business/stock_code_search.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "platform/base/exception.h"
#include "platform/base/variant.h"
#include "platform/data/database_error.h"
#include "tests/support/company_test.h"

namespace {

constexpr int kDollar = 1;
constexpr int kEuro = 2;
constexpr int kYen = 4;

TDateTime March(int day) { return EncodeDate(2025, 3, day); }

class Rates : public CompanyTest {
 protected:
  Rates() {
    company.Execute(
        "INSERT INTO YTLDOVIZ (SIRA, TARIH, DOV_ALIS, DOV_SATIS, EFF_ALIS) VALUES (1, '2025-03-10', 30, 31, "
        "32),"
        " (1, '2025-03-31', 40, 41, 42), (1, '2025-04-30', 50, 51, 52), (2, '2025-03-10', 45, 46, 47), (4, "
        "'2025-03-10', 25, 26, 27)");
    GV().Doviz_Cevrim = 1;
  }
};

TEST_F(Rates, ADayWithoutOneTakesTheLastBeforeOrElseTheFirstAfter) {
  EXPECT_EQ(KurBul(kDollar, March(20)), 30);
  EXPECT_EQ(KurBul(kDollar, March(1)), 30);
  EXPECT_EQ(KurBul(kDollar, March(20), true), 0);
  EXPECT_EQ(KurBul(kYen, March(10), true), 0.25);
  GV().Doviz_Cevrim = 2;
  EXPECT_EQ(KurBul(kDollar, March(31)), 41);
}

TEST_F(Rates, AnAccountMayHaveItsOwnKindAndItsOwnRates) {
  company.Account("C1")
      .Execute("DELETE FROM TBLCASABITEK")
      .Insert("TBLCASABITEK", {{"CARI_KOD", "C1"}, {"DOVIZ_CEVRIM", 4}});
  company.Insert("CARIKUR", {{"CARI_KOD", "C1"},
                             {"DOVIZ_TIPI", 1},
                             {"BASTARIH", "2025-03-01"},
                             {"BITTARIH", "2025-03-15"},
                             {"EFF_ALIS", 7}});
  EXPECT_EQ(DovizKuruGetir(kDollar, March(15) + 0.5, "C1"), 7);
  EXPECT_EQ(DovizKuruGetir(kDollar, March(16), "C1"), 32);
  EXPECT_EQ(DovizKuruGetir(kDollar, March(15), "NOBODY"), 30);
}

TEST_F(Rates, AmountsAreConvertedToTheCompanysCurrency) {
  GV().Firma_Dov_Tipi = kDollar;
  EXPECT_EQ(ToCompanyCurrency(kDollar, 999, 10, March(10), true).amount, 10);
  EXPECT_EQ(ToCompanyCurrency(kEuro, 999, 10, March(10), true).amount, 15);
  EXPECT_EQ(ToCompanyCurrency(0, 90, 0, March(11), false).amount, 3);
  EXPECT_EQ(ToCompanyCurrency(0, 90, 0, March(11), true).currency, 0);
}

TEST_F(Rates, InflationIsTheRiseOfAnIndexBetweenMonthEnds) {
  EXPECT_EQ(EnflasyonEndeksiBul(kDollar, 2025, 3, 2025, 4), 1.25);
  EXPECT_EQ(EnflasyonEndeksiBul(kDollar, 0, 3, 2025, 4), 1);
  EXPECT_THAT([] { EnflasyonEndeksiBul(kDollar, 2025, 2, 2025, 4); },
              testing::ThrowsMessage<Exception>("28.02.2025 tarihinde enflasyon endeksi bulunamadı."));
}

using Business = CompanyTest;

TEST_F(Business, CodesAreDrawnFromTheFirstActiveDefinitionOfTheirKind) {
  const Cells serial{{"TIP", "S"}, {"SONNUMARA", 42}, {"UZUNLUK", 8}};
  company.Insert("TBLESNYAPNUM", serial, {{"YAPNUMKOD", "0"}, {"AKTIF", "H"}})
      .Insert("TBLESNYAPNUM", serial, {{"YAPNUMKOD", "1"}, {"BASLANGICKAREKTER", "a($StokKodu)"}})
      .Insert("TBLESNYAPNUM", serial,
              {{"YAPNUMKOD", "2"},
               {"SD", "D"},
               {"BASLANGICKAREKTER", "select substring(($StokKodu), 1, 2) as x"}})
      .Insert("TBLESNYAPNUM", serial, {{"YAPNUMKOD", "3"}, {"SD", "C"}, {"SCRIPTCODE", "x = ($StokKodu)"}});

  EXPECT_EQ(GenerateYapNumKodu(NumberedThing::kSerial, "B", false), "AB000042");
  EXPECT_EQ(GenerateYapNumKodu(NumberedThing::kSerial, "B", false), "AB000043");
  EXPECT_EQ(GenerateYapNumKodu(NumberedThing::kSerial, "O'N", false, "2"), "O'000042");
  EXPECT_EQ(GenerateYapNumKodu(NumberedThing::kSerial, "", true), "");
  EXPECT_NE(GenerateYapNumKodu(NumberedThing::kVariant, "", true),
            GenerateYapNumKodu(NumberedThing::kVariant, "", true));

  RegisterLibrary("TorvanDB.DLL").Add(kOtoKodUret, [](auto&, const QString& script) { return script; });
  EXPECT_EQ(GenerateYapNumKodu(NumberedThing::kSerial, "a\"\nb", false, "3"), "x = \"a\"\"b\"42");
}

// Without its generator a scripted code would lack its start; a failing script is an error, not a warning.
TEST_F(Business, AScriptedCodeNeedsItsGeneratorAndItsFailureIsAnError) {
  EXPECT_THROW(GenerateAutoCode("x"), EKavrelWarning);
  RegisterLibrary("TorvanDB.DLL").Add(kOtoKodUret, [](auto&, const QString&) -> QString {
    throw EKavrelWarning("Betik hatalı");
  });
  try {
    GenerateAutoCode("x");
    ADD_FAILURE() << "no error";
  } catch (const EKavrelWarning&) {
    ADD_FAILURE() << "still a warning";
  } catch (const Exception& error) {
    EXPECT_EQ(error.Message(), "Betik hatalı");
  }
}

TEST_F(Business, AnAccountIsLockedWhollyPartlyOrByProgram) {
  for (const char* lock : {"A", "B", "C", "D"}) company.Account(lock, {{"C_YEDEK1", lock}});
  company.Insert("KILITDETAY", {{"CARI_KODU", "D"}, {"MODUL_NO", 4}, {"PROGRAM_NO", 18}});
  const auto locked = [](int program, bool b_also) {
    QStringList accounts{"A", "B", "C", "D", "NONE", "000000000000000"};
    accounts.removeIf([&](const QString& account) { return !IsCariKilitli(account, 4, program, b_also); });
    return accounts.join(' ');
  };
  EXPECT_EQ(locked(18, false), "C D 000000000000000");
  EXPECT_EQ(locked(16, true), "B C 000000000000000");
  // Through one query asked in turn, an account without a row does not take the lock read before it.
  TXQuery query;
  QStringList accounts{"C", "NONE", "D", "A", "B"};
  accounts.removeIf([&](const QString& account) { return !IsCariKilitli(query, account, 4, 18, true); });
  EXPECT_EQ(accounts.join(' '), "C D B");
  // The same account asked again reads its lock again; an account's quote and markers stay in its literal.
  company.Account("K'$0 #1", {{"C_YEDEK1", "C"}});
  EXPECT_TRUE(IsCariKilitli(query, "K'$0 #1", 4, 18, false));
  company.Execute("UPDATE TBLCASABIT SET C_YEDEK1 = 'A' WHERE CARI_KOD = 'K''$0 #1'");
  EXPECT_FALSE(IsCariKilitli(query, "K'$0 #1", 4, 18, false));
  EXPECT_TRUE(IsCariKilitli(query, "C", 4, 18, false));
}

TEST_F(Business, CardAndPaperNumbers) {
  EXPECT_TRUE(CheckCardNumber("4111111111111111"));
  EXPECT_FALSE(CheckCardNumber("4111111111111112"));
  EXPECT_FALSE(CheckCardNumber("411111111111111"));
  EXPECT_THROW(CheckCardNumber("411111111111111x"), EConvertError);

  company.Insert("MCEKNO", {{"SERI", "A"}});
  EXPECT_EQ(GetCekSenetSeri("A123", 9), "A00000000000123");
  EXPECT_EQ(GetCekSenetSeri("A123", 10), "00000000000A123");
}

TEST_F(Business, DueDatesFallBackOnPlainDays) {
  EXPECT_EQ(VadeBul("PLAN", 30, March(1)), March(31));
  WeightedDays average;
  average.AddWeightedDay(10, 100);
  EXPECT_EQ(average.AddWeightedDay(20, 300), 18);
}

TEST_F(Business, TheYearBeforeMayHaveBeenClosedWithoutACarryOver) {
  QString previous;
  EXPECT_FALSE(FindDevirsizLog(previous));
  const TDateTime start = GetFiscalYearStart(1);
  company.Insert("TBLDEVIRSIZLOG",
                 {{"BASTAR", VarFromDateTime(IncMonth(start, -12))}, {"BITTAR", VarFromDateTime(start - 1)}});
  EXPECT_TRUE(FindDevirsizLog(previous));
  EXPECT_FALSE(IsVuvOroervationActive());

  // The year before one that starts in March 2024 is logged as ending on the 28th of February, as its end is
  // counted back from the next one.
  company.Set("TBLMUHAPRM", {{"BASAY", 3}});
  company.Insert("TBLDEVIRSIZLOG", {{"BASTAR", "2023-03-01"}, {"BITTAR", "2024-02-28"}});
  Session().SetEnt_Kayit_Tar(EncodeDate(2024, 6, 1));
  EXPECT_TRUE(FindDevirsizLog(previous));
}

TEST_F(Business, ABlobIsWrittenToItsOneRowAndReadBack) {
  company.Execute("CREATE TABLE RESIM (NO INT, VERI IMAGE)")
      .Execute("INSERT INTO RESIM (NO) VALUES (1), (2)");
  QByteArray data("a\0b", 3);
  EXPECT_TRUE(BlobFieldStream("SELECT VERI FROM RESIM WHERE NO = 2", "VERI", data, BlobMode::kWrite));
  EXPECT_FALSE(BlobFieldStream("SELECT VERI FROM RESIM WHERE NO = 3", "VERI", data, BlobMode::kWrite));

  QByteArray read;
  EXPECT_TRUE(BlobFieldStream("SELECT VERI FROM RESIM WHERE NO = 2", "VERI", read, BlobMode::kRead));
  EXPECT_EQ(read, data);
  EXPECT_EQ(company.Count("RESIM", "VERI IS NULL"), 1);

  // Neither a failed read nor a write that would land on several rows passes as done.
  EXPECT_THROW(BlobFieldStream("SELECT VERI FROM RESIM", "VERI", data, BlobMode::kWrite), EDatabaseError);
  EXPECT_EQ(company.Count("RESIM", "VERI IS NULL"), 1);
  company.FailSql("RESIM");
  EXPECT_THROW(BlobFieldStream("SELECT VERI FROM RESIM WHERE NO = 2", "VERI", read, BlobMode::kRead),
               Exception);
}

TEST_F(Business, AFailedStockSearchIsNotTakenForNoStock) {
  company.FailSql("STSABIT");
  EXPECT_THROW(BuildStokKoduBulSQL("A"), Exception);
}

}  // namespace
