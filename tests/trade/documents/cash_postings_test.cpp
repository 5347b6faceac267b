/*
 * Calls KasaHareketiYaz for invoices and compares the rows it leaves in TBLKASA. The fixture
 * stores one account and one cash box, and fills a sale of 590 in memory; each test then varies
 * the amount, the box, the kind, the parameters or the box's limits.
 */
#include "trade/documents/cash_postings.h"

#include "controls/dialogs/error_list.h"
#include "core/baselib/warning.h"
#include "tests/support/company_test.h"
#include "trade/engine/document.h"

namespace {

using testing::ElementsAre;

class CashPostings : public CompanyTest {
 protected:
  CashPostings() {
    company.Account("DENIZ", {{"CARI_ISIM", "Deniz Market"}});
    company.Insert("TBLKASAMAS", {{"SUBE_KODU", 1}, {"KSMAS_KOD", "01"}, {"KSMAS_ISIM", "Merkez"}});
    fat.Ust.FtIrSip = afSFat;
    fat.Ust.Tipi = ftKapali;
    fat.Ust.FatIrs_No = "INV00009";
    fat.Ust.Cari.Kod = "DENIZ";
    fat.Ust.Cari.Isim = "Deniz Market";
    fat.Ust.Tarih = EncodeDate(2026, 3, 2);
    fat.Ust.GenelToplam = 590;
  }

  QStringList CashRows() const {
    return company.Rows("SELECT IO, TUTAR, GECERLI, TIP, ACIKLAMA, ENTEGREFKEY FROM TBLKASA ORDER BY SIRA");
  }

  // Declared before fat, which takes its address: members are built in order of declaration.
  THataForm errors{true};
  TGnlFat fat{&errors, PARAM{}, afSFat};
};

TEST_F(CashPostings, ASaleBringsMoneyInAndItsCorrectionVoidsIt) {
  EXPECT_TRUE(KasaHareketiYaz(fat, "01", "INV00009", 590));
  EXPECT_THAT(CashRows(), ElementsAre("G|590|E|F|Deniz Market.FT.:INV00009 |011INV00009DENIZ"));

  // The correction gets the posted header in EskiUst and the amount -590. The first row turns from
  // E to H, and a counter row C carries 590 without the sign.
  fat.EskiUst = fat.Ust;
  fat.Ust.Tarih = EncodeDate(2026, 3, 5);
  EXPECT_TRUE(KasaHareketiYaz(fat, "01", "INV00009", -590));
  EXPECT_THAT(CashRows(), ElementsAre("G|590|H|F|Deniz Market.FT.:INV00009 |011INV00009DENIZ",
                                      "C|590|H|F|Deniz Market.FT.:INV00009 DÜZELTME|011INV00009DENIZ"));
  // MAX spans both rows, so the counter row too keeps 2 March, not the new 5 March.
  EXPECT_EQ(company.Text("SELECT MAX(TARIH) FROM TBLKASA"), "2026-03-02");
}

TEST_F(CashPostings, APurchasePaysOutOfTheBox) {
  TGnlFat purchase{&errors, PARAM{}, afAFat};
  purchase.Ust = fat.Ust;
  purchase.Ust.FtIrSip = afAFat;
  EXPECT_TRUE(KasaHareketiYaz(purchase, "01", "A-1", 100));
  EXPECT_EQ(company.Text("SELECT IO FROM TBLKASA"), "C");
}

TEST_F(CashPostings, NothingIsWrittenWithoutAnAmountABoxOrWhenACardSettlesIt) {
  EXPECT_TRUE(KasaHareketiYaz(fat, "01", "INV00009", 0));
  // Box 99 is not in TBLKASAMAS and gives false, while the zero amount above counts as success.
  EXPECT_FALSE(KasaHareketiYaz(fat, "99", "INV00009", 590));

  PARAM quick;
  quick.HIZLITAHSILAT = u'E';
  TGnlFat by_card{&errors, quick, afSFat};
  by_card.Ust = fat.Ust;
  EXPECT_TRUE(KasaHareketiYaz(by_card, "01", "INV00009", 590));
  EXPECT_EQ(company.Count("TBLKASA"), 0);
}

TEST_F(CashPostings, ABoxThatRefusesMovementsBeyondItsLimitStopsThePosting) {
  // 590 exceeds the limit of 500. Policy D throws, unless the last argument is true; policy U lets
  // the row through.
  company.Update("TBLKASAMAS", {{"KONTROLTURU", "E"}, {"KONTROLPOLITIKA", "D"}, {"GELIRLIMTUTAR", 500}});
  EXPECT_THROW(KasaHareketiYaz(fat, "01", "INV00009", 590), EKavrelWarning);
  EXPECT_EQ(company.Count("TBLKASA"), 0);

  EXPECT_TRUE(KasaHareketiYaz(fat, "01", "INV00009", 590, true));
  company.Update("TBLKASAMAS", {{"KONTROLPOLITIKA", "U"}});
  EXPECT_TRUE(KasaHareketiYaz(fat, "01", "INV00010", 590));
  EXPECT_EQ(company.Count("TBLKASA"), 2);
}

TEST_F(CashPostings, ARowThatCannotBeWrittenFailsThePosting) {
  company.FailSql("INSERT INTO KASA");
  EXPECT_ANY_THROW(KasaHareketiYaz(fat, "01", "INV00009", 590));
  EXPECT_FALSE(errors.Liste().empty());
}

}  // namespace
