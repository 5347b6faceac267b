/*
 * Drives the staging provider against a test company's database and reads back the rows it leaves
 * in MUHAGEC. A posting runs in a fixed order: ProcessOldRecord takes the document key,
 * AddToAccList collects the lines, then ProcessNewRecord writes them, or ProcessLogRecord records
 * a removal. In the rows checked here KAYITTIPI 1 is a live row, 3 a superseded one and 5 a
 * removal's log row. Failures are provoked by matching the text of a statement, and the rows are
 * then read again to see what was undone.
 */
#include "finance/accounting/legacy_provider.h"

#include <QJsonDocument>

#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "core/session/session_lists.h"
#include "database/dataset/transaction.h"
#include "finance/accounting/provider_factory.h"
#include "suite/company/data_folder.h"
#include "tests/support/company_test.h"

namespace {

using StagedLines = CompanyTest;

// The key written into the line has to equal the one handed to Post, because Post passes its key
// to ProcessOldRecord and leaves the lines as they are. A posting for another document must
// therefore give the key in both places.
Enteg_rec Line(const QString& account, double amount, const QString& key = "0420260615A1") {
  Enteg_rec line = InitApiRecord();
  line.MGecDK = QString("DD");
  line.Kod = account;
  line.Tutar = amount;
  line.Tarih = EncodeDate(2026, 6, 15);
  line.EvrakTarihi = line.Tarih;
  line.EntegrefKey = key;
  line.KayitTipi = 1;
  line.Aciklama = QString("Virman");
  return line;
}

// With in_transaction false the provider works in a transaction of its own, and a failed line is
// read from GetLastError. With true the caller must hold a Transaction, and the failure reaches it
// as an exception.
std::unique_ptr<TBaseARProvider> Provider(bool in_transaction) {
  return TARProviderFactory::createARProvider(EntegrasyonAyarKaydiOlustur(),
                                              {.in_transaction = in_transaction, .with_log = false});
}

// The provider is passed by reference, so a test can post several times with one instance and see
// that nothing of the previous document carries over.
void Post(TBaseARProvider& provider, const std::vector<Enteg_rec>& lines,
          const QString& key = "0420260615A1") {
  provider.ProcessOldRecord(key);
  for (const Enteg_rec& line : lines) provider.AddToAccList(line);
  provider.ProcessNewRecord("1");
}

TEST_F(StagedLines, ANewPostingSupersedesTheEarlierRowsOfTheDocument) {
  const auto provider = Provider(false);
  ASSERT_EQ(provider->GetTableName(), "MUHAGEC");
  // Three lines go in and two rows come out: the zero amount on 600 leaves no row, and 125.004 is
  // stored as 125.
  Post(*provider, {Line("153-01-001", -125.004), Line("153-01-002", 125.004), Line("600", 0)});
  EXPECT_FALSE(provider->GetOldRecFound());
  EXPECT_EQ(
      company.Rows("SELECT SUBE_KODU, KOD, TUTAR, KAYITTIPI, ENTEGREFKEY, BELGE_TARIH, ONAYTIPI FROM "
                   "MUHAGEC ORDER BY INCKEYNO"),
      QStringList({"1|153-01-001|-125|1|0420260615A1|NULL|A", "1|153-01-002|125|1|0420260615A1|NULL|A"}));

  // The same key again makes this a correction. Nothing is deleted: the two old rows turn from 1
  // to 3 and two new rows of 100 are added beside them.
  Post(*provider, {Line("153-01-001", -100), Line("153-01-002", 100)});
  EXPECT_TRUE(provider->GetOldRecFound());
  EXPECT_EQ(company.Count("MUHAGEC", "KAYITTIPI = 3 AND DUZELTMEYAPANKUL IS NOT NULL"), 2);
  EXPECT_EQ(company.Count("MUHAGEC", "KAYITTIPI = 1 AND ABS(TUTAR) = 100"), 2);

  provider->ProcessOldRecord("0420260615A1");
  // The line only supplies the content of the log row. Its amount of 7 does not become a live row,
  // and its text "Virman" gives way to the text passed to ProcessLogRecord.
  provider->AddToAccList(Line("153-01-001", 7));
  provider->ProcessLogRecord("1", "Belge silindi");
  EXPECT_EQ(company.Rows("SELECT MGECDK, KS_KOD, YONTEM, ACIKLAMA FROM MUHAGEC WHERE KAYITTIPI = 5"),
            QStringList({"DD|00|E|Belge silindi"}));
  EXPECT_EQ(company.Count("MUHAGEC", "KAYITTIPI = 1"), 0);
}

TEST_F(StagedLines, AFailedPostingLeavesTheEarlierRowsLive) {
  messages.AllowErrors();
  const auto provider = Provider(false);
  Post(*provider, {Line("153-01-001", -125), Line("153-01-002", 125)});

  // The 2 lets the first line's write through and fails the second, so the provider has a
  // half-written posting to undo.
  company.FailSql("KSP_MUHAGEC_DBOP", 2);
  Enteg_rec refused = Line("153-01-002", 100);
  // A description set on the line is what GetLastError reports when that line's write fails.
  refused.CustomErrorDesc = QString("Virman satırı yazılamadı");
  Post(*provider, {Line("153-01-001", -100), refused});
  EXPECT_EQ(provider->GetLastError(), "Virman satırı yazılamadı");
  // Both the new row and the superseding of the old ones are undone: the old amounts are live
  // again and no third row remains.
  EXPECT_EQ(company.Rows("SELECT TUTAR FROM MUHAGEC WHERE KAYITTIPI = 1 ORDER BY INCKEYNO"),
            QStringList({"-125", "125"}));
  EXPECT_EQ(company.Count("MUHAGEC"), 2);

  // In the caller's transaction the failure unwinds it.
  const auto in_transaction = Provider(true);
  company.FailSql("KSP_MUHAGEC_DBOP");
  EXPECT_THROW(
      {
        Transaction transaction;
        Post(*in_transaction, {Line("153-01-001", -100)});
        transaction.Commit();
      },
      std::exception);
  EXPECT_EQ(company.Count("MUHAGEC", "KAYITTIPI = 1"), 2);
}

// A document removed with nothing to log still takes its earlier rows out of the staging table.
TEST_F(StagedLines, ARemovalWithNothingToLogSupersedesTheEarlierRows) {
  const auto provider = Provider(false);
  Post(*provider, {Line("153-01-001", -125), Line("153-01-002", 125)});
  // No line is added before the log call, so no log row is written and the count stays at the two
  // superseded rows.
  provider->ProcessOldRecord("0420260615A1");
  provider->ProcessLogRecord("1", "Belge silindi");
  EXPECT_EQ(company.Count("MUHAGEC", "KAYITTIPI = 3"), 2);
  EXPECT_EQ(company.Count("MUHAGEC"), 2);
}

// Without the caller's transaction the provider rolls its own back, and still raises what must stop the
// caller: an earlier posting that cannot be superseded, and an account that a rule gives but the chart lacks.
TEST_F(StagedLines, FailuresThatMustStopTheCallerAreRaisedAlsoWithoutItsTransaction) {
  messages.AllowErrors();
  const auto provider = Provider(false);
  Post(*provider, {Line("153-01-001", -125), Line("153-01-002", 125)});
  // This fails the superseding itself, before a new line is written. Had it been passed over, the
  // document would be live twice, with 125 and with 100.
  company.FailSql("Set KayitTipi = 3");
  EXPECT_ANY_THROW(Post(*provider, {Line("153-01-001", -100), Line("153-01-002", 100)}));
  EXPECT_EQ(company.Rows("SELECT TUTAR FROM MUHAGEC WHERE KAYITTIPI = 1 ORDER BY INCKEYNO"),
            QStringList({"-125", "125"}));

  GV().IslTipBazHesKodDegisim = true;
  GV().FillIslemHesKodlari();
  // Assigned after the fill, so this one rule is what the list holds: operation type OT1 turns
  // account 153-01-001 into 999-99-999, which the chart lacks.
  GV().IslemHesapKodlari->Items = {{"OT1", "153-01-001", "999-99-999"}};
  Enteg_rec ruled = Line("153-01-001", 10, "0420260615B1");
  ruled.RefKod = QString("OT1");
  EXPECT_ANY_THROW(Post(*provider, {ruled}, "0420260615B1"));
  EXPECT_THAT(provider->GetLastError().toStdString(), testing::HasSubstr("999-99-999"));
  EXPECT_EQ(company.Count("MUHAGEC", "ENTEGREFKEY = '0420260615B1'"), 0);
}

// A removal's log row is the document's line rewritten as a log: the operation type's account rule is no
// longer applied to it, so an account the rule would give, missing from the chart, does not stop the removal.
TEST_F(StagedLines, ARemovalsLogRowTakesNoOperationTypeRule) {
  const auto provider = Provider(false);
  Post(*provider, {Line("153-01-001", -125), Line("153-01-002", 125)});
  GV().IslTipBazHesKodDegisim = true;
  GV().FillIslemHesKodlari();
  GV().IslemHesapKodlari->Items = {{"OT1", "153-01-001", "999-99-999"}};
  provider->ProcessOldRecord("0420260615A1");
  Enteg_rec ruled = Line("153-01-001", 7);
  ruled.RefKod = QString("OT1");
  provider->AddToAccList(ruled);
  provider->ProcessLogRecord("1", "Belge silindi");
  EXPECT_EQ(provider->GetLastError(), "");
  // KOD is still the line's own 153-01-001 and not the rule's 999-99-999.
  EXPECT_EQ(company.Rows("SELECT KOD, MGECDK, ACIKLAMA FROM MUHAGEC WHERE KAYITTIPI = 5"),
            QStringList({"153-01-001|DD|Belge silindi"}));
  EXPECT_EQ(company.Count("MUHAGEC", "KAYITTIPI = 3"), 2);
}

// Where workplaces are kept, the earlier rows are read and superseded under the workplace's lock frame.
TEST_F(StagedLines, TheEarlierRowsAreReadAndSupersededAsWorkplaceStatements) {
  const auto provider = Provider(false);
  Post(*provider, {Line("153-01-001", -125), Line("153-01-002", 125)});
  // Switched on after the first posting, so that only the correction runs with workplaces.
  Session().WorkPlaceVarMi = true;
  QStringList statements;
  company.ObserveSql([&](const QString& sql) {
    if (sql.contains("KAYITTIPI=1") || sql.contains("KAYITTIPI = 3")) statements << sql;
  });
  Post(*provider, {Line("153-01-001", -100), Line("153-01-002", 100)});
  // The observer holds a reference to the local list, so it is detached as soon as the posting is
  // over.
  company.ObserveSql({});
  // Reset before the ASSERT, which leaves the test at once when it fails.
  Session().WorkPlaceVarMi = false;
  ASSERT_EQ(statements.size(), 2);
  for (const QString& statement : statements)
    EXPECT_TRUE(statement.startsWith("SET LOCK_TIMEOUT")) << statement;
  EXPECT_EQ(company.Count("MUHAGEC", "KAYITTIPI = 3"), 2);
}

TEST_F(StagedLines, ABranchThatIsNoNumberIsRefusedBeforeAnyStatement) {
  messages.AllowErrors();
  const auto provider = Provider(true);
  Enteg_rec line = Line("153-01-001", 5);
  // The branch is a text field, so a value that is no number can reach the provider. The count
  // afterwards shows that the table is still there and empty.
  line.Sube_Kodu = QString("1;DROP TABLE TBLMUHAGEC");
  provider->ProcessOldRecord("0420260615A1");
  provider->AddToAccList(line);
  EXPECT_THROW(provider->ProcessNewRecord("1"), std::exception);
  EXPECT_EQ(company.Count("TBLMUHAGEC"), 0);
}

TEST_F(StagedLines, TheSwitchesAndTheUsersLetterChooseTheProvider) {
  EXPECT_EQ(ChooseProvider(), TProviderChoice::kLegacy);
  struct Case {
    int online;
    const char* letter;
    TProviderChoice choice;
  };
  company.User("VELI", 7).SignIn("VELI");
  company.Grant(7, Session().Kavrel_Program, kAllRights, Session().Kavrel_Modul);
  // MUHCEVRIMICI is the company's default and YEDEK3 the user's own choice, which wins: E gives
  // online even at 0, H gives offline even at 1, and an empty letter follows the company.
  for (const Case& c : {Case{1, "", TProviderChoice::kOnline}, Case{1, "H", TProviderChoice::kOffline},
                        Case{0, "", TProviderChoice::kOffline}, Case{0, "E", TProviderChoice::kOnline}}) {
    company.Set("TBLPARAM", {{"MUHENTEG", 1}, {"MUHCEVRIMICI", c.online}});
    company.Execute(QString("UPDATE TBLKULLANPROGP SET YEDEK3 = '%1' WHERE KULLANICI_NO = 7").arg(c.letter));
    EXPECT_EQ(ChooseProvider(), c.choice) << c.online << c.letter;
  }
}

TEST_F(StagedLines, AProviderGivenAnotherCompanyStagesThereAndFindsItsEarlierRowsThere) {
  company.Folder().CreateCompany("DIGER");
  auto connect = std::make_unique<Connect_Rec>();
  connect->Db_Type = Session().DataBaseType;
  connect->Db_Name = QString("DIGER");
  connect->Db_UserName = Session().DB_UserName;
  connect->Db_Password = Session().DB_PassWord;
  for (const bool in_transaction : {false, true}) {
    TLegacyProvider provider(EntegrasyonAyarKaydiOlustur(), in_transaction, true, false, false,
                             std::make_unique<Connect_Rec>(*connect));
    Transaction caller;  // a caller's transaction on the session's company does not hold the other one back
    Post(provider, {Line("153-01-001", -40), Line("153-01-002", 40)});
    caller.Commit();
    // The first pass finds no earlier rows and the second finds those of the first, so the
    // expected value happens to equal the loop variable.
    EXPECT_EQ(provider.GetOldRecFound(), in_transaction) << in_transaction;
  }
  EXPECT_EQ(company.Count("TBLMUHAGEC"), 0);
  EXPECT_EQ(company.Rows("SELECT KAYITTIPI, COUNT(*) FROM DIGER..TBLMUHAGEC GROUP BY KAYITTIPI ORDER BY 1"),
            QStringList({"1|2", "3|2"}));
}

TEST_F(StagedLines, ToJsonKeepsTheConnectionsPasswordOut) {
  auto connect = std::make_unique<Connect_Rec>();
  connect->Db_Name = QString("DIGER");
  connect->Db_Password = QString("gizli-parola");
  TLegacyProvider provider(EntegrasyonAyarKaydiOlustur(), true, true, false, false, std::move(connect));
  const QString json = QJsonDocument(provider.ToJson()).toJson();
  // The database name must be present, otherwise an output without any connection data would pass
  // the password check too.
  EXPECT_TRUE(json.contains("DIGER"));
  EXPECT_FALSE(json.contains("gizli"));
}

}  // namespace
