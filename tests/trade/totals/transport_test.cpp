/*
 * Checks how an invoice takes its transport costs from the orders it bills, and its transport time
 * from the customer's stock rows. Each test fills the company's tables first, then builds an
 * engine in memory and calls NakliyeDestegi or NakliyeSuresi on it. The header set by Engine
 * matters to both: its customer C1 and branch 1 are the ones the inserted orders carry.
 */
#include "trade/totals/transport.h"

#include "controls/dialogs/error_list.h"
#include "tests/support/company_test.h"
#include "tests/support/stock_cards.h"
#include "trade/engine/document.h"
#include "trade/lines/document_lines.h"

namespace {

class Transport : public CompanyTest {
 protected:
  std::unique_ptr<TGnlFat> Engine(TAltFat kind) {
    auto engine = std::make_unique<TGnlFat>(&errors, PARAM{}, kind);
    engine->Ust.FtIrSip = kind;
    engine->Ust.FatIrs_No = "INV00001";
    engine->Ust.Cari.Kod = "C1";
    engine->Ust.Sube = 1;
    engine->Ust.Tarih = EncodeDate(2026, 3, 2);
    return engine;
  }

  // The line is stored behind its own pointer, so the returned reference stays valid when later
  // lines are added to the list.
  static TGnlKalem& Line(TGnlFat& engine, const QString& order, double quantity) {
    TGnlKalem line;
    line.STra_KOD = "A";
    line.STra_SIPNUM = order;
    line.STra_GCMIK = quantity;
    line.ST_BRAGIR = 2;
    line.ST_NAKT = 1;
    engine.Kalemler().KlmList().push_back(std::make_unique<TGnlKalem>(line));
    return *engine.Kalemler().KlmList().back();
  }

  void Order(const QString& number, double cost, double support, double total) {
    company.Insert("TBLSIPAMAS", {{"SUBE_KODU", 1},
                                  {"FTIRSIP", "6"},
                                  {"FATIRS_NO", number},
                                  {"CARI_KODU", "C1"},
                                  {"FAT_ALTM1", cost},
                                  {"FAT_ALTM2", support},
                                  {"TOPLAM_MIK", total}});
  }

  THataForm errors{true};
};

TEST_F(Transport, SharesTheOrdersTransportOverTheInvoicedWeight) {
  Order("S1", 100, -40, 20);
  Order("S0", 100, -40, 0);
  auto invoice = Engine(afSFat);
  // The nines must vanish, since the shares replace them. With 10 of S1's 20 invoiced, the cost
  // 100 gives 100 × 10 / 20 = 50 and the support -40 gives -20.
  invoice->Ust.Fat_AltM = {9, 9, 0};
  Line(*invoice, "S1", 5);
  Line(*invoice, "S0", 5);  // an order without a total quantity gives nothing
  Line(*invoice, "", 5);
  Line(*invoice, "S1", 5).STra_SatIsk = 100;
  NakliyeDestegi(*invoice);
  EXPECT_DOUBLE_EQ(invoice->Ust.Fat_AltM[0], 50) << "10 of weight in 20";
  EXPECT_DOUBLE_EQ(invoice->Ust.Fat_AltM[1], -20);

  company.ProgramParameter("FATURA", "NAKLIYEDESTEGI", "E");
  // A repeated call starts afresh: the first cost stays 50 instead of growing to 100.
  NakliyeDestegi(*invoice);
  EXPECT_DOUBLE_EQ(invoice->Ust.Fat_AltM[0], 50);
  EXPECT_DOUBLE_EQ(invoice->Ust.Fat_AltM[1], 0);

  auto order = Engine(afSSip);
  order->Ust.Fat_AltM = {9, 9, 0};
  NakliyeDestegi(*order);
  EXPECT_DOUBLE_EQ(order->Ust.Fat_AltM[0], 9) << "an order is left as it is";
}

TEST_F(Transport, TakesTheDaysOfTheFirstRowAndThePeriodOfTheFirstThatNamesOne) {
  company.Account("C1").Account("C2", {{"NAKLIYE_KATSAYISI", 2}});
  AddStock(company, "A");
  company.Insert("TBLCARISTOK",
                 {{"STOK_KODU", "A"}, {"CARI_KOD", "C1"}, {"NAKLIYE_SURESI", 3}, {"BASTAR", "2026-01-01"}});
  // C1's own row comes before this general one, so its 3 days win over the 5 here. It names no
  // period, however, so H and day 4 are taken from this row.
  company.Insert("TBLCARISTOK", {{"STOK_KODU", "A"},
                                 {"CARI_KOD", {}},
                                 {"NAKLIYE_SURESI", 5},
                                 {"TESLIMAT_PERIYOD_TIPI", "H"},
                                 {"TESLIMAT_GUNU", 4},
                                 {"BASTAR", "2026-01-01"}});
  auto invoice = Engine(afSFat);
  QString kind, extra;
  int day = 0;
  EXPECT_DOUBLE_EQ(NakliyeSuresi(*invoice, kind, day, extra, "c1", "A"), 3);
  EXPECT_EQ(kind, "H");
  EXPECT_EQ(day, 4);

  invoice->Prm.SATIRBAZITESLIMCARI = u'E';
  EXPECT_DOUBLE_EQ(NakliyeSuresi(*invoice, kind, day, extra, "C1", "A"), 3) << "the header's own account";
  // C2 has no row of its own: the 3 days of the header's customer times C2's factor of 2 give 6,
  // where the general row would give 10.
  EXPECT_DOUBLE_EQ(NakliyeSuresi(*invoice, kind, day, extra, "C2", "A"), 6);
}

}  // namespace
