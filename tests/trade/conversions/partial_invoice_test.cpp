/*
 * Invoices chosen lines of one or more waybills and checks what becomes of the waybills' headers,
 * lines, notes and serials, and what a later cancel gives back. A test first sets parameters and
 * stored rows, then calls Choose for each waybill, and then Invoice, which turns the engine's
 * collected lines into invoice INV000000000010. That order matters because Choose copies the
 * stored lines into memory. Outcomes are read back from the tables, since the engine itself
 * becomes the invoice.
 */
#include "trade/conversions/partial_invoice.h"
#include "controls/dialogs/error_list.h"
#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"
#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/stock_cards.h"
#include "tests/support/waybills.h"
#include "trade/documents/document_cancel.h"
#include "trade/documents/document_loading.h"
#include "trade/engine/document.h"
#include "trade/engine/document_numbers.h"
#include "trade/lines/document_lines.h"

namespace {

using testing::ElementsAre;

class PartialInvoice : public CompanyTest {
 protected:
  PartialInvoice() {
    company.Account("C001", {{"CARI_ISIM", "Deniz Market"}});
    AddStock(company, "DEN-001");
    AddStock(company, "DEN-002");
    AddWarehouse(company, 1);
    AddSalesWaybill(company, "IRS000000000001", "C001", "2026-03-01");
    AddWaybillLine(company, "IRS000000000001", "C001", 1, "DEN-001", 24, 0, {{"STHAR_BF", 10}});
    AddWaybillLine(company, "IRS000000000001", "C001", 2, "DEN-002", 5, 1, {{"STHAR_BF", 4}});
    AddSalesWaybill(company, "IRS000000000002", "C001", "2026-03-02");
    AddWaybillLine(company, "IRS000000000002", "C001", 1, "DEN-002", 3, 0, {{"STHAR_BF", 4}});
  }

  // The engine holds the chosen lines of both waybills, under the first one's header.
  void Choose(const QString& waybill, std::initializer_list<int> places) {
    TGnlFat source(&errors, PARAM{}, afSIrs, false, nullptr, 1);
    ASSERT_TRUE(BulVeGetir(source, afSIrs, waybill, "C001"));
    ASSERT_TRUE(source.KalemleriGetir(false));
    // The header is taken while the engine has no number yet, so a second call adds its lines
    // without replacing the first waybill's header.
    if (QString(fat.Ust.FatIrs_No).isEmpty()) fat.Ust = source.Ust;
    // The lines are copied because source owns its own and is destroyed when this function
    // returns.
    for (const auto& line : source.Kalemler().KlmList())
      if (std::ranges::find(places, line->Sira) != places.end())
        fat.Kalemler().KlmList().push_back(std::make_unique<TGnlKalem>(*line));
    // The backup is taken again after every call, so that it covers the lines of both waybills.
    fat.Kalemler().KalemBackUp();
  }

  bool Invoice() {
    return IrsParcali_Fat(fat, afSFat, "INV000000000010", &numbers, EncodeDate(2026, 3, 10), {}, query);
  }

  THataForm errors{true};
  TGnlFat fat{&errors, PARAM{}, afSIrs, false, nullptr, 1};
  TFaturaDocNumber numbers{&errors};
  TXQuery query;
};

TEST_F(PartialInvoice, EachWaybillGetsAKeptHeaderAndOneWithNothingLeftLosesItsOwn) {
  Choose("IRS000000000001", {2});
  Choose("IRS000000000002", {1});
  ASSERT_TRUE(Invoice()) << errors.HatalariGetir(true).join('\n').toStdString();
  // IRS000000000001 appears twice: as type 3 for DEN-001, which is still to be invoiced, and as a
  // kept type E header naming the invoice. The second waybill was used up, so its type 3 header is
  // gone. Kept headers retain the user AYSE, while the invoice has ADMIN.
  EXPECT_THAT(
      company.Rows(
          "SELECT FTIRSIP, FATIRS_NO, S_YEDEK1, KAYITYAPANKUL FROM TBLFATUIRS ORDER BY FTIRSIP, FATIRS_NO"),
      ElementsAre("1|INV000000000010|NULL|ADMIN", "3|IRS000000000001|NULL|AYSE",
                  "E|IRS000000000001|INV000000000010|AYSE", "E|IRS000000000002|INV000000000010|AYSE"));
  // An invoiced line stays under its waybill with type E and quantity 0. Its 5 and 1 free move to
  // F_YEDEK3 and F_YEDEK4, and IRSALIYE_NO names the invoice. The line not chosen keeps its 24.
  EXPECT_THAT(
      company.Rows("SELECT FISNO, STHAR_FTIRSIP, STOK_KODU, STHAR_GCMIK, F_YEDEK3, F_YEDEK4, IRSALIYE_NO "
                   "FROM TBLSTHAR WHERE FISNO LIKE 'IRS%' ORDER BY FISNO, SIRA"),
      ElementsAre("IRS000000000001|3|DEN-001|24|0|0|IRS000000000001",
                  "IRS000000000001|E|DEN-002|0|5|1|INV000000000010",
                  "IRS000000000002|E|DEN-002|0|3|0|INV000000000010"));
  // Both waybills sold DEN-002, but their lines stay apart on the invoice, 5 and 3 rather than a
  // single 8.
  EXPECT_THAT(
      company.Rows(
          "SELECT STOK_KODU, STHAR_GCMIK FROM TBLSTHAR WHERE FISNO = 'INV000000000010' ORDER BY SIRA"),
      ElementsAre("DEN-002|5", "DEN-002|3"));
  EXPECT_EQ(fat.Ust.FtIrSip, afSFat);
}

// Where lines keep notes, the notes of an invoiced waybill line are marked kept with it, and the others stay.
TEST_F(PartialInvoice, TheNotesOfAnInvoicedLineAreKeptWithIt) {
  fat.Prm.c_yedek3 = u'E';
  // The key is looked up afresh at each use, so the final check also needs the waybill's lines to
  // be found under their old places after the invoice.
  const auto key = [&](int place) {
    return company.Int("SELECT INCKEYNO FROM TBLSTHAR WHERE FISNO = 'IRS000000000001' AND SIRA = " +
                       QString::number(place));
  };
  for (const int line : {key(1), key(2)})
    company.Insert("TBLSSATIRAC", {{"INCKEYNO", line},
                                   {"SUBE_KODU", 1},
                                   {"BGTIP", "3"},
                                   {"FATNO", "IRS000000000001"},
                                   {"CKOD", "C001"},
                                   {"ACIKLAMA1", "Not"}});
  Choose("IRS000000000001", {2});
  ASSERT_TRUE(Invoice()) << errors.HatalariGetir(true).join('\n').toStdString();
  EXPECT_THAT(company.Rows("SELECT INCKEYNO, BGTIP FROM TBLSSATIRAC WHERE FATNO = 'IRS000000000001' ORDER BY "
                           "INCKEYNO"),
              ElementsAre(QString("%1|3").arg(key(1)), QString("%1|E").arg(key(2))));
}

TEST_F(PartialInvoice, AZeroPriceIsRefusedAndNothingChanges) {
  fat.Prm.SF_FIAT0 = u'H';
  // The price has to be changed before Choose, which loads the line into the engine.
  company.Execute("UPDATE TBLSTHAR SET STHAR_BF = 0 WHERE FISNO = 'IRS000000000002'");
  Choose("IRS000000000002", {1});
  EXPECT_FALSE(Invoice());
  EXPECT_TRUE(errors.HatalariGetir(true).join('\n').contains("IRS000000000002"));
  // Two headers are the two waybills of the fixture: no invoice and no kept header was written,
  // and the engine's line still carries its waybill's number.
  EXPECT_EQ(company.Count("TBLFATUIRS"), 2);
  EXPECT_EQ(QString(fat.Kalemler().KlmList().front()->STra_FATIRSNO), "IRS000000000002");
}

}  // namespace

namespace {

TEST_F(PartialInvoice, TheSerialsOfAWaybillLineFollowItIntoTheInvoice) {
  GV().Seri_Takibi = true;
  fat.Prm.IrsaliyeParcalama = u'E';
  // The key is read before invoicing because it is what the invoice's serial row must hold in
  // YEDEK4 afterwards.
  const QString old_key =
      company.Text("SELECT INCKEYNO FROM TBLSTHAR WHERE FISNO = 'IRS000000000001' AND SIRA = 2");
  company.Insert("TBLSERITRA", {{"SUBE_KODU", 1},
                                {"STOK_KODU", "DEN-002"},
                                {"SERI_NO", "S-1"},
                                {"MIKTAR", 1},
                                {"GCKOD", "C"},
                                {"KAYIT_TIPI", "A"},
                                {"STRA_INC", old_key.toInt()},
                                {"BELGENO", "IRS000000000001"},
                                {"BELGETIP", "H"}});
  Choose("IRS000000000001", {2});
  ASSERT_TRUE(Invoice()) << errors.HatalariGetir(true).join('\n').toStdString();
  const QString new_key =
      company.Text("SELECT INCKEYNO FROM TBLSTHAR WHERE FISNO = 'INV000000000010' AND SIRA = 1");
  EXPECT_EQ(company.Text("SELECT YEDEK4 FROM TBLSERITRA WHERE STRA_INC = " + new_key), old_key);
}

}  // namespace

namespace {

// An invoice of the waybill's second line, which carries serial S-1, under serial tracking by split waybills.
class PartialInvoiceSerials : public PartialInvoice {
 protected:
  // The base fixture has already stored the waybills, so the line's key can be read here. Tracking
  // and both parameters are set before Invoice runs, and every test starts with the invoice
  // posted. EXPECT is used because a fatal assertion cannot return from a constructor.
  PartialInvoiceSerials() {
    GV().Seri_Takibi = true;
    fat.Prm.IrsaliyeParcalama = fat.Prm.IrsSaklansin = u'E';
    line = company.Int("SELECT INCKEYNO FROM TBLSTHAR WHERE FISNO = 'IRS000000000001' AND SIRA = 2");
    company.Insert("TBLSERITRA", {{"SUBE_KODU", 1},
                                  {"STOK_KODU", "DEN-002"},
                                  {"SERI_NO", "S-1"},
                                  {"MIKTAR", 1},
                                  {"INIT_MIKTAR", 1},
                                  {"GCKOD", "C"},
                                  {"KAYIT_TIPI", "A"},
                                  {"STRA_INC", line},
                                  {"BELGENO", "IRS000000000001"},
                                  {"BELGETIP", "H"}});
    Choose("IRS000000000001", {2});
    EXPECT_TRUE(Invoice()) << errors.HatalariGetir(true).join('\n').toStdString();
  }

  // The waybill's serial rows after the invoice is cancelled: serial, kind, line, quantity, initial and
  // handed-on quantities.
  QStringList CancelAndReadWaybillSerials() {
    // A second engine loads the posted invoice from the tables and works under the same parameters
    // as the conversion did.
    TGnlFat invoice(&errors, fat.Prm, afSFat, false, nullptr, 1);
    EXPECT_TRUE(BulVeGetir(invoice, afSFat, "INV000000000010", "C001"));
    EXPECT_TRUE(invoice.KalemleriGetir(false));
    EXPECT_TRUE(Iptal(invoice, &numbers, true, false, true, fiFromkavApi))
        << errors.HatalariGetir(true).join('\n').toStdString();
    EXPECT_EQ(company.Count("TBLSERITRA", "BELGENO = 'INV000000000010'"), 0);
    return company.Rows(
        "SELECT SERI_NO, BELGETIP, STRA_INC, MIKTAR, INIT_MIKTAR, AKTARILAN_MIKTAR FROM TBLSERITRA "
        "WHERE BELGENO = 'IRS000000000001' ORDER BY SIRA_NO");
  }

  QString Row(int quantity, int initial, int handed_on) const {
    return QString("S-1|H|%1|%2|%3|%4").arg(line).arg(quantity).arg(initial).arg(handed_on);
  }

  int line = 0;
};

// A serial that the invoice took from the waybill's row gives that row its quantity back.
TEST_F(PartialInvoiceSerials, ACancelGivesTheTakenSerialBackToTheWaybillsRow) {
  // Quantity 1 of 1 and nothing handed on is the state the row had before the invoice.
  EXPECT_THAT(CancelAndReadWaybillSerials(), ElementsAre(Row(1, 1, 0)));
}

// A serial that stands on the invoice alone becomes a row of the waybill's line.
TEST_F(PartialInvoiceSerials, ACancelCopiesASerialOfTheInvoiceItselfToTheWaybill) {
  // Clearing PARENT_ID cuts the invoice's serial from the waybill row it came from. The cancel
  // then leaves that row at quantity 0 with 1 handed on, and adds a second row that holds the 1.
  company.Execute("UPDATE TBLSERITRA SET PARENT_ID = 0 WHERE BELGETIP = 'J'");
  EXPECT_THAT(CancelAndReadWaybillSerials(), ElementsAre(Row(0, 1, 1), Row(1, 1, 1)));
}

}  // namespace
