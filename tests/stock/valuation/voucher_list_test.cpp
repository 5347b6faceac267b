/*
 * Shows a list of integration vouchers and checks its rows against ledger lines put in by the
 * fixture. The caller supplies each voucher's number, dates and description, and the two totals
 * come from TBLMUHFIS. Run waits for the report to finish, so the tests can read the book at once.
 */
#include "stock/valuation/voucher_list.h"

#include <QPointer>

#include "forms/links/form_link.h"
#include "forms/links/link_factory.h"
#include "reporting/book/report_book.h"
#include "reporting/output/report_form.h"
#include "tests/support/book_rows.h"
#include "tests/support/company_test.h"
#include "tests/support/screen_driver.h"

namespace {

using testing::ElementsAre;

class VoucherList : public CompanyTest {
 protected:
  // The first voucher has 36 on one side and 30 + 6 on the other, so a total of 36 on both needs
  // the lines to be summed by side. The 99 of the second voucher must not get into either.
  VoucherList() {
    const auto line = [&](const char* voucher, const char* side, double amount) {
      company.Insert("TBLMUHFIS", {{"SUBE_KODU", 0},
                                   {"YIL_KODU", 2027},
                                   {"AY_KODU", 3},
                                   {"FISNO", voucher},
                                   {"HES_KOD", "153.01"},
                                   {"BA", side},
                                   {"TUTAR", amount}});
    };
    line("000010000000001", "1", 36);
    line("000010000000001", "2", 30);
    line("000010000000001", "2", 6);
    line("000010000000002", "1", 99);  // another voucher
  }

  TRaporForm& Run(std::vector<TEntFisKaydi> vouchers) {
    TRaporForm& form = ShowIntegrationVouchers(7, std::move(vouchers));
    // The pointer turns null if the form is destroyed while the wait goes on, and the condition
    // then ends the wait without touching the form.
    const QPointer<TRaporForm> watched(&form);
    ScreenDriver(form).WaitUntil([&] { return !watched || (watched->Bitti && !RaporThreadBul(watched)); });
    return form;
  }

  // The date is a count of days from 30 December 1899.
  static TEntFisKaydi Voucher(const char* number) {
    return {.FisNo = number,
            .GorunenAy = 3,
            .FisAy = 3,
            .GorunenYil = 2027,
            .FisYil = 2027,
            .FisTarihi = 46477,  // 31.03.2027
            .FisAciklama = "Satılan Malın Maliyeti"};
  }
};

// The second voucher has no ledger lines, and it is still listed, with zero totals. The 7 passed
// by Run appears beside the title.
TEST_F(VoucherList, ListsEachVoucherWithItsLedgerTotalsAndOpensIt) {
  TRaporForm& form = Run({Voucher("000010000000001"), Voucher("000010000000009")});
  EXPECT_THAT(BookRows(*form.RaporBook),
              ElementsAre("Entegrasyon Fiş Listesi|7", "Yıl|Ay|Fiş No|Fiş Tarihi|Açıklama|Borç|Alacak",
                          "2027|3|000010000000001|31.03.2027|Satılan Malın Maliyeti|36|36",
                          "2027|3|000010000000009|31.03.2027|Satılan Malın Maliyeti|0|0"));
  // The links are separate objects, so they are compared by their text. The year, the month and
  // the number together identify the voucher to open.
  EXPECT_EQ(form.LinkAt(3, 3).ToString(),
            TKavFormlinkFactory::GetKavLink(ActYevmiyeFis, {"2027", "3", "000010000000001"}).ToString());
  EXPECT_EQ(form.RaporBook->MaxRow, 30000);
  ScreenDriver(form).Screenshot("voucher_list");
}

// Without vouchers the run still finishes, and the title stands without the number.
TEST_F(VoucherList, AnEmptyListHasItsTitlesAlone) {
  EXPECT_THAT(BookRows(*Run({}).RaporBook),
              ElementsAre("Entegrasyon Fiş Listesi", "Yıl|Ay|Fiş No|Fiş Tarihi|Açıklama|Borç|Alacak"));
}

}  // namespace
