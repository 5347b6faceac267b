/*
 * Checks the functions that connect the document engine with the totals computation and with the
 * tables written beside a document: due rows, line details, links to orders and user fields.
 * Engine builds a document of a given kind with a fixed number, customer, branch and date, and
 * AddLine puts lines into it. The tests then call the writing functions directly and compare the
 * stored rows, which repeat these header values as their keys.
 */
#include <QJsonDocument>
#include <QJsonObject>

#include "controls/dialogs/error_list.h"
#include "database/dataset/xquery.h"
#include "tests/support/company_test.h"
#include "trade/engine/document.h"
#include "trade/lines/document_lines.h"
#include "trade/totals/detail_rows.h"
#include "trade/totals/due_rows.h"
#include "trade/totals/engine_totals.h"

namespace {

using testing::ElementsAre;

class EngineRows : public CompanyTest {
 protected:
  // The header's kind must be set before lines are added, because AddLine derives the line's
  // letter from it. The engine keeps a pointer to the fixture's error list, which outlives the
  // engines that the tests hold as locals.
  std::unique_ptr<TGnlFat> Engine(TAltFat kind, const QString& number = "INV00009") {
    auto engine = std::make_unique<TGnlFat>(&errors, PARAM{}, kind);
    engine->Ust.FtIrSip = kind;
    engine->Ust.FatIrs_No = number;
    engine->Ust.Cari.Kod = "C1";
    engine->Ust.Sube = 1;
    engine->Ust.Tarih = EncodeDate(2026, 3, 2);
    engine->Ust.KDV_Dahilmi = false;
    engine->KDSVal[kdstTutar] = 2;
    engine->KDSVal[kdstFiyat] = 2;
    return engine;
  }

  static TGnlKalem& AddLine(TGnlFat& engine, double quantity, double price, double vat, int key = 0) {
    TGnlKalem line;
    line.STra_KOD = "DEN-001";
    line.STra_GCMIK = quantity;
    line.STra_BF = price;
    line.Yed_Bf = price;
    line.STra_KDV = vat;
    line.IncKeyNo = key;
    line.STra_FTIRSIP = KindLetter(engine.Ust.FtIrSip);
    engine.Kalemler().KlmList().push_back(std::make_unique<TGnlKalem>(line));
    // The list holds pointers, so the returned reference stays valid when later lines make the
    // list grow.
    return *engine.Kalemler().KlmList().back();
  }

  // Shared by the engines of a test, and the place where failures of the writing functions are
  // looked up.
  THataForm errors{true};
};

TEST_F(EngineRows, ComputeTheTotalsOfTheEnginesLines) {
  auto engine = Engine(afSFat);
  engine->Prm.Isk_Farkli_Hesap = u'H';
  engine->Ust.Gen_Isk[0].O = 5;
  AddLine(*engine, 3, 33.33, 20).STra_SatIsk = 10;
  AddLine(*engine, 1, 150, 10);
  // The same document as in the totals tests, computed as new and then again, has to end at the
  // same 259.34 through the engine.
  ToplamOlustur(*engine, true, false);
  ToplamOlustur(*engine, false, false);
  EXPECT_DOUBLE_EQ(engine->Ust.GenelToplam, 259.34);
  EXPECT_DOUBLE_EQ(engine->Ust.KDV, 31.35);
  EXPECT_EQ(engine->Kalemler().YedKlmList().size(), 2u);
  // A backup line points back to the line it was made from, so the two lists have to stay in step.
  EXPECT_EQ(engine->Kalemler().YedKlmList()[1]->GercekKalem, engine->Kalemler().KlmList()[1].get());
  EXPECT_EQ(KontrolNoGetir(*engine, true), 0);
}

TEST_F(EngineRows, ReplaceOneDueRowAndLeaveTheOthers) {
  auto engine = Engine(afSFat);
  TXQuery query;
  EXPECT_TRUE(FatuVadeInsert(*engine, query, {.SiraNo = 1, .OdemeGun = 30, .Oran = 0.5, .Tutar = 50}, false));
  EXPECT_TRUE(FatuVadeInsert(*engine, query, {.SiraNo = 2, .OdemeGun = 60, .Oran = 0.5, .Tutar = 50}, false));
  // SiraNo decides which row is replaced: the row with number 1 takes the new values and number 2
  // keeps its own. The apostrophe in the report code must reach the table unchanged, and the
  // currency amount lands in F_YEDEK1.
  EXPECT_TRUE(FatuVadeInsert(*engine, query,
                             {.SiraNo = 1,
                              .OdemeGun = 45,
                              .Oran = 0.4,
                              .Tutar = 40.5,
                              .RaporKod = "R'1",
                              .PrjKod = "P1",
                              .DovTutar = 4},
                             false));
  EXPECT_THAT(
      company.Rows("SELECT FKOD, FATIRSNO, SIRANO, ODEMEGUNU, TUTAR, RAPOR_KODU, PROJE_KODU, F_YEDEK1 "
                   "FROM TBLFATUVADE ORDER BY SIRANO"),
      ElementsAre("1|INV00009|1|45|40.5|R'1|P1|4", "1|INV00009|2|60|50|||0"));
}

TEST_F(EngineRows, WriteALinesDetailRowOnce) {
  auto engine = Engine(afSFat);
  TGnlKalem& line = AddLine(*engine, 2, 10, 20, 77);
  line.KalemDetay.EKBILGI1 = "ilk";
  InsertOrderedKalemDetay(*engine, line, false, false);
  line.KalemDetay.EKBILGI1 = "ikinci";
  InsertOrderedKalemDetay(*engine, line, true, false);
  // The detail row is tied to its line by the line's IncKeyNo, here 77. The second call therefore
  // changes the existing row and adds none.
  EXPECT_THAT(company.Rows("SELECT REFINCKEYNO, EKBILGI1 FROM TBLKALEMDETAY"), ElementsAre("77|ikinci"));
}

TEST_F(EngineRows, LinkADocumentSavedAgainToTheOrdersOfItsLinesAndSayWhenALinkFails) {
  auto engine = Engine(afSFat);
  // An old number equal to the new one makes this a document that is saved again.
  engine->EskiUst.FatIrs_No = engine->Ust.FatIrs_No;
  for (const int key : {1, 2}) AddLine(*engine, 1, 10, 20, key).STra_SIPNUM = "SIP0001";
  for (auto& line : engine->Kalemler().KlmList()) InsertOrderedKalemDetay(*engine, *line, false, false);
  ASSERT_EQ(engine->FBelgeBagList->size(), 1) << "the same link is queued once";

  EXPECT_TRUE(BelgeBaglantilariniYaz(*engine));
  EXPECT_THAT(company.Rows("SELECT KAYNAK_BELGE_NO, KAYNAK_BELGE_TIPI, HEDEF_BELGE_NO, HEDEF_BELGE_TIPI, "
                           "HEDEF_CARIKODU FROM TBLBELGEBAGLANTI"),
              ElementsAre("SIP0001|6|INV00009|1|C1"));

  // From here on the insert into the link table fails, so the second call must return false and
  // leave an entry in the error list instead of passing silently.
  company.FailSql("INSERT INTO TBLBELGEBAGLANTI");
  errors.HatalariGetir(true);
  EXPECT_FALSE(BelgeBaglantilariniYaz(*engine));
  ASSERT_EQ(errors.Liste().size(), 1u) << "the failure is listed";
  EXPECT_EQ(errors.Liste()[0].HataTip, htAciklama);
}

// The JSON still carries the number, customer and branch of another order. Those key values must
// give way to the header's, while TESLIM_NOTU, a column the company added itself, is taken from
// the JSON.
TEST_F(EngineRows, WriteAnOrdersUserFieldsUnderItsOwnKey) {
  company.Execute("ALTER TABLE TBLSIPAMASSAHAEK ADD TESLIM_NOTU VARCHAR(50)");
  auto engine = Engine(afSSip, "SIP0002");
  engine->Ust.KulTanimSahaJson =
      R"({"FATIRS_NO": "SIP0001", "CARI_KODU": "ESKI", "SUBE_KODU": 9, "TESLIM_NOTU": "Kapıya bırakın"})";
  KulTanimSahaJsonYaz(*engine, engine->Ust);
  EXPECT_THAT(
      company.Rows("SELECT SUBE_KODU, FTIRSIP, FATIRS_NO, CARI_KODU, TESLIM_NOTU FROM TBLSIPAMASSAHAEK"),
      ElementsAre("1|6|SIP0002|C1|Kapıya bırakın"));

  // Cleared so that what is read back can only come from the stored row, whose key is now SIP0002.
  engine->Ust.KulTanimSahaJson.clear();
  KulTanimSahaJsonOku(*engine);
  const QJsonObject read = QJsonDocument::fromJson(engine->Ust.KulTanimSahaJson.toUtf8()).object();
  EXPECT_EQ(read.value("TESLIM_NOTU").toString(), "Kapıya bırakın");
  EXPECT_EQ(read.value("FATIRS_NO").toString(), "SIP0002");
}

}  // namespace
