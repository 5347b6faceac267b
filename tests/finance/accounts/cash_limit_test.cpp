/*
 * Checks when a cash box warns that a movement would cross its limit. Box and Movement fill the
 * tables, and KasaLimitKontrol works out the balance up to the given day, adds or subtracts the
 * new amount, and answers with the crossing, its text and the box's policy. A receipt is held
 * against an upper limit, a payment against a lower one, and reaching a limit exactly is still
 * allowed.
 */
#include "finance/accounts/cash_limit.h"

#include "core/baselib/messages.h"
#include "tests/support/company_test.h"

namespace {

class CashLimit : public CompanyTest {
 protected:
  // The values in cells add to these defaults or replace them, as the foreign box does with its
  // receipt limit.
  void Box(const QString& code, const Cells& cells) {
    company.Insert("TBLKASAMAS",
                   {{"SUBE_KODU", 1},
                    {"KSMAS_KOD", code},
                    {"GELIRLIMTUTAR", 1000},
                    {"GIDERLIMTUTAR", 50},
                    {"KSSONDEV_T", 200},
                    {"KONTROLPOLITIKA", "D"}},
                   cells);
  }
  void Movement(const QString& box, const char* direction, const char* day, double amount,
                double foreign = 0) {
    company.Insert("TBLKASA", {{"SUBE_KODU", 1},
                               {"KSMAS_KOD", box},
                               {"IO", direction},
                               {"TARIH", day},
                               {"TUTAR", amount},
                               {"DOVIZTUT", foreign}});
  }
};

const TDateTime kDay = EncodeDate(2026, 3, 5);

TEST_F(CashLimit, WarnsOnlyOfTheDirectionsThatTheBoxChecks) {
  // KONTROLTURU selects the directions checked: E both, L receipts, G payments, H neither.
  for (const char* kind : {"E", "L", "G", "H"}) Box(QString("K") + kind, {{"KONTROLTURU", kind}});
  for (const char* box : {"KE", "KL", "KG", "KH"}) {
    // The balance on the day is 200 carried over + 700 - 100 = 800. The payment on the day itself
    // counts, and the receipt on the next day does not.
    Movement(box, "G", "2026-03-01", 700);
    Movement(box, "C", "2026-03-05", 100);
    Movement(box, "G", "2026-03-06", 5000);  // after the day
  }

  struct Case {
    const char* box;
    const char* direction;
    double amount;
    bool crossed;
  };
  // A receipt of 200.00 brings 800 to the limit of 1000 and passes, while one more cent crosses
  // it. A payment of 750.00 leaves exactly the 50 required, and 750.01 leaves 49.99. A box that
  // does not exist gives no warning.
  for (const Case& test : {
           Case{"KE", kCashReceipt, 200.00, false},
           Case{"KE", kCashReceipt, 200.01, true},
           Case{"KL", kCashReceipt, 200.01, true},
           Case{"KG", kCashReceipt, 9999, false},
           Case{"KH", kCashReceipt, 9999, false},
           Case{"KE", kCashPayment, 750.00, false},
           Case{"KE", kCashPayment, 750.01, true},
           Case{"KG", kCashPayment, 750.01, true},
           Case{"KL", kCashPayment, 9999, false},
           Case{"NONE", kCashReceipt, 9999, false},
       }) {
    const TKasaBakKont answer = KasaLimitKontrol(test.box, test.direction, kDay, test.amount, 0);
    EXPECT_EQ(answer.BakSonuc, test.crossed) << test.box << test.direction << test.amount;
    if (!test.crossed) continue;
    const int message = *test.direction == 'G' ? 1263 : 1264;
    EXPECT_EQ(answer.UyariStr, GetModulMessageText(message, 6));
    EXPECT_EQ(answer.KasaKontPol, "D");
  }
}

TEST_F(CashLimit, KeepsAForeignBoxInItsCurrency) {
  // In currency the balance is 40 + 50 = 90, so 10 reaches the limit of 100 and 10.01 crosses it.
  // The local amount of 99999 plays no part.
  Box("USD", {{"KONTROLTURU", "E"}, {"DOVIZLI", "E"}, {"GELIRLIMTUTAR", 100}, {"KSSONDEV_DOVIZ", 40}});
  Movement("USD", "G", "2026-03-01", 1500, 50);
  EXPECT_FALSE(KasaLimitKontrol("USD", kCashReceipt, kDay, 99999, 10).BakSonuc);
  EXPECT_TRUE(KasaLimitKontrol("USD", kCashReceipt, kDay, 0, 10.01).BakSonuc);
}

}  // namespace
