/*
 * Runs CariHareketleriYaz on documents built in memory and reads back the account rows it writes:
 * their side, amounts, due dates and texts. The fixture creates a customer and a supplier,
 * Document fills a header, and Post passes the engine on with its reference key. The tests vary
 * the engine's parameters, the header or a program parameter of the company. Rows are read in key
 * order, so the expectations list them as they were written.
 */
#include "trade/documents/account_postings.h"

#include "controls/dialogs/error_list.h"
#include "core/baselib/messages.h"
#include "tests/support/company_test.h"
#include "trade/engine/document.h"
#include "trade/posting/document_predicates.h"

namespace {

using testing::ElementsAre;

class AccountPostings : public CompanyTest {
 protected:
  AccountPostings() {
    company.Account("DENIZ", {{"CARI_ISIM", "Deniz Market"}});
    company.Account("SUPP");
  }

  // A document of 2 March 2026 for DENIZ.
  std::unique_ptr<TGnlFat> Document(TAltFat kind, double total, const PARAM& prm = {}) {
    auto fat = std::make_unique<TGnlFat>(&errors, prm, kind);
    TUstBilgiler& ust = fat->Ust;
    ust.FtIrSip = kind;
    ust.Tipi = ftAcik;
    ust.FatIrs_No = "INV00009";
    // A purchase invoice goes to SUPP, the other kinds to DENIZ.
    ust.Cari.Kod = kind == afAFat ? "SUPP" : "DENIZ";
    ust.Tarih = EncodeDate(2026, 3, 2);
    ust.OdemeTarihi = EncodeDate(2026, 4, 2);
    ust.GenelToplam = total;
    // A sixth keeps the VAT different from the total, since a total that is tax alone takes
    // another text.
    ust.KDV = total / 6;
    return fat;
  }

  static bool Post(TGnlFat& fat, bool due_rows = false) {
    return CariHareketleriYaz(
        fat,
        {.reference_key = BelgeEntegrefkey(fat.Ust), .number_text = fat.Ust.FatIrs_No, .due_rows = due_rows});
  }

  QStringList Rows() const {
    return company.Rows(
        "SELECT CARI_KOD, BORC, ALACAK, VADE_TARIHI, HAREKET_TURU, ENT_REF_KEY FROM TBLCAHAR ORDER BY "
        "INC_KEY_NUMBER");
  }

  THataForm errors{true};
};

TEST_F(AccountPostings, InstalmentsFallDueOneByOneAndAddUpToTheTotal) {
  PARAM prm;
  prm.CARIDE_BOLUNSUN = u'E';
  auto fat = Document(afSFat, 100, prm);
  ASSERT_TRUE(fat->CarideBolunsun);
  // Three equal parts of 100 come out in whole amounts, 34 + 33 + 33, with the odd unit in the
  // first. The days count from 2 March: 30 later is 1 April, 60 is 1 May and 90 is 31 May.
  fat->Ust.Bolor[0] = fat->Ust.Bolor[1] = fat->Ust.Bolor[2] = 1;
  fat->Ust.Gunler = {30, 60, 90};

  EXPECT_TRUE(Post(*fat, true));
  EXPECT_THAT(Rows(), ElementsAre("DENIZ|34|0|2026-04-01|B|011INV00009DENIZ",
                                  "DENIZ|33|0|2026-05-01|B|011INV00009DENIZ",
                                  "DENIZ|33|0|2026-05-31|B|011INV00009DENIZ"));
  EXPECT_EQ(company.Number("SELECT SUM(BORC) FROM TBLCAHAR"), 100);
  EXPECT_THAT(company.Rows("SELECT SIRANO, ODEMEGUNU, TUTAR FROM TBLFATUVADE ORDER BY SIRANO"),
              ElementsAre("1|30|34", "2|60|33", "3|90|33"));
}

TEST_F(AccountPostings, InstalmentsThatAddUpAreWrittenAsTheyStand) {
  PARAM prm;
  prm.CARIDE_BOLUNSUN = u'E';
  // The instalments, and the amounts of the rows of a total of 10.
  const std::vector<std::pair<std::vector<double>, QStringList>> cases = {
      {{1, 1, 2}, {"3", "2", "5"}},
      {{2.5, 2.5, 5}, {"2.5", "2.5", "5"}},
  };
  // {1, 1, 2} does not add up to 10 and is taken as shares: 2.5, 2.5 and 5, written whole as 3, 2
  // and 5. {2.5, 2.5, 5} does add up, so its fractions stay.
  for (const auto& [instalments, amounts] : cases) {
    company.Execute("DELETE FROM TBLCAHAR");
    auto fat = Document(afSFat, 10, prm);
    for (size_t at = 0; at < instalments.size(); ++at) fat->Ust.Bolor[at] = instalments[at];
    EXPECT_TRUE(Post(*fat));
    EXPECT_EQ(company.Rows("SELECT BORC FROM TBLCAHAR ORDER BY INC_KEY_NUMBER"), amounts);
  }
}

TEST_F(AccountPostings, TheSideFollowsTheDirectionAndTheSignOfTheTotal) {
  // The sign picks the side and is not stored: a sale of minus 100 becomes a credit of 100, like a
  // purchase of plus 100.
  EXPECT_TRUE(Post(*Document(afSFat, -100)));
  EXPECT_TRUE(Post(*Document(afAFat, 100)));
  EXPECT_THAT(
      company.Rows("SELECT CARI_KOD, BORC, ALACAK, VADE_TARIHI FROM TBLCAHAR ORDER BY INC_KEY_NUMBER"),
      ElementsAre("DENIZ|0|100|2026-04-02", "SUPP|0|100|2026-04-02"));
}

// Under FATURA/DEPOCARIALACAK a transfer credits the account only when it goes to no branch; the branch it
// leaves does not count.
TEST_F(AccountPostings, ATransferToNoBranchIsACredit) {
  company.ProgramParameter("FATURA", "DEPOCARIALACAK", "E");
  const auto post = [&](int receiving, int sending) {
    auto fat = Document(afDepo, 100);
    fat->Ust.GirisCikisKod = {.Cikis = sending, .Giris = receiving};
    fat->Ust.GitSube = sending;
    EXPECT_TRUE(Post(*fat));
  };
  post(2, 0);
  post(0, 0);
  // GitSube follows the sending branch, so this call shows that neither it nor Cikis turns the
  // credit back into a debit.
  post(0, 1);
  EXPECT_EQ(company.Rows("SELECT BORC, ALACAK FROM TBLCAHAR ORDER BY INC_KEY_NUMBER"),
            QStringList({"100|0", "0|100", "0|100"}));
}

// A total that is both the VAT and the consumption tax takes the consumption-tax text.
TEST_F(AccountPostings, ATotalOfOnlyTaxesSaysWhichTax) {
  const auto description = [&](double vat, double consumption_tax) {
    company.Execute("DELETE FROM TBLCAHAR");
    auto fat = Document(afSFat, 30);
    fat->Ust.KDV = vat;
    fat->Ust.OTV = consumption_tax;
    EXPECT_TRUE(Post(*fat));
    return company.Text("SELECT ACIKLAMA FROM TBLCAHAR");
  };
  EXPECT_EQ(description(30, 0), GetModulMessageText(507, 1));
  EXPECT_EQ(description(0, 30), GetModulMessageText(3102, 1));
  EXPECT_EQ(description(30, 30), GetModulMessageText(3102, 1));
}

TEST_F(AccountPostings, ASettledInvoiceIsClosedByASecondRow) {
  PARAM prm;
  prm.KAPALIFATURACARI = u'E';
  auto fat = Document(afSFat, 590, prm);
  fat->Ust.Tipi = ftKapali;
  EXPECT_TRUE(Post(*fat));
  EXPECT_THAT(company.Rows("SELECT BORC, ALACAK, HAREKET_TURU FROM TBLCAHAR ORDER BY INC_KEY_NUMBER"),
              ElementsAre("590|0|B", "0|590|D"));
  // The credit of 590 cancels the debit of 590 on the account, and the engine's list keeps the
  // keys of both rows.
  EXPECT_EQ(fat->CariIncKeyList()->size(), 2);
}

TEST_F(AccountPostings, SomeDocumentsWriteNothing) {
  auto offer = Document(afSatTeklif, 100);
  auto sample = Document(afSFat, 100);
  sample->Ust.Numune = true;
  auto free_of_charge = Document(afSFat, 100);
  free_of_charge->Flagler += fgBedelsizFat;
  for (TGnlFat* fat : {offer.get(), sample.get(), free_of_charge.get()}) EXPECT_TRUE(Post(*fat));
  EXPECT_EQ(company.Count("TBLCAHAR"), 0);

  // The document is still free of charge, but with this parameter and fgDekIhrIth it writes one
  // row, with zero on both sides.
  company.ProgramParameter("FATURA", "TUTARSIZCAHAR", "E");
  free_of_charge->Flagler += fgDekIhrIth;
  EXPECT_TRUE(Post(*free_of_charge));
  EXPECT_THAT(Rows(), ElementsAre("DENIZ|0|0|2026-04-02|B|011INV00009DENIZ"));
}

TEST_F(AccountPostings, VatPostedApartFallsDueInTheNextMonth) {
  PARAM prm;
  prm.kdv_vade_tar = u'E';
  prm.KDV_AYRILSIN = u'E';
  auto fat = Document(afSFat, 18, prm);
  // The whole total is VAT, so each posting leaves one row. 10 March falls due on 25 April; with
  // the day set to 31, 10 January falls due on 28 February, the last day of that shorter month.
  fat->Ust.KDV = 18;
  fat->Ust.Tarih = EncodeDate(2026, 3, 10);
  EXPECT_TRUE(Post(*fat));

  company.ProgramParameter("FATURA", "KDVVADEGUN", "31");
  fat->Ust.Tarih = EncodeDate(2026, 1, 10);
  EXPECT_TRUE(Post(*fat));
  EXPECT_EQ(company.Rows("SELECT VADE_TARIHI FROM TBLCAHAR ORDER BY INC_KEY_NUMBER"),
            QStringList({"2026-04-25", "2026-02-28"}));
  EXPECT_EQ(company.Text("SELECT MAX(ACIKLAMA) FROM TBLCAHAR"), "KDV");
}

TEST_F(AccountPostings, AFailingRowIsListedAndRaised) {
  auto fat = Document(afSFat, 100);
  // The fixture creates no account NOBODY. The failure is both thrown to the caller and kept in
  // errors.
  fat->Ust.Cari.Kod = "NOBODY";
  EXPECT_ANY_THROW(Post(*fat));
  EXPECT_FALSE(errors.Liste().empty());
}

}  // namespace
