/*
 * Checks what happens to waybills, shipments and attachments when a document that used them is
 * cancelled. Engine, AddLine and Post create real waybills and invoices, and SQL statements then
 * put the waybill into the kept state that invoicing leaves behind. Some tests cancel the whole
 * invoice through CancelInvoice, while others call a single follow-up on rows inserted by hand.
 * The results are read from the tables, where the kind letter, the quantity and the linked
 * document number of a row tell whether it is live or only kept.
 */
#include "trade/documents/cancel_follow_ups.h"

#include "trade/documents/document_cancel.h"
#include "trade/documents/kept_waybills.h"

#include "controls/dialogs/error_list.h"
#include "core/business/current_account.h"
#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"
#include "tests/support/company_test.h"
#include "tests/support/movements.h"
#include "tests/support/stock_cards.h"
#include "trade/documents/document_loading.h"
#include "trade/engine/document.h"
#include "trade/engine/document_numbers.h"
#include "trade/lines/document_lines.h"
#include "trade/posting/posting_run.h"
#include "trade/totals/engine_totals.h"

namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

constexpr char kCustomer[] = "DENIZ";
constexpr char kWaybill[] = "IRS000000000001";
constexpr char kInvoice[] = "INV000000000010";

class CancelFollowUps : public CompanyTest {
 protected:
  // Each stock starts with a receipt of 100, the figure its balance has to return to after a
  // cancelled sale.
  CancelFollowUps() {
    company.Account(kCustomer, {{"CARI_ISIM", "Deniz Market"}, {"CARI_TIP", "A"}});
    AddStock(company, "DEN-001");
    AddStock(company, "DEN-002");
    AddReceipt(company, "DEN-001", 1, 100);
    AddReceipt(company, "DEN-002", 1, 100);
    prm.IrsSaklansin = u'E';
    prm.CariEditSilme = u'E';
    Session().Kavrel_Modul = 1;
    Session().Kavrel_Program = 1;
  }

  std::unique_ptr<TGnlFat> Engine(TAltFat kind, const QString& number) {
    auto fat = std::make_unique<TGnlFat>(&errors, prm, kind);
    fat->Yenile();
    fat->Flagler += fgSakla;
    fat->Ust.Tipi = ftAcik;
    fat->Ust.FatIrs_No = number;
    TXQuery query;
    EXPECT_TRUE(CariMasOku(kCustomer, fat->Ust.Cari, query));
    fat->Ust.Tarih = fat->Ust.Entegre_Trh = fat->Ust.OdemeTarihi = EncodeDate(2026, 3, 10);
    return fat;
  }

  static void AddLine(TGnlFat& fat, const QString& stock, double quantity, const QString& waybill = {}) {
    TGnlKalem line;
    line.STra_KOD = stock;
    line.STra_GCMIK = quantity;
    line.STra_BF = line.Yed_Bf = 10;
    line.STra_KDV = 20;
    line.DEPO_KODU = 1;
    line.Stra_SubeKodu = fat.Ust.Sube;
    // Lines are numbered from 1 in the order they are added. The waybill number is passed only for
    // an invoice line that comes from a waybill.
    line.Sira = fat.Kalemler().KalemAdedi() + 1;
    line.STra_FTIRSIP = KindLetter(fat.Ust.FtIrSip);
    line.Irsaliyeno = waybill;
    fat.Kalemler().KlmList().push_back(std::make_unique<TGnlKalem>(line));
  }

  void Post(TGnlFat& fat) {
    fat.KDSVal[kdstTutar] = fat.KDSVal[kdstFiyat] = 2;
    ToplamOlustur(fat, true, false);
    ToplamOlustur(fat, false, false);
    TFaturaDocNumber numbers(&errors);
    // A failed ASSERT leaves only this helper and the calling test goes on, so the listed errors
    // are printed here.
    ASSERT_TRUE(HesaplaraIsle(fat, &numbers, true)) << errors.HatalariGetir(true).join('\n').toStdString();
  }

  // The waybill's DEN-002 line invoiced apart: it stands as a kept row beside the waybill, which keeps its
  // DEN-001 line, and the copy of the waybill's header and attachment name the partial kind.
  void PartlyInvoicedWaybill() {
    auto waybill = Engine(afSIrs, kWaybill);
    AddLine(*waybill, "DEN-001", 4);
    AddLine(*waybill, "DEN-002", 6);
    Post(*waybill);
    // Posting stores the waybill whole, and the statements from here on split it by hand. The
    // header is copied and not changed, so the waybill has one header under 3 and another under E.
    company.Execute(
        "INSERT INTO TBLFATUIRS (SUBE_KODU, FTIRSIP, FATIRS_NO, CARI_KODU, TARIH, TIPI, KAYITYAPANKUL) "
        "SELECT "
        "SUBE_KODU, 'E', FATIRS_NO, CARI_KODU, TARIH, TIPI, 'CLERK' FROM TBLFATUIRS WHERE FATIRS_NO = '" +
        QString(kWaybill) + "'");
    // The right-hand sides read the row as it was before the update, so F_YEDEK3 receives the 6
    // although STHAR_GCMIK becomes 0 in the same statement. With 0 there, the goods count only
    // once, through the invoice.
    company.Execute(
        "UPDATE TBLSTHAR SET STHAR_FTIRSIP = 'E', STHAR_HTUR = 'N', F_YEDEK3 = STHAR_GCMIK, "
        "STHAR_GCMIK = 0, IRSALIYE_NO = '" +
        QString(kInvoice) + "' WHERE FISNO = '" + kWaybill + "' AND STOK_KODU = 'DEN-002'");
    company.Insert("TBLEVRAK", {{"TABLOTIPI", 11}, {"KOD", QString("E") + kWaybill + kCustomer}});
    auto invoice = Engine(afSFat, kInvoice);
    AddLine(*invoice, "DEN-002", 6, kWaybill);
    Post(*invoice);
  }

  // The invoice is read back into a new engine, header first and then lines, so the cancel works
  // on what is stored. The kind decides whether kept waybill lines return or are dropped. The
  // result is already checked here, so a test may ignore it.
  bool CancelInvoice(TFaturaIptal kind) {
    auto fat = std::make_unique<TGnlFat>(&errors, prm, afSFat);
    EXPECT_TRUE(BulVeGetir(*fat, afSFat, kInvoice, kCustomer));
    fat->KalemleriGetir(false);
    TFaturaDocNumber numbers(&errors);
    const bool cancelled = Iptal(*fat, &numbers, true, false, true, kind);
    EXPECT_TRUE(cancelled) << errors.HatalariGetir(true).join('\n').toStdString();
    return cancelled;
  }

  QStringList WaybillRows() const {
    return company.Rows(
        "SELECT STOK_KODU, STHAR_FTIRSIP, STHAR_GCMIK, IRSALIYE_NO FROM TBLSTHAR WHERE FISNO = '" +
        QString(kWaybill) + "' ORDER BY STOK_KODU");
  }

  PARAM prm;
  THataForm errors{true};
};

TEST_F(CancelFollowUps, ShipmentLinesAreFreedOnlyForTheShipmentsTheNoteNames) {
  for (const auto& [shipment, place] : {std::pair{"S1", 1}, {"S2", 2}, {"S3", 3}, {"S'4", 4}})
    company.Insert("TBLSEVKTRA", {{"SUBE_KODU", 1},
                                  {"TIP", 3},
                                  {"BELGENO", shipment},
                                  {"SIRA", place},
                                  {"STOKKODU", "DEN-001"},
                                  {"IRSFLAG", 1}});
  // All four shipments are tied to the same waybill, with ACIKLAMA10 holding the shipment's SIRA,
  // so only the note can narrow down which are freed.
  for (int place = 1; place <= 4; ++place)
    company.Insert("TBLSSATIRAC", {{"INCKEYNO", place},
                                   {"SUBE_KODU", 1},
                                   {"BGTIP", "3"},
                                   {"FATNO", kWaybill},
                                   {"CKOD", kCustomer},
                                   {"ACIKLAMA10", QString::number(place)}});
  const auto freed = [&](const QString& note) {
    // Each call starts with the flags back at 1, so one note's result does not show up in the
    // next.
    company.Execute("UPDATE TBLSEVKTRA SET IRSFLAG = 1");
    auto fat = Engine(afSIrs, kWaybill);
    fat->Ek.Acik[8] = note;
    TXQuery query;
    SevkiyatIrsFlagSifirla(*fat, query);
    return company.Rows("SELECT BELGENO FROM TBLSEVKTRA WHERE IRSFLAG = 0 ORDER BY SIRA");
  };
  EXPECT_THAT(freed("S2"), ElementsAre("S2"));
  EXPECT_THAT(freed("'S1','S3'"), ElementsAre("S1", "S3"));
  // A quote inside a listed name is doubled, so 'S''4' means S'4.
  EXPECT_THAT(freed("'S1', 'S''4'"), ElementsAre("S1", "S'4"));
  // A note that is neither a shipment's name nor a list of quoted names frees nothing, not even
  // the S1 it mentions.
  EXPECT_THAT(freed("'S1') OR (1=1"), ElementsAre());
  EXPECT_THAT(freed("S1' OR '1'='1"), ElementsAre());
}

TEST_F(CancelFollowUps, MergedWaybillsComeBackWithTheirOwnQuantities) {
  company.Insert("TBLFATUIRS", {{"SUBE_KODU", 1},
                                {"FTIRSIP", "Z"},
                                {"FATIRS_NO", "IRS000000000007"},
                                {"CARI_KODU", kCustomer},
                                {"TIPI", 2},
                                {"S_YEDEK1", "EXP000000000001"}});
  // A merged line has its live quantities at 0 and keeps the real ones in F_YEDEK3 and, for free
  // goods, F_YEDEK4.
  const auto line = [&](const QString& stock, int parcel, double quantity, double free_goods) {
    company.Insert("TBLSTHAR", {{"SUBE_KODU", 1},
                                {"STOK_KODU", stock},
                                {"FISNO", "IRS000000000007"},
                                {"STHAR_FTIRSIP", "Z"},
                                {"STHAR_HTUR", "N"},
                                {"STHAR_GCKOD", "C"},
                                {"STHAR_ACIKLAMA", kCustomer},
                                {"IRSALIYE_NO", "EXP000000000001"},
                                {"DEPO_KODU", 1},
                                {"STHAR_TARIH", "2026-03-10"},
                                {"STHAR_GCMIK", 0},
                                {"STHAR_GCMIK2", 0},
                                {"L_YEDEK9", parcel},
                                {"F_YEDEK3", quantity},
                                {"F_YEDEK4", free_goods}});
  };
  line("DEN-001", 0, 7, 1);
  line("DEN-002", -1, 3, 0);
  auto fat = Engine(afSIrs, "EXP000000000001");
  TXQuery query;
  BirlesikIrsaliyeleriGeriAl(*fat, query);

  // The header takes the letter 3 again and loses its link to the merged document.
  EXPECT_THAT(company.Rows("SELECT FTIRSIP, S_YEDEK1 FROM TBLFATUIRS WHERE FATIRS_NO = 'IRS000000000007'"),
              ElementsAre("3|NULL"));
  // The parcel value decides where the quantity returns: with 0 the 7 goes to STHAR_GCMIK, with -1
  // the 3 goes to STHAR_GCMIK2. The free unit returns to STHAR_MALFISK and its kept copy is
  // cleared.
  EXPECT_THAT(
      company.Rows("SELECT STOK_KODU, STHAR_FTIRSIP, STHAR_HTUR, STHAR_GCMIK, STHAR_GCMIK2, STHAR_MALFISK, "
                   "F_YEDEK4 FROM TBLSTHAR WHERE FISNO = 'IRS000000000007' ORDER BY STOK_KODU"),
      ElementsAre("DEN-001|3|H|7|0|1|0", "DEN-002|3|H|0|3|0|0"));
}

TEST_F(CancelFollowUps, APartlyInvoicedLineGoesBackIntoItsWaybill) {
  PartlyInvoicedWaybill();
  // The DEN-002 row gets its 6 and the waybill's own number back. The header copy under E and its
  // attachment go, which leaves the original header under 3 as the only one.
  CancelInvoice(fiFromkavApi);

  EXPECT_THAT(WaybillRows(),
              ElementsAre("DEN-001|3|4|" + QString(kWaybill), "DEN-002|3|6|" + QString(kWaybill)));
  EXPECT_THAT(company.Rows("SELECT FTIRSIP FROM TBLFATUIRS WHERE FATIRS_NO = '" + QString(kWaybill) + "'"),
              ElementsAre("3"));
  EXPECT_EQ(company.Count("TBLEVRAK"), 0);
}

TEST_F(CancelFollowUps, APartlyInvoicedLineDroppedWithItsInvoiceLeavesTheRestOfTheWaybill) {
  PartlyInvoicedWaybill();
  // fiDeleteAll removes the DEN-002 row with the invoice instead of restoring it. DEN-001 was
  // never invoiced, so its row and the header under 3 stay.
  CancelInvoice(fiDeleteAll);
  EXPECT_THAT(WaybillRows(), ElementsAre("DEN-001|3|4|" + QString(kWaybill)));
  EXPECT_THAT(company.Rows("SELECT FTIRSIP FROM TBLFATUIRS WHERE FATIRS_NO = '" + QString(kWaybill) + "'"),
              ElementsAre("3"));
  EXPECT_EQ(company.Count("TBLEVRAK"), 0);
}

TEST_F(CancelFollowUps, AWaybillKeptWholeIsDroppedWithItsInvoice) {
  auto waybill = Engine(afSIrs, kWaybill);
  AddLine(*waybill, "DEN-001", 4);
  Post(*waybill);
  // There is no WHERE, so this has to run before the invoice is posted; afterwards it would mark
  // the invoice's header as well.
  company.Execute("UPDATE TBLFATUIRS SET FTIRSIP = 'A', S_YEDEK1 = '" + QString(kInvoice) + "'");
  company.Execute(
      "UPDATE TBLSTHAR SET STHAR_FTIRSIP = 'A', STHAR_HTUR = 'N', F_YEDEK3 = STHAR_GCMIK, "
      "STHAR_GCMIK = 0, IRSALIYE_NO = '" +
      QString(kInvoice) + "' WHERE FISNO = '" + kWaybill + "'");
  auto invoice = Engine(afSFat, kInvoice);
  AddLine(*invoice, "DEN-001", 4, kWaybill);
  Post(*invoice);
  company.Insert("TBLBELGEBAGLANTI", {{"KAYNAK_BELGE_NO", "SIP0001"},
                                      {"HEDEF_BELGE_NO", kWaybill},
                                      {"HEDEF_CARIKODU", kCustomer},
                                      {"HEDEF_BELGE_TIPI", "3"}});

  // The kept header goes too, with the links that name it: a header with no lines left would stand alone.
  CancelInvoice(fiDeleteAll);
  EXPECT_EQ(company.Count("TBLBELGEBAGLANTI", "HEDEF_BELGE_NO = '" + QString(kWaybill) + "'"), 0);
  EXPECT_EQ(company.Count("TBLFATUIRS"), 0);
  // The receipts from the constructor are still in the table, so only the letters of the waybill
  // and the invoice are counted.
  EXPECT_EQ(company.Count("TBLSTHAR", "STHAR_FTIRSIP IN ('A', '1', '3')"), 0);
  // The invoice had taken 4 of the 100, and the cancel gives them back.
  EXPECT_EQ(Balance(company, "DEN-001", 1), 100);
}

TEST_F(CancelFollowUps, SplitRowsOfAWaybillPlaceAreJoinedWithTheirSerials) {
  const auto row = [&](int place, double quantity) {
    company.Insert("TBLSTHAR", {{"SUBE_KODU", 1},
                                {"STOK_KODU", "DEN-001"},
                                {"FISNO", kWaybill},
                                {"STHAR_FTIRSIP", "3"},
                                {"STHAR_HTUR", "H"},
                                {"STHAR_GCKOD", "C"},
                                {"STHAR_ACIKLAMA", kCustomer},
                                {"DEPO_KODU", 1},
                                {"SIRA", place},
                                {"STHAR_TARIH", "2026-03-10"},
                                {"STHAR_GCMIK", quantity}});
    // The highest key is that of the row just inserted. It also names the serial, so no two rows
    // share one.
    const int key = company.Int("SELECT MAX(INCKEYNO) FROM TBLSTHAR");
    company.Insert("TBLSERITRA", {{"SUBE_KODU", 1},
                                  {"STOK_KODU", "DEN-001"},
                                  {"SERI_NO", "S" + QString::number(key)},
                                  {"STRA_INC", key},
                                  {"GCKOD", "C"},
                                  {"MIKTAR", quantity}});
    return key;
  };
  const int first = row(1, 2);
  row(1, 3);
  row(1, 5);
  const int alone = row(2, 4);
  auto fat = Engine(afSIrs, kWaybill);
  TXQuery query;
  // The rows with SIRA 1 become one under the first key, 2 + 3 + 5 = 10, and their three serials
  // move to that key, because a serial left on a removed row would belong to no line. SIRA 2 has a
  // single row and stays at 4.
  IrsaliyeKalemToplamlari(*fat, kWaybill, afSIrs, query);

  EXPECT_THAT(company.Rows("SELECT INCKEYNO, SIRA, STHAR_GCMIK FROM TBLSTHAR WHERE FISNO = '" +
                           QString(kWaybill) + "' ORDER BY SIRA"),
              ElementsAre(QString("%1|1|10").arg(first), QString("%1|2|4").arg(alone)));
  EXPECT_EQ(company.Count("TBLSERITRA", QString("STRA_INC = %1").arg(first)), 3);
}

}  // namespace
