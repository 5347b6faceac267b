/*
 * Posts documents through the provider that the factory chooses and checks the voucher lines in
 * MUHFIS, their headers in MUHMAS and the rows beside them. The fixture switches online posting on
 * and enters the accounts; its Post runs the whole cycle of old record, lines and new record in
 * one committed transaction. Posting the same key again is a correction, and posting it with no
 * lines is a removal. Tests then vary one setting at a time: reverse entries, vouchers per user,
 * calendar, currency, e-ledger periods. With MUHCEVRIMICI at 0 the same factory call gives the
 * staging provider, whose rows are read from MUHAGEC.
 */
#include "finance/accounting/online_provider.h"

#include <QCalendar>
#include <QScopedValueRollback>

#include "core/baselib/sibling_exports.h"
#include "core/modules/module_object.h"
#include "core/session/local_calendar.h"
#include "core/session/session.h"
#include "database/dataset/transaction.h"
#include "finance/accounting/e_ledger.h"
#include "finance/accounting/offline_provider.h"
#include "finance/accounting/provider_factory.h"
#include "finance/accounting/voucher_rounding.h"
#include "platform/base/scope_exit.h"
#include "suite/company/data_folder.h"
#include "suite/tsql/engine.h"
#include "tests/support/company_test.h"

namespace {

// Line and Post both default to this key, so two plain calls of Post are two saves of one
// document.
constexpr char kKey[] = "0435600001A00000000000001";

class OnlineVouchers : public CompanyTest {
 protected:
  OnlineVouchers() {
    // The two rounding accounts differ by side: in the tests below a missing credit is balanced on
    // 659-01-001. They are entered in the chart along with the two accounts that the lines use.
    company.Set("TBLPARAM", {{"MUHENTEG", 1},
                             {"MUHCEVRIMICI", 1},
                             {"YUVARLAMA_KODU", "649-01-001"},
                             {"YUVARLAMA_KODU_ALACAK", "659-01-001"}});
    for (const char* account : {"153-01-001", "153-01-002", "649-01-001", "659-01-001"})
      company.Insert("TBLMUPLAN",
                     {{"HESAP_KODU", account}, {"HS_ADI", account}, {"AGM", "M"}, {"CALIS_BAG", "E"}});
  }

  // The sign of the amount chooses the side of the voucher line, which itself holds a positive
  // amount: -125 becomes BA 2 with 125, and 125 becomes BA 1 with 125.
  static Enteg_rec Line(const QString& account, double amount, TDateTime date = EncodeDate(2026, 6, 15)) {
    Enteg_rec line = InitApiRecord();
    line.MGecDK = QString("DD");
    line.Kod = account;
    line.Tutar = amount;
    line.Tarih = line.EvrakTarihi = date;
    line.EntegrefKey = QString(kKey);
    line.KayitTipi = 1;
    line.Aciklama = QString("Virman");
    return line;
  }

  // An empty list still runs ProcessOldRecord, which is how a test removes a document. If a step
  // throws, Commit is not reached and the transaction unwinds. The provider is returned so that
  // the caller can read its voucher number and last error.
  std::unique_ptr<TBaseARProvider> Post(const std::vector<Enteg_rec>& lines, const QString& key = kKey) {
    auto provider = TTicariProviderFactory::createARProvider(true, true, false, false);
    Transaction transaction;
    provider->ProcessOldRecord(key);
    for (const Enteg_rec& line : lines) provider->AddToAccList(line);
    provider->ProcessNewRecord("1");
    transaction.Commit();
    return provider;
  }

  // KAYITSEKLI is D on posted lines and T on reversing ones. ISLEMSIRANO tells the saves of a
  // document apart where reverse entries keep the old lines.
  QStringList VoucherLines() const {
    return company.Rows(
        "SELECT FISNO, SIRA, HES_KOD, BA, TUTAR, KAYITSEKLI, ISLEMSIRANO FROM MUHFIS ORDER BY FISNO, SIRA");
  }
};

TEST_F(OnlineVouchers, APostingOpensANumberedVoucherAndARepostingTakesItsOldLinesBack) {
  const auto provider = Post({Line("153-01-001", -125), Line("153-01-002", 125)});
  // Makes sure that the switches gave the online provider, since the staging one would leave the
  // voucher tables empty.
  ASSERT_NE(dynamic_cast<TOnlineARProvider*>(provider.get()), nullptr);
  EXPECT_EQ(provider->GetLastError(), "");
  EXPECT_EQ(provider->GetXFisNo(), "000010000000001");
  EXPECT_EQ(company.Rows("SELECT MAS_FISNO, FISTIP, YIL_KODU, AY_KODU FROM MUHMAS"),
            QStringList({"000010000000001|M|2026|6"}));
  EXPECT_EQ(VoucherLines(), QStringList({"000010000000001|1|153-01-001|2|125|D|1",
                                         "000010000000001|2|153-01-002|1|125|D|1"}));
  // All lines of one posting share one identifier, while MUHFISEK gets a row for each line.
  EXPECT_EQ(company.Int("SELECT COUNT(DISTINCT GUID) FROM MUHFIS"), 1);
  EXPECT_EQ(company.Count("MUHFISEK"), 2);

  // Saved again: the old lines go, the new ones take their voucher.
  Post({Line("153-01-001", -100), Line("153-01-002", 100)});
  // The number and the line order are reused, and the last column is 1 again because the old lines
  // were deleted and not reversed.
  EXPECT_EQ(VoucherLines(), QStringList({"000010000000001|1|153-01-001|2|100|D|1",
                                         "000010000000001|2|153-01-002|1|100|D|1"}));
  EXPECT_EQ(company.Count("MUHMAS"), 1);
  EXPECT_EQ(company.Count("MUHFISEK"), 2);

  // Removed: nothing of it stays, not even the header.
  Post({});
  EXPECT_EQ(company.Count("MUHFIS"), 0);
  EXPECT_EQ(company.Count("MUHMAS"), 0);
  EXPECT_EQ(company.Count("MUHFISEK"), 0);
}

// Only a posting that wrote voucher lines offers its voucher for printing.
TEST_F(OnlineVouchers, APrintFollowsOnlyAPostingThatWroteItsVoucher) {
  GV().MuhFisBas = u'E';
  QStringList printed;
  // The first pass posts two zero lines, which write no voucher. The second then gets number 1, so
  // the empty pass used up no number either.
  for (const double amount : {0.0, 125.0}) {
    auto provider = TTicariProviderFactory::createARProvider(true, true, false, false);
    auto* online = dynamic_cast<TOnlineARProvider*>(provider.get());
    ASSERT_NE(online, nullptr);
    // Set before the posting starts, because the provider calls it in the course of the save.
    online->OnPrintAfterSuccessSave = [&](const QString&, int, int, const QString& voucher) {
      printed << voucher;
    };
    Transaction transaction;
    provider->ProcessOldRecord(kKey);
    provider->AddToAccList(Line("153-01-001", -amount));
    provider->AddToAccList(Line("153-01-002", amount));
    provider->ProcessNewRecord("1");
    transaction.Commit();
  }
  EXPECT_EQ(printed, QStringList({"000010000000001"}));
}

TEST_F(OnlineVouchers, UnevenRoundingGetsOneBalancingLineAndLeavesNothingForTheRoundingBalance) {
  // Each line is rounded by itself: 10.125 gives 10.13, and 5.0625 gives 5.06 twice, together
  // 10.12. The 0.01 missing on the credit side becomes a fourth line.
  Post({Line("153-01-001", 10.125), Line("153-01-002", -5.0625), Line("153-01-002", -5.0625)});
  EXPECT_EQ(company.Rows("SELECT SIRA, HES_KOD, BA, TUTAR, ACIKLAMA FROM MUHFIS ORDER BY SIRA"),
            QStringList({"1|153-01-001|1|10.13|Virman", "2|153-01-002|2|5.06|Virman",
                         "3|153-01-002|2|5.06|Virman", "4|659-01-001|2|0.01|Yuvarlama Farkı"}));
  TFisYuvRec result;
  // Debit 10.13 now equals credit 5.06 + 5.06 + 0.01, so the separate rounding balance finds no
  // difference.
  EXPECT_EQ(BalanceVoucherRounding("000010000000001", 2026, 6, "1", {}, {}, result), kRoundingNothingToDo);
  EXPECT_EQ(company.Count("MUHFIS"), 4);
}

TEST_F(OnlineVouchers, TheRoundingBalanceClosesASmallDifferenceByALineOrOnAnAccountsLine) {
  Post({Line("153-01-001", 100), Line("153-01-002", -100)});
  // Changed directly in the table, because a posting would have balanced itself. Credit is now
  // 100.01 against debit 100, within the limit of 0.05 set next.
  company.Execute("UPDATE TBLMUHFIS SET TUTAR = 100.01 WHERE SIRA = 2");
  company.Update("TBLMUHAPRM", {{"YUVHESAPKODU", "649-01-001"}, {"MAXYUVTUT", 0.05}});
  company.Execute(
      "INSERT INTO TBLSUBELER (SUBE_KODU, ISLETME_KODU) SELECT 1, 1 WHERE NOT EXISTS "
      "(SELECT 1 FROM TBLSUBELER WHERE SUBE_KODU = 1)");
  TFisYuvRec result;
  // With execute off the outcome is worked out and reported but nothing is written, so the voucher
  // still has two lines.
  EXPECT_EQ(BalanceVoucherRounding("000010000000001", 2026, 6, "1", {}, {}, result, {.execute = false}),
            kRoundingBalanced);
  EXPECT_EQ(company.Count("MUHFIS"), 2);
  EXPECT_EQ(BalanceVoucherRounding("000010000000001", 2026, 6, "1", {}, {}, result), kRoundingBalanced);
  EXPECT_EQ(result.Sira, 3);
  // Credit was the larger side, so the 0.01 is added as a debit, on the account from YUVHESAPKODU.
  EXPECT_EQ(company.Rows("SELECT HES_KOD, BA, TUTAR, YEDEK6 FROM MUHFIS WHERE SIRA = 3"),
            QStringList({"649-01-001|1|0.01|1"}));

  // The difference is now 0.10 against a limit of 0.05. Even with the earlier balancing line of
  // 0.01 counted, 0.09 would be left.
  company.Execute("UPDATE TBLMUHFIS SET TUTAR = 100.10 WHERE SIRA = 2");
  EXPECT_EQ(
      BalanceVoucherRounding("000010000000001", 2026, 6, "1", {}, {}, result, {.remove_old_rounding = true}),
      kRoundingTooLarge);

  company.Execute("UPDATE TBLMUHFIS SET TUTAR = 100.02 WHERE SIRA = 2");
  company.Update("TBLMUHAPRM", {{"YUVYONTEM", 1}, {"YUVHESMASKE1", "999"}, {"YUVHESMASKE2", "153-01-0%"}});
  EXPECT_EQ(
      BalanceVoucherRounding("000010000000001", 2026, 6, "1", {}, {}, result, {.remove_old_rounding = true}),
      kRoundingBalanced);
  EXPECT_EQ(company.Rows("SELECT SIRA, TUTAR FROM MUHFIS ORDER BY SIRA"),
            QStringList({"1|100.02", "2|100.02"}));
}

TEST_F(OnlineVouchers, AMonthWhoseELedgerIsProducedTakesNoPosting) {
  messages.AllowErrors();
  company.Execute("DELETE FROM TBLBFORMMAS");
  company.Insert("TBLBFORMMAS", {{"EDEFTERBELGEKONTROL", "E"}});
  // The produced ledgers are kept in the KAVREL database and not in the company's own, so the row
  // names its company.
  company.Folder().Engine()->Open("KAVREL")->Execute(
      "INSERT INTO TBLEDEFTER (SIRKET, ISLETME_KODU, SUBE_KODU, YIL_KODU, AY_KODU) VALUES (:C, :U, 1, "
      "2026, 6)",
      {{"C", Session().DataBaseName}, {"U", GV().Isletme_Kodu}});
  // Called after the row is replaced, so that the checks below work with the new setting.
  GetBFormMasPrm(true);
  // A ledger for June closes the months before it as well: 20 May is refused although only month 6
  // has a row, and 1 July is open.
  EXPECT_FALSE(IsEDefterPeriodOpen(EncodeDate(2026, 5, 20)));
  EXPECT_TRUE(IsEDefterPeriodOpen(EncodeDate(2026, 7, 1)));
  EXPECT_THROW(Post({Line("153-01-001", -125), Line("153-01-002", 125)}), std::exception);
  EXPECT_EQ(company.Count("MUHFIS"), 0);
  EXPECT_EQ(company.Count("MUHMAS"), 0);
  // The same accounts and amounts pass in July, so it was the period that stopped the first
  // posting.
  const auto provider = Post(
      {Line("153-01-001", -125, EncodeDate(2026, 7, 1)), Line("153-01-002", 125, EncodeDate(2026, 7, 1))});
  EXPECT_EQ(company.Count("MUHFIS", "AY_KODU = 7"), 2);
}

TEST_F(OnlineVouchers, AFailedPostingLeavesTheProviderCleanForTheNextDocument) {
  messages.AllowErrors();
  // The first argument is false here: the provider keeps its own transaction and reports the
  // failure through GetLastError, where Post would get an exception.
  auto provider = TTicariProviderFactory::createARProvider(false, true, false, false);
  // Fails on the second line, when the header and the first line have already been written and
  // must be rolled back.
  company.FailSql("KSP_MUHFIS_DBOP", 2);
  provider->ProcessOldRecord(kKey);
  provider->AddToAccList(Line("153-01-001", -125));
  provider->AddToAccList(Line("153-01-002", 125));
  provider->ProcessNewRecord("1");
  EXPECT_NE(provider->GetLastError(), "");
  EXPECT_EQ(company.Count("MUHFIS"), 0);
  EXPECT_EQ(company.Count("MUHMAS"), 0);
  // The same instance is used again without any reset. Lines left over from the failed posting
  // would make the count more than 2, and a number left taken would show in MAS_FISNO.
  provider->ProcessOldRecord(kKey);
  provider->AddToAccList(Line("153-01-001", -125));
  provider->AddToAccList(Line("153-01-002", 125));
  provider->ProcessNewRecord("1");
  EXPECT_EQ(company.Count("MUHFIS"), 2);
  EXPECT_EQ(company.Text("SELECT MAS_FISNO FROM MUHMAS"), "000010000000001");
}

TEST_F(OnlineVouchers, ANumberHeldOutsideTheSeriesMaximumIsSteppedOver) {
  // Numbers 1 and 2 are held by branches 2 and 3, so the maximum of the posting's own series does
  // not show them. The provider has to try 1, then 2, and settle on 3.
  company.Insert("TBLMUHMAS",
                 {{"YIL_KODU", 2026}, {"AY_KODU", 6}, {"MAS_FISNO", "000010000000001"}, {"SUBE_KODU", 2}});
  company.Insert("TBLMUHMAS",
                 {{"YIL_KODU", 2026}, {"AY_KODU", 6}, {"MAS_FISNO", "000010000000002"}, {"SUBE_KODU", 3}});
  const auto provider = Post({Line("153-01-001", -1), Line("153-01-002", 1)});
  EXPECT_EQ(provider->GetXFisNo(), "000010000000003");
}

TEST_F(OnlineVouchers, WithReverseEntriesAResavedDocumentIsTakenBackByReversingLines) {
  // With reverse entries the old lines stay. Each gets a counterpart on the other side with the
  // same amount, marked T and numbered on from the last line, here 3 and 4. Reversal and new
  // posting carry operation number 2.
  company.Set("TBLPARAM", {{"MUHTERSKAYIT", 1}});
  Post({Line("153-01-001", -125), Line("153-01-002", 125)});
  Post({Line("153-01-001", -100), Line("153-01-002", 100)});
  // The reversal joins the old voucher of the day; the new posting opens its own.
  EXPECT_EQ(
      VoucherLines(),
      QStringList({"000010000000001|1|153-01-001|2|125|D|1", "000010000000001|2|153-01-002|1|125|D|1",
                   "000010000000001|3|153-01-001|1|125|T|2", "000010000000001|4|153-01-002|2|125|T|2",
                   "000010000000002|1|153-01-001|2|100|D|2", "000010000000002|2|153-01-002|1|100|D|2"}));
}

// With the reversal in a voucher of its own, the new posting opens a third: it does not join the reversal's.
TEST_F(OnlineVouchers, AReversalInItsOwnVoucherLeavesTheNewPostingAVoucherOfItsOwn) {
  company.Set("TBLPARAM", {{"MUHTERSKAYIT", 1}}).ProgramParameter("MUH", "TERSKAYITAYRIFIS", "E");
  // Every line is dated today, so a difference in date cannot be what keeps the three vouchers
  // apart.
  Post({Line("153-01-001", -125, Today()), Line("153-01-002", 125, Today())});
  Post({Line("153-01-001", -100, Today()), Line("153-01-002", 100, Today())});
  EXPECT_EQ(
      VoucherLines(),
      QStringList({"000010000000001|1|153-01-001|2|125|D|1", "000010000000001|2|153-01-002|1|125|D|1",
                   "000010000000002|1|153-01-001|1|125|T|2", "000010000000002|2|153-01-002|2|125|T|2",
                   "000010000000003|1|153-01-001|2|100|D|2", "000010000000003|2|153-01-002|1|100|D|2"}));
  EXPECT_EQ(company.Count("MUHMAS"), 3);
}

// In the Persian calendar a voucher is opened in the local month of its date, which the database keeps as
// the month that mostly overlaps it: 25.03.1405 (15 June 2026) is stored in month 6, as is its re-posting.
TEST_F(OnlineVouchers, AnIranianVoucherIsOpenedInTheLocalMonthOfItsDate) {
  // Declared before the guard below, and so destroyed after it: the replaced functions refer to
  // this calendar and must be out of the library by then.
  const QCalendar persian(QCalendar::System::Jalali);
  Library& host = RegisterLibrary(kHostLibrary);
  // The two functions are looked up here, before they are replaced, and put back when the test
  // ends, because the host library's registrations outlive it.
  const ScopeExit restore(
      [&host, to_farsi = host.Find(kStrDateToStrFarsi), from_farsi = host.Find(kStrFarsiToDate)] {
        host.Add(kStrDateToStrFarsi, to_farsi).Add(kStrFarsiToDate, from_farsi);
      });
  host.Add(kStrDateToStrFarsi,
           [&](const IDataGlobal&, const QString& text) {
             return ToQDate(StrToDate(text)).toString("dd.MM.yyyy", persian);
           })
      .Add(kStrFarsiToDate, [&](const IDataGlobal&, const QString& text) {
        return FromQDate(QDate::fromString(text, "dd.MM.yyyy", persian));
      });
  const QScopedValueRollback culture(Session().KavrelCulture, ncIran);
  const QScopedValueRollback direction(Session().RightToLeft, true);
  // Confirms that the replaced conversion is in use; without it the month checks below would pass
  // with plain Gregorian dates.
  ASSERT_EQ(LocalizationConvert::DateToLocalStr(EncodeDate(2026, 6, 15)), "25.03.1405");

  Post({Line("153-01-001", -125), Line("153-01-002", 125)});
  EXPECT_EQ(company.Rows("SELECT MAS_FISNO, YIL_KODU, AY_KODU FROM MUHMAS"),
            QStringList({"000010000000001|2026|6"}));
  EXPECT_EQ(company.Rows("SELECT FISNO, SIRA, AY_KODU FROM MUHFIS ORDER BY SIRA"),
            QStringList({"000010000000001|1|6", "000010000000001|2|6"}));
  // Saved again, the new lines go back into that voucher.
  Post({Line("153-01-001", -100), Line("153-01-002", 100)});
  // The same number with one header shows that the stored month 6 was found again from local month
  // 3.
  EXPECT_EQ(company.Rows("SELECT FISNO, SIRA, AY_KODU, TUTAR FROM MUHFIS ORDER BY SIRA"),
            QStringList({"000010000000001|1|6|100", "000010000000001|2|6|100"}));
  EXPECT_EQ(company.Count("MUHMAS"), 1);
}

// A user's postings go into vouchers of their own: another user's save reverses the old lines in a header
// opened for them, numbered from 1 in the order of the lines they reverse.
TEST_F(OnlineVouchers, AReversalInAHeaderOfItsOwnNumbersItsLinesFromOne) {
  company.Set("TBLPARAM", {{"MUHTERSKAYIT", 1}}).Set("TBLMUHAPRM", {{"KULBAZAKTARIM", "E"}});
  Post({Line("153-01-001", -125), Line("153-01-002", 125)});
  // From here to the end of the test the session belongs to another user, so the reversal cannot
  // join voucher 1, where it would have taken numbers 3 and 4.
  const QScopedValueRollback other_user(Session().Kavrel_User, Session().Kavrel_User + 1);
  Post({Line("153-01-001", -100), Line("153-01-002", 100)});
  EXPECT_EQ(
      VoucherLines(),
      QStringList({"000010000000001|1|153-01-001|2|125|D|1", "000010000000001|2|153-01-002|1|125|D|1",
                   "000010000000002|1|153-01-001|1|125|T|2", "000010000000002|2|153-01-002|2|125|T|2",
                   "000010000000003|1|153-01-001|2|100|D|2", "000010000000003|2|153-01-002|1|100|D|2"}));
}

// A line in the firm's currency whose amount differs from its currency amount takes a second row for the
// difference, and the balancing line after it takes the number after that row.
TEST_F(OnlineVouchers, ABalancingLineFollowsTheDifferenceRowOfTheLineBeforeIt) {
  constexpr char kStockKey[] = "0435600001A00SAT.MAL.MAL.1";
  company.Set("TBLMUHAPRM", {{"DOVIZLI_MUHASEBE", "E"}, {"YEDEK8", "H"}});
  GV().Firma_Dov_Tipi = 1;
  std::vector<Enteg_rec> lines{Line("153-01-002", -5.0625), Line("153-01-002", -5.0625),
                               Line("153-01-001", 10.125)};
  // Line fills in the default key, so each line is given the key that is also passed to Post.
  for (Enteg_rec& line : lines) line.EntegrefKey = QString(kStockKey);
  // Only the last line is in the firm's currency. Its 10.125 is rounded to 10.13, and against a
  // currency amount of 10 that leaves 0.13 for the extra row.
  lines.back().Doviz_Tipi = 1;
  lines.back().DovTut = 10;
  Post(lines, kStockKey);
  // The 0.13 row is not part of the balance: 10.13 less 5.06 twice is 0.01, as it would be without
  // currency. It does take number 4, so a balancing line numbered by the count of posted lines
  // would collide with it.
  EXPECT_EQ(company.Rows("SELECT SIRA, HES_KOD, BA, TUTAR FROM MUHFIS ORDER BY SIRA"),
            QStringList({"1|153-01-002|2|5.06", "2|153-01-002|2|5.06", "3|153-01-001|1|10.13",
                         "4|153-01-001|2|0.13", "5|659-01-001|2|0.01"}));
}

// A removed document's voucher is logged among the deleted records only when its header went with it: a
// header that still holds another document's line is no deleted voucher.
TEST_F(OnlineVouchers, ARemovalLogsTheVoucherOnlyWhenItsHeaderGoes) {
  const QScopedValueRollback version(Session().OnayliVer, TOnayliVer{9, 0, 33});
  // The log is switched on, and the document type 12/4 is marked active; the log row checked at
  // the end carries the same pair.
  company.Insert("SILINENKAYITLARPARAM", {{"GERI_ALINABILSIN", "E"}})
      .Insert("SILINENKAYITLAR_BELGETIPI", {{"MODUL_NO", 12}, {"PROGRAM_NO", 4}, {"AKTIF", "E"}});
  Post({Line("153-01-001", -125), Line("153-01-002", 125)});
  company.Execute(
      "INSERT INTO TBLMUHFIS (SUBE_KODU, YIL_KODU, AY_KODU, FISNO, SIRA, HES_KOD, BA, TUTAR, ENTEGREFKEY) "
      "SELECT SUBE_KODU, YIL_KODU, AY_KODU, FISNO, 9, HES_KOD, BA, TUTAR, 'BASKA' FROM TBLMUHFIS WHERE SIRA "
      "= 1");
  Post({});
  EXPECT_EQ(company.Count("MUHMAS"), 1);
  EXPECT_EQ(company.Count("SILINENKAYITLAR"), 0);

  company.Execute("DELETE FROM TBLMUHFIS").Execute("DELETE FROM TBLMUHMAS");
  // The number is read before the removal, since the log row must name a voucher that no longer
  // exists by then.
  const QString voucher = Post({Line("153-01-001", -125), Line("153-01-002", 125)})->GetXFisNo();
  Post({});
  EXPECT_EQ(company.Count("MUHMAS"), 0);
  EXPECT_EQ(company.Rows("SELECT MODUL_NO, PROGRAM_NO, KEY2 FROM SILINENKAYITLAR"),
            QStringList({"12|4|" + voucher}));
}

TEST_F(OnlineVouchers, OfflineStagingCarriesAPostingIdentifierAndLogsAVoucheredDocument) {
  company.Set("TBLPARAM", {{"MUHCEVRIMICI", 0}});
  auto provider = Post({Line("153-01-001", -125), Line("153-01-002", 125)});
  ASSERT_NE(dynamic_cast<TOfflineARProvider*>(provider.get()), nullptr);
  // Staged rows keep the signed amount, unlike voucher lines with their separate side, and their
  // operation number is 0.
  EXPECT_EQ(
      company.Rows("SELECT KOD, TUTAR, KAYITTIPI, KAYITSEKLI, ISLEMSIRANO FROM MUHAGEC ORDER BY INCKEYNO"),
      QStringList({"153-01-001|-125|1|D|0", "153-01-002|125|1|D|0"}));
  EXPECT_EQ(company.Int("SELECT COUNT(DISTINCT GUID) FROM MUHAGEC"), 1);
  // Saved again: the earlier rows are superseded and every new line is of the one kind of a correction.
  Post({Line("153-01-001", -100), Line("153-01-002", 80), Line("153-01-002", 20)});
  EXPECT_EQ(company.Count("MUHAGEC", "KAYITTIPI = 3"), 2);
  EXPECT_EQ(company.Rows("SELECT TUTAR, KAYITTIPI FROM MUHAGEC WHERE KAYITTIPI <> 3 ORDER BY INCKEYNO"),
            QStringList({"-100|2", "80|2", "20|2"}));
}

// A removal's log row is written when the staging provider is asked for it: the cancel that asks drops the
// provider then, and no later posting would write it.
TEST_F(OnlineVouchers, AStagedRemovalWritesItsLogRowAsItIsAskedFor) {
  company.Set("TBLPARAM", {{"MUHCEVRIMICI", 0}});
  {
    // The provider lives only in this block, so the row is read after it is gone.
    auto provider = TTicariProviderFactory::createARProvider(true, true, false, false);
    ASSERT_NE(dynamic_cast<TOfflineARProvider*>(provider.get()), nullptr);
    Transaction transaction;
    provider->ProcessOldRecord(kKey);
    // No line was added and no earlier row exists, yet a log row is written from the key and this
    // text. The legacy provider writes none in that case.
    provider->ProcessLogRecord("1", "T:1N CK:C SİP.SİLİNDİ");
    transaction.Commit();
  }
  EXPECT_EQ(company.Rows("SELECT MGECDK, KAYITTIPI, ACIKLAMA FROM MUHAGEC WHERE KAYITTIPI = 5"),
            QStringList({"DD|5|T:1N CK:C SİP.SİLİNDİ"}));
}

// Invoices grouped in e-ledger vouchers: a re-saved invoice goes back into the voucher it was in, which its
// earlier lines left, while that voucher holds fewer documents than a voucher may.
TEST_F(OnlineVouchers, AResavedInvoiceKeepsItsELedgerVoucher) {
  company.ProgramParameter("MUHASEBE", "EDEFTERFATURAAYNIFIS", "10;20");
  // Builds a balanced pair of lines and gives them the invoice's type and key, which Post must
  // receive as well to find the earlier lines.
  const auto invoice = [](double amount) {
    std::vector<Enteg_rec> lines = {Line("153-01-001", -amount), Line("153-01-002", amount)};
    for (Enteg_rec& line : lines) {
      line.MGecDK = QString("CB");
      line.EntegrefKey = QString("011A00000000000001C001");
      line.Belge_Tipi = QString("Fatura");
    }
    return lines;
  };
  Post(invoice(125), "011A00000000000001C001");
  Post(invoice(100), "011A00000000000001C001");
  EXPECT_EQ(company.Rows("SELECT DISTINCT FISNO FROM MUHFIS"), QStringList({"000010000000001"}));
  // A second row here would mean that the save opened a new voucher and left the old header behind
  // without lines.
  EXPECT_EQ(company.Rows("SELECT MAS_FISNO FROM MUHMAS"), QStringList({"000010000000001"}));
}

}  // namespace
