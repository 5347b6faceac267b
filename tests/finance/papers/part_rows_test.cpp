/*
 * Checks how the shares of a bordro split among several accounts are stored, found, read and
 * deleted. Parts are keyed by paper kind, direction and bordro number, and the kind also selects
 * the table. Reading has one exception: an exit bordro may answer with the parts of the entry
 * bordro its papers came from, depending on where the papers are now.
 */
#include "finance/papers/part_rows.h"

#include "core/modules/module_object.h"
#include "platform/base/date_time.h"
#include "tests/support/company_test.h"

namespace {

using testing::ElementsAre;

constexpr int kCheques = 9;
constexpr int kEntry = 2;
constexpr int kExit = 3;

class PartRows : public CompanyTest {
 protected:
  // Leaves project, paper number, due date and salesman unset, which the first test relies on to
  // see how missing values are stored.
  static TParcalama Part(const QString& account, double amount) {
    TParcalama part;
    part.CariKod = account;
    part.Aciklama = account + " payı";
    part.Tutar = amount;
    part.Cari_Acik = account + " Ticaret";
    return part;
  }

  // Nulls are shown as a dash, so a column left null can be told from one holding an empty text.
  // Ordering by INCKEYNO keeps the rows in the order they were added.
  QStringList Rows() const {
    return company.Rows(
        "SELECT A_V, BORDRO_NO, CARI_KODU, TLDOVIZ, TUTAR, ISNULL(PROJE_KODU, '-'), ISNULL(SC_NO, '-'), "
        "ISNULL(CONVERT(VARCHAR(10), VADETRH, 104), '-'), ISNULL(PLASIYER_KODU, '-'), CARI_ACIKLAMA "
        "FROM TBLMCEKPARCA ORDER BY INCKEYNO");
  }
};

TEST_F(PartRows, APartKeepsOnlyWhatItHas) {
  TParcalama full = Part("120.002", 6000);
  full.Proje_Kodu = "P1";
  full.CekSenNo = "A00000000000001";
  full.VadeTrh = EncodeDate(2027, 2, 20);
  full.Plasiyer_Kodu = "S1";
  ParcaKayitEkle(full, kCheques, kEntry, "A00000000000007");
  ParcaKayitEkle(Part("120.003", 4000), kCheques, kEntry, "A00000000000007");

  EXPECT_THAT(Rows(),
              ElementsAre("A|A00000000000007|120.002|T|6000|P1|A00000000000001|20.02.2027|S1|120.002 Ticaret",
                          "A|A00000000000007|120.003|T|4000|-|-|-|-|120.003 Ticaret"));
  EXPECT_TRUE(ParcaKayitVarMi(kCheques, kEntry, "A00000000000007"));
  EXPECT_FALSE(ParcaKayitVarMi(kCheques, kExit, "A00000000000007"));

  const std::vector<TParcalama> parts = ParcaKayitlariOku(kCheques, kEntry, "A00000000000007");
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[0].CariKod, "120.002");
  EXPECT_EQ(parts[0].VadeTrh, EncodeDate(2027, 2, 20));
  EXPECT_EQ(parts[1].Tutar, 4000);
  // The account title was written to the row, as the second expected line shows, but reading does
  // not bring it back.
  EXPECT_TRUE(parts[1].Cari_Acik.isEmpty());

  ParcaKayitlariSil(kCheques, kExit, "A00000000000007");
  // Deleting the exit side must leave both entry rows in place, although the bordro number is the
  // same.
  EXPECT_EQ(company.Count("TBLMCEKPARCA"), 2);
  ParcaKayitlariSil(kCheques, kEntry, "A00000000000007");
  EXPECT_EQ(company.Count("TBLMCEKPARCA"), 0);
}

TEST_F(PartRows, AnExitBordroHandingPapersOnSharesTheirEntryParts) {
  company.Insert("TBLMCEK", {{"SUBE_KODU", 1},
                             {"SC_NO", "A00000000000001"},
                             {"SC_ALB_NO", "A00000000000007"},
                             {"SC_VERB_NO", "A00000000000002"},
                             {"SC_YERI", "C"},
                             {"TUTAR", 10000}});
  ParcaKayitEkle(Part("120.002", 10000), kCheques, kEntry, "A00000000000007");
  // The exit bordro gets a part of its own with another account, so the account read back tells
  // which side was used.
  ParcaKayitEkle(Part("120.005", 10000), kCheques, kExit, "A00000000000002");

  EXPECT_EQ(ParcaKayitlariOku(kCheques, kExit, "A00000000000002").at(0).CariKod, "120.002");
  // This paper shares the exit bordro number but belongs to branch 2, and its lower number would
  // put it first in an ordering by SC_NO. Its place is I, so picking it would give 120.005 and not
  // 120.002.
  company.Insert("TBLMCEK", {{"SUBE_KODU", 2},
                             {"SC_NO", "A00000000000000"},
                             {"SC_ALB_NO", "A00000000000009"},
                             {"SC_VERB_NO", "A00000000000002"},
                             {"SC_YERI", "I"},
                             {"TUTAR", 500}});
  GV().Isletme_Kodu = 0;  // the holding sees every branch's papers
  EXPECT_EQ(ParcaKayitlariOku(kCheques, kExit, "A00000000000002").at(0).CariKod, "120.002")
      << "another branch's paper with the same exit bordro is not this bordro's";
  // With the place changed from C to I, the exit bordro answers with its own part again.
  company.Update("TBLMCEK", {{"SC_YERI", "I"}});
  EXPECT_EQ(ParcaKayitlariOku(kCheques, kExit, "A00000000000002").at(0).CariKod, "120.005");
}

TEST_F(PartRows, OnlyThePaperKindsHavePartTables) {
  EXPECT_EQ(ParcaTabloAdi(7), "MSENPARCA");
  EXPECT_EQ(ParcaTabloAdi(10), "BCEKPARCA");
  // A kind that is not a paper gives an empty name. The names come without the TBL prefix used in
  // the direct inserts.
  EXPECT_EQ(ParcaTabloAdi(4), "");
  EXPECT_EQ(CekSenetTabloKodu(8), "BSEN");
}

}  // namespace
