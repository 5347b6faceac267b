/*
 * Checks the JSON text that BelgeJsonOlustur writes for a document engine. The tests build an
 * engine in memory, add lines and serial rows where needed, and compare fragments of the text, so
 * key order and neighbouring keys are part of what is checked. Serials come from the database and
 * are tied to a line by its key, while header and lines come from the engine.
 */
#include "trade/engine/document_snapshot.h"

#include "controls/dialogs/error_list.h"
#include "tests/support/company_test.h"
#include "trade/engine/document.h"
#include "trade/lines/document_lines.h"

namespace {

using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

class DocumentSnapshot : public CompanyTest {
 protected:
  std::string Snapshot(TGnlFat& engine, bool letters = false) {
    // The letters flag changes the third top-level entry: off gives "FtIrSip":0, on gives
    // "Ftirsip":"1", with a different spelling of the key.
    QString text;
    BelgeJsonOlustur(engine, letters, text);
    return text.toStdString();
  }

  std::unique_ptr<TGnlFat> Invoice(TAltFat kind = afSFat) {
    auto engine = std::make_unique<TGnlFat>(&errors, PARAM{}, kind);
    engine->Ust.FatIrs_No = "INV00009";
    engine->Ust.Cari.Kod = "C1";
    engine->Ust.Cari.Isim = "Deniz Market";
    return engine;
  }

  // The key becomes the line's IncKeyNo. Serial must be given the same value for its row to belong
  // to this line.
  static void AddLine(TGnlFat& engine, int key) {
    TGnlKalem line;
    line.STra_KOD = "DEN-001";
    line.IncKeyNo = key;
    line.STra_GCMIK = 24;
    line.STra_NF = 10;
    engine.Kalemler().KlmList().push_back(std::make_unique<TGnlKalem>(line));
  }

  void Serial(int line_key, const QString& number, const QString& expiry) {
    company.Insert("TBLSERITRA", {{"SUBE_KODU", 1},
                                  {"STOK_KODU", "DEN-001"},
                                  {"SERI_NO", number},
                                  {"STRA_INC", line_key},
                                  {"GCKOD", "C"},
                                  {"MIKTAR", 1},
                                  {"SON_KULLANMA_TARIHI", expiry}});
  }

  THataForm errors{true};
};

TEST_F(DocumentSnapshot, ADocumentWithoutLinesHasEmptyLists) {
  const auto engine = Invoice();

  const std::string text = Snapshot(*engine);
  EXPECT_THAT(text,
              StartsWith(R"({"FatirsNo":"INV00009","CariKod":"C1","FtIrSip":0,"Ust":{"Isletme_Kodu":)"));
  EXPECT_THAT(text, HasSubstr(R"("Isim":"Deniz Market")"));
  EXPECT_THAT(text, HasSubstr(R"("FtIrSip":"1","FatIrs_No":"INV00009")"));
  EXPECT_THAT(text, HasSubstr(R"("Fatuek":{"FKOD":"","FATIRSNO":"","CKOD":"","Acik1":"")"));
  EXPECT_THAT(text, testing::EndsWith(R"("Kalem":[],"YedekKalem":[]})"));
  EXPECT_THAT(Snapshot(*engine, true), StartsWith(R"({"FatirsNo":"INV00009","CariKod":"C1","Ftirsip":"1",)"));
}

TEST_F(DocumentSnapshot, ASerialWithoutExpiryHasNoExpiryKey) {
  // Turns serial tracking on; it is set before the engine is created.
  company.Set("TBLPARAM", {{"YEDEK12", "E"}});
  // 1900-01-01 stands for no expiry, so S-1 closes right after BARKOD, whereas S-2 carries its
  // date as 31.05.2027.
  Serial(77, "S-1", "1900-01-01");
  Serial(77, "S-2", "2027-05-31");
  const auto engine = Invoice();
  AddLine(*engine, 77);
  // Copies the current lines into the backup list. YedekKalem is filled from that copy and would
  // otherwise be empty, as in the test before.
  engine->Kalemler().KalemBackUp();

  const std::string text = Snapshot(*engine);
  EXPECT_THAT(text, HasSubstr(R"("KalemSeriList":[{"SERI_NO":"S-1","MIKTAR":1,"MIKTAR2":0,)"));
  EXPECT_THAT(text, HasSubstr(R"("ACIKLAMA_5":"","BARKOD":""},{"SERI_NO":"S-2")"));
  EXPECT_THAT(text, HasSubstr(R"("SON_KULLANMA_TARIHI":"31.05.2027)"));
  EXPECT_THAT(text, HasSubstr(R"("SeriSayisi":2,"GidecekDepoIsim")"));
  EXPECT_THAT(text, HasSubstr(R"("YedekKalem":[{"STra_KOD":"DEN-001")"));
}

TEST_F(DocumentSnapshot, AnOrderCarriesNoSerials) {
  company.Set("TBLPARAM", {{"YEDEK12", "E"}});
  // The row matches the line's key and tracking is on, so it is the order kind alone that leaves
  // KalemSeriList out.
  Serial(78, "S-1", "2027-05-31");
  const auto order = Invoice(afASip);
  AddLine(*order, 78);

  const std::string text = Snapshot(*order);
  EXPECT_THAT(text, Not(HasSubstr("KalemSeriList")));
  EXPECT_THAT(text, HasSubstr(R"("STra_GCMIK":24,"STra_GCMIK2":0,"CEVRIM":0,"STra_TAR":0,"STra_NF":10,)"));
}

TEST_F(DocumentSnapshot, AHandlerMayAddToTheSnapshot) {
  const auto engine = Invoice();
  engine->OnAfterSerialize = [](TJsonObject& root) { root.Add("Iptal", "Müşteri iade etti"); };

  EXPECT_THAT(Snapshot(*engine),
              testing::EndsWith(R"("YedekKalem":[],"Iptal":"M\u00fc\u015fteri iade etti"})"));
}

}  // namespace
