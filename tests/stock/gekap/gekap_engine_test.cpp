/*
 * Tests the GEKAP calculation and storage without a screen. A TGekapItem reads its stock's fee,
 * units and state on construction, and GekapTutarHesapla works out the amount from unit and
 * quantity. TGEKAPEngine saves documents, lines under them and packaging under the lines, and
 * keeps the loaded ones in BelgeList, KalemList and AmbalajList. The tests follow this chain from
 * a single item to a saved tree, its deletion and the choice of documents for the report.
 */
#include "stock/gekap/gekap_engine.h"

#include "core/modules/module_object.h"
#include "tests/support/company_test.h"
#include "tests/support/gekap.h"
#include "tests/support/stock_cards.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class GekapEngine : public CompanyTest {
 protected:
  GekapEngine() {
    // A box holds 12 pieces; the fee is owed per piece.
    AddStock(company, "A", {{"STOKMEVZUAT", 5}, {"OLCU_BR2", "KOLI"}, {"PAYDA_1", 12}});
    // Two kilograms of P make one piece: PAY_1 divides, where the PAYDA_1 of A multiplies.
    AddStock(company, "P", {{"STOKMEVZUAT", 6}, {"OLCU_BR2", "KG"}, {"PAY_1", 2}});
    // The amount is in KR, so 50 means 0.5 TL per piece. The two DAYANAK flags become the list 2,
    // 11 on the item.
    AddGekapFee(company, "G1", 50, {{"FIYATBIRIM", "KR"}, {"DAYANAK2", 1}, {"DAYANAK11", 1}});
    AddGekapFee(company, "G2", 3);
    MatchToGekap(company, "G1", "A");
    MatchToGekap(company, "G2", "P");
    company.Account("C1");
  }

  TBelgeItem& NewDocument(TGEKAPEngine& engine, const QString& number = "F1") {
    return engine.BelgeKaydet({.Tip = btAlis, .BelgeNo = number, .CariKodu = "C1"});
  }

  // Builds a line that comes from no invoice movement, hence the key 0. The order matters:
  // YeniKalemOlustur sets unit and line number, and the amount can be worked out only once the
  // quantity is in.
  TBelgeKalem ExtraLine(const TBelgeItem& document, const QString& stock, double quantity) {
    TBelgeKalem line(stock);
    line.YeniKalemOlustur(stock, 0, document.INCKEYNO);
    line.SetMiktar(quantity);
    line.GekapTutarHesapla();
    return line;
  }
};

TEST_F(GekapEngine, AnItemTakesItsStocksDefinitionAndUnits) {
  // A fourth unit is not held on the stock card but in TBLSTBIRIM, and the card's extra row points
  // to it by key through I_YEDEK1.
  company.Insert("TBLSTBIRIM", {{"KOD", "A"}, {"OLCUBIRIMI", "PALET"}, {"PAYDA", 480}});
  company.Update("TBLSTSABITEK", {{"I_YEDEK1", company.Int("SELECT MAX(INCKEYNO) FROM TBLSTBIRIM")}},
                 "STOK_KODU = 'A'");
  AddStock(company, "FREE", {{"STOKMEVZUAT", 5}});
  AddStock(company, "PLAIN");

  const TGekapItem item("A");
  EXPECT_EQ(item.StokAdi, "Stok A");
  EXPECT_EQ(item.GEKAPKODU, "G1");
  EXPECT_DOUBLE_EQ(item.GekapTutar, 0.5);
  EXPECT_EQ(item.ParaBirimi, "TL");
  EXPECT_EQ(item.GekapDurumu, gdHesBey);
  EXPECT_EQ(item.OlcuBrEsles, 1);
  EXPECT_EQ(item.OlcuBrStr, "AD");
  EXPECT_THAT(item.Dayanaklar, ElementsAre(2, 11));
  std::vector<QString> names;
  for (const GekapUnit& unit : item.OlcuBrList)
    names.push_back(QString("%1 %2").arg(unit.number).arg(unit.name));
  // The third unit has no name but keeps its place, so the numbers still match the stored unit
  // numbers.
  EXPECT_THAT(names, ElementsAre("1 AD", "2 KOLI", "3 ", "4 PALET"));

  // A stock with a STOKMEVZUAT but no matching still counts as one to declare, with a fee of 0.
  // Without a STOKMEVZUAT the state is gdYok.
  const TGekapItem unmatched("FREE");
  EXPECT_EQ(unmatched.GekapDurumu, gdHesBey);
  EXPECT_EQ(unmatched.GekapTutar, 0);
  EXPECT_THAT(unmatched.Dayanaklar, IsEmpty());
  EXPECT_EQ(TGekapItem("PLAIN").GekapDurumu, gdYok);
  // An unknown stock gives an empty item instead of an error, so callers can tell by the empty
  // StokKodu.
  const TGekapItem missing("NONE");
  EXPECT_TRUE(missing.StokKodu.isEmpty());
  EXPECT_THAT(missing.OlcuBrList, IsEmpty());
}

TEST_F(GekapEngine, TheFeeFollowsTheMatchedUnitStateAndDeposit) {
  // A divisor of 0 for the second unit: the quantity has to be taken as it stands, 4 x 3 = 12.
  AddStock(company, "ZERO", {{"STOKMEVZUAT", 5}, {"OLCU_BR2", "KOLI"}, {"PAY_1", 0}});
  MatchToGekap(company, "G2", "ZERO");
  // The amounts follow quantity x PAYDA / PAY x fee. Two boxes of A give 2 x 12 x 0.5 = 12, and 4
  // kg of P give 4 / 2 x 3 = 6. The state gdBey clears the amount of packaging but not that of a
  // line.
  struct Case {
    const char* name;
    const char* stock;
    bool packaging;
    TGekapDurum state;
    int unit;
    double quantity;
    double fee;
  } cases[] = {
      {"pieces", "A", false, gdHesBey, 1, 10, 5},
      {"two boxes are 24 pieces", "A", false, gdHesBey, 2, 2, 12},
      {"a line exempt keeps its fee", "A", false, gdBey, 1, 10, 5},
      {"packaging exempt owes nothing", "P", true, gdBey, 1, 4, 0},
      {"packaging in kilograms is counted in pieces", "P", true, gdHesBey, 2, 4, 6},
      {"a unit without factor is not divided by", "ZERO", false, gdHesBey, 2, 4, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TGekapItem line(c.stock);
    TAmbalaj packaging(c.stock);
    // The call goes through the base type, so the packaging rule applies only if the calculation
    // is dispatched to TAmbalaj.
    TGekapItem& item = c.packaging ? packaging : line;
    item.GekapDurumu = c.state;
    item.SetOlcuBr(c.unit);
    item.SetMiktar(c.quantity);
    item.GekapTutarHesapla();
    EXPECT_DOUBLE_EQ(item.Tutar, c.fee);
  }

  // A matching with a deposit code owes nothing: 10 pieces would otherwise cost 5. The item is
  // built after the update because it reads its matching on construction.
  company.Update("GEKAPSTOK", {{"DEPOZITO", "ABC0001"}}, "STOK_KODU = 'A'");
  TGekapItem deposit("A");
  deposit.SetMiktar(10);
  deposit.GekapTutarHesapla();
  EXPECT_EQ(deposit.Tutar, 0);
}

TEST_F(GekapEngine, NewLinesAreNumberedAndTakeTheInvoiceLinesQuantity) {
  AddInvoice(company, "F1", "C1");
  // The line for P comes first so that the one for A is second on the invoice; the 2 expected in
  // Sira can then be told from a plain start at 1.
  AddInvoiceLine(company, "F1", "C1", "P", 1);
  // The invoice stores 24 pieces with unit 2, so the new line shows 24 / 12 = 2 boxes and still
  // owes 24 x 0.5 = 12.
  const int in_boxes = AddInvoiceLine(company, "F1", "C1", "A", 24, {{"OLCUBR", 2}});
  // Unit 0 on an invoice line falls back to the first unit.
  const int no_unit = AddInvoiceLine(company, "F1", "C1", "A", 5, {{"OLCUBR", 0}});
  TGEKAPEngine engine;
  const TBelgeItem& document = NewDocument(engine);

  TBelgeKalem invoice_line("A");
  invoice_line.YeniKalemOlustur("A", in_boxes, document.INCKEYNO);
  EXPECT_EQ(invoice_line.Tip, ktBelge);
  EXPECT_EQ(invoice_line.Sira, 2);
  EXPECT_EQ(invoice_line.OlcuBr, 2);
  EXPECT_EQ(invoice_line.OlcuBrStr, "KOLI");
  EXPECT_DOUBLE_EQ(invoice_line.Miktar, 2);
  EXPECT_DOUBLE_EQ(invoice_line.Tutar, 12);
  EXPECT_EQ(invoice_line.STHARINCKEYNO, in_boxes);
  TBelgeKalem plain("A");
  plain.YeniKalemOlustur("A", no_unit, document.INCKEYNO);
  EXPECT_EQ(plain.OlcuBr, 1);

  for (int sira : {1, 3}) {
    TBelgeKalem line = ExtraLine(document, "A", 1);
    line.Sira = sira;
    engine.KalemKaydet(document, line);
  }
  const TBelgeKalem next = ExtraLine(document, "A", 1);
  EXPECT_EQ(next.Tip, ktHarici);
  EXPECT_EQ(next.Sira, 4);
  EXPECT_EQ(next.STHARINCKEYNO, 0);
}

TEST_F(GekapEngine, SavesReadsAndTotalsADocument) {
  AddInvoice(company, "F1", "C1", {{"TARIH", "2026-03-05"}});
  TGEKAPEngine engine;
  TBelgeItem& document = NewDocument(engine);
  // The key is copied because FillBelgeList rebuilds the list further down, and the lines are then
  // read by key, not through this reference.
  const int document_key = document.INCKEYNO;
  ASSERT_GT(document_key, 0);
  // The dashboards count it in the branch where it was entered.
  EXPECT_EQ(
      company.Int(QString("SELECT SUBE_KODU FROM TBLGEKAPBELGELER WHERE INCKEYNO = %1").arg(document_key)),
      GV().Kavrel_Sube());
  TBelgeKalem& line = engine.KalemKaydet(document, ExtraLine(document, "A", 10));
  // The three packagings owe 3, 6 and 9, which makes the 18 expected for the document. The first
  // alone is marked as primary.
  for (double quantity : {1, 2, 3}) {
    TAmbalaj packaging("P");
    packaging.SetMiktar(quantity);
    packaging.BirincilAmbalaj = quantity == 1;
    packaging.GekapTutarHesapla();
    engine.AmbalajKaydet(line, packaging);
  }
  EXPECT_EQ(engine.AmbalajList.size(), 3u);

  TAmbalaj& changed = *engine.AmbalajList[1];
  const int key = changed.INCKEYNO;
  // The object already has a key, so saving it changes its row and adds none. The stock is set
  // directly and the amount is not worked out again, so the total stays 18.
  changed.StokKodu = "A";
  engine.AmbalajKaydet(line, changed);
  EXPECT_EQ(company.Text(QString("SELECT STOK_KODU FROM TBLGEKAPAMBALAJ WHERE INCKEYNO = %1").arg(key)), "A");

  // From here on the values come from the database. The document was saved without a date; the one
  // read back is that of invoice F1.
  engine.FillBelgeList();
  ASSERT_EQ(engine.BelgeList.size(), 1u);
  const TBelgeItem& read = *engine.BelgeList[0];
  EXPECT_EQ(read.BelgeNo, "F1");
  EXPECT_EQ(read.Tip, btAlis);
  EXPECT_EQ(DateToStr(read.Tarih), DateToStr(EncodeDate(2026, 3, 5)));
  EXPECT_DOUBLE_EQ(read.StokTutar, 5);
  EXPECT_DOUBLE_EQ(read.AmbalajTutar, 18);

  engine.FillKalemList(document_key);
  ASSERT_EQ(engine.KalemList.size(), 1u);
  EXPECT_EQ(engine.KalemList[0]->StokAdi, "Stok A");
  EXPECT_DOUBLE_EQ(engine.KalemList[0]->Tutar, 5);
  engine.FillAmbalajList(engine.KalemList[0]->INCKEYNO);
  ASSERT_EQ(engine.AmbalajList.size(), 3u);
  EXPECT_TRUE(engine.AmbalajList[0]->BirincilAmbalaj);
  EXPECT_FALSE(engine.AmbalajList[2]->BirincilAmbalaj);
  EXPECT_DOUBLE_EQ(engine.AmbalajList[2]->Tutar, 9);
}

TEST_F(GekapEngine, DeletingADocumentOrALineTakesWhatHangsUnderIt) {
  TGEKAPEngine engine;
  // A second document with a line of its own shows that deletions stay within their branch of the
  // tree.
  TBelgeItem& kept = NewDocument(engine, "F0");
  engine.KalemKaydet(kept, ExtraLine(kept, "A", 1));
  TBelgeItem& document = NewDocument(engine);
  TBelgeKalem& line = engine.KalemKaydet(document, ExtraLine(document, "A", 1));
  engine.AmbalajKaydet(line, TAmbalaj("P"));
  TBelgeKalem& other = engine.KalemKaydet(document, ExtraLine(document, "A", 1));
  engine.AmbalajKaydet(other, TAmbalaj("P"));

  // The lines left are the one under F0 and the first of this document; the packaging under the
  // deleted line goes with it. The lists in memory have to shrink along with the tables.
  engine.KalemSil(document, other);
  EXPECT_EQ(company.Count("TBLGEKAPKALEMLER"), 2);
  EXPECT_EQ(company.Count("TBLGEKAPAMBALAJ"), 1);
  EXPECT_EQ(engine.KalemList.size(), 2u);

  engine.BelgeSil(document);
  EXPECT_THAT(company.Rows("SELECT BELGENO FROM TBLGEKAPBELGELER"), ElementsAre("F0"));
  EXPECT_EQ(company.Count("TBLGEKAPKALEMLER"), 1);
  EXPECT_EQ(company.Count("TBLGEKAPAMBALAJ"), 0);
  EXPECT_EQ(engine.BelgeList.size(), 1u);
}

TEST_F(GekapEngine, TheReportChoosesDocumentsByTypeNumberAndInvoiceDate) {
  AddInvoice(company, "F1", "C1", {{"TARIH", "2026-03-05"}});
  AddInvoice(company, "F2", "C1", {{"TARIH", "2026-04-05"}});
  AddInvoice(company, "S1", "C1", {{"FTIRSIP", "1"}, {"TARIH", "2026-03-10"}});
  TGEKAPEngine engine;
  // F3 has no invoice, so it has no date to compare; F1 falls in March and F2 in April.
  for (const char* number : {"F1", "F2", "F3"}) NewDocument(engine, number);
  engine.BelgeKaydet({.Tip = btSatis, .BelgeNo = "S1", .CariKodu = "C1"});
  // The numbers are sorted because the checks are about which documents are chosen, not about
  // their order.
  const auto chosen = [&](TBelgeTip type, const QString& first, const QString& last, TDateTime from,
                          TDateTime to) {
    engine.FillBelgeListForReport(type, first, last, from, to);
    QStringList numbers;
    for (const auto& document : engine.BelgeList) numbers.append(document->BelgeNo);
    numbers.sort();
    return numbers;
  };

  // With all types chosen the number range is ignored, since F2 to F2 still returns all four
  // documents. It takes effect once a single type is given.
  EXPECT_THAT(chosen(btHepsi, "F2", "F2", 0, 0), ElementsAre("F1", "F2", "F3", "S1"));
  EXPECT_THAT(chosen(btAlis, "F2", "F3", 0, 0), ElementsAre("F2", "F3"));
  EXPECT_THAT(chosen(btAlis, "", "", 0, 0), ElementsAre("F1", "F2", "F3"));
  // A date limit drops F3, which has no invoice date. A date of 0 leaves that side open, as the
  // last check does with the end date.
  EXPECT_THAT(chosen(btHepsi, "", "", EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 31)),
              ElementsAre("F1", "S1"));
  EXPECT_THAT(chosen(btSatis, "", "", EncodeDate(2026, 3, 1), 0), ElementsAre("S1"));
}

}  // namespace
