/*
 * Exercises the draft engine against the test company's tables: storing, visibility, defaults,
 * menu numbers and deletion. What a call sees or may change depends on the user signed in at that
 * moment, so the tests switch users between calls and compare the lists. The administrator is
 * signed in until a test signs in someone else.
 */
#include "core/session/session.h"
#include "platform/base/exception.h"
#include "reporting/archive/form_data.h"
#include "tests/reporting/drafts/draft_fixture.h"

using testing::ElementsAre;
using DraftEngine = DraftTest;

TEST_F(DraftEngine, StoresEverythingAndUpdatesTheSameRows) {
  auto draft = Save("Şubat", [](auto& draft) {
    draft.GrupAciklama = "Aylık";
    // The length is given because a plain C string would end at the zero byte; both bytes must
    // come back unchanged.
    draft.SetRapForDataOnSorgu(QByteArray("\0\xff", 2));
    draft.SetRaporLinkData("link");
    draft.RaporViewType = rvtPivot;
    draft.Layout = "pivot";
    draft.DinamikTarih.emplace().emplace_back().SetDatePolicy(dtpToday);
  });
  draft.SaveCustomColumns("columns");
  draft.SetDbObjectName("V_OZET");
  // The draft is read again before it is changed, so the second save must carry along the columns
  // and the object name stored after the first one.
  draft = Reread(draft);
  // The apostrophe must reach the database as text and not end an SQL literal.
  draft.RapForDataAciklama = "Mart'ta";
  ASSERT_TRUE(TRaporTaslakEngine().RaporTaslakBilgiKaydet(draft));

  const auto read = Reread(draft);
  // One row in each table: the second save updated both and inserted nothing.
  EXPECT_EQ(company.Count("TBLRAPORTASLAK") + company.Count("KAVREL..RAPFORDATA"), 2);
  EXPECT_THAT((QStringList{read.RapForDataAciklama, read.GrupAciklama, read.KullaniciAdi, read.DbObjectName(),
                           read.RaporLinkData(), *read.Layout, read.LoadCustomColumns()}),
              ElementsAre("Mart'ta", "Aylık", "ADMIN", "V_OZET", "link", "pivot", "columns"));
  EXPECT_EQ(read.RapForDataOnSorgu(), QByteArray("\0\xff", 2));
  EXPECT_EQ(read.DinamikTarih->at(0).DatePolicy(), dtpToday);
}

TEST_F(DraftEngine, ShowsEachUserWhatIsOwnOrShared) {
  company.Branch(2).User("CAN", 4).SignIn("ALI");
  auto own = Save("own");
  Save("all", SharedWith(tytTumKullanicilar));
  Save("user", SharedWith(tytKullaniciBazinda, {"3;1", "4;2"}));
  Save("group", SharedWith(tytGrupBazinda, {"-5;1"}));
  Save("common", [](auto& draft) {
    SharedWith(tytKullaniciBazinda, {"4;2"})(draft);
    draft.SubelerOrtak = true;
  });
  EXPECT_THAT(Listed(), ElementsAre("own", "all", "user", "group", "common"));

  company.SignIn("CAN", 2);
  // The draft "user" names "4;2" as well, but was saved in branch 1; only the draft marked
  // SubelerOrtak is seen from branch 2.
  EXPECT_THAT(Listed(), ElementsAre("common"));
  company.SignIn("CAN");
  Session().Kavrel_UserGrp = -5;
  // In branch 1 the entry "4;2" does not fit CAN, so "user" and "common" are missing, while group
  // -5 matches "-5;1".
  EXPECT_THAT(Listed(), ElementsAre("all", "group"));
  company.SignIn("AYSE");
  EXPECT_THAT(Listed(), ElementsAre("all", "user"));

  EXPECT_FALSE(TRaporTaslakEngine::FindRaporTaslakBilgi(own.RapForDataSirano));
  // Writing AYSE's number into the copy does not make the draft hers: the save is still refused.
  own.KullaniciNo = 3;
  EXPECT_EQ(TRaporTaslakEngine().RaporTaslakBilgiKaydet(own).MessageReasonType, rmrtEksikYetki);
  company.SignIn("ADMIN");
  EXPECT_EQ(Listed().size(), 5);
}

TEST_F(DraftEngine, AUserOfASharedDraftKeepsTheOthersEntries) {
  const auto shared = Save("shared", SharedWith(tytKullaniciBazinda, {"2;1", "3;1"}));
  company.SignIn("ALI");
  auto mine = Reread(shared);
  mine.VarsayilanTaslak = true;
  mine.RapForDataAciklama = "renamed";
  ASSERT_TRUE(TRaporTaslakEngine().RaporTaslakBilgiKaydet(mine));
  EXPECT_TRUE(TRaporTaslakEngine::FindDefault(kTestReport));

  company.SignIn("AYSE");
  // ALI's save succeeded, yet the description is unchanged, AYSE's entry still works and the
  // default mark is ALI's alone.
  EXPECT_THAT(Listed(), ElementsAre("shared"));
  EXPECT_FALSE(TRaporTaslakEngine::FindDefault(kTestReport));
}

TEST_F(DraftEngine, HandsOutOneDefaultAndMenuNumbersFrom7000) {
  const auto mark = [](auto& draft) { draft.VarsayilanTaslak = draft.ModulRaporunaEkle = true; };
  const auto first = Save("first", mark);
  EXPECT_EQ(Save("second", mark).ModulRaporunaEklenecekProgNo, 7001);
  EXPECT_EQ(first.ModulRaporunaEklenecekProgNo, 7000);
  // The second draft took the default mark from the first, although both were saved with it.
  EXPECT_FALSE(Reread(first).VarsayilanTaslak);
  EXPECT_EQ(TRaporTaslakEngine::FindDefault(kTestReport)->RapForDataAciklama, "second");
}

TEST_F(DraftEngine, AFailedSaveLeavesNoDraft) {
  TRaporTaslakBilgi draft;
  // Without the default mark the save would not need the table whose statements are made to fail.
  draft.VarsayilanTaslak = true;
  company.FailSql("TBLRAPORTASLAKVARSAYILAN");
  EXPECT_EQ(TRaporTaslakEngine().RaporTaslakBilgiKaydet(draft).MessageReasonType, rmrtUnsuccessfulDBOpr);
  // The key is back at 0, so the caller's copy does not pass for a stored draft.
  EXPECT_EQ(draft.Inckeyno, 0);
  EXPECT_EQ(company.Count("TBLRAPORTASLAK"), 0);
}

TEST_F(DraftEngine, DeletingAllNamesWhatStays) {
  Save("the administrator's", SharedWith(tytTumKullanicilar));
  company.SignIn("ALI");
  Save("own", SharedWith(tytKullaniciBazinda, {"3;1"}));

  TRaporTaslakEngine engine;
  engine.FillUserRaporTaslakBilgiListForJustModulNoProgNo(4, 0, true);
  const auto result = engine.TumRaporTaslakBilgileriniSil();
  EXPECT_FALSE(result);
  EXPECT_TRUE(result.MessageString.contains("the administrator's"));
  EXPECT_THAT(Listed(), ElementsAre("the administrator's"));
  // Only ALI's draft had an entry, and it went with the draft; sharing with everyone stores none.
  EXPECT_EQ(company.Count("TBLRAPORTASLAKYETKILILER"), 0);
}

// A draft's set-up written to a form-data row that is gone says so, rather than pass for stored.
TEST_F(DraftEngine, WritingTheSetUpOfAMissingFormDataRowFails) {
  const auto draft = Save("Şubat");
  WriteRapForDataBlob(draft.RapForDataSirano, "x");
  EXPECT_EQ(ReadRapForDataBlob(draft.RapForDataSirano), "x");
  EXPECT_THROW(WriteRapForDataBlob(987654, "x"), Exception);
}
