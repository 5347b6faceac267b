/*
 * Checks which document the ledger record names for a paper movement: the cheque itself or the
 * bordro it came in on. The fixture stores one cheque on bordro A00000000000007, and the second
 * test adds another to the same bordro, which turns the answer from the cheque to the bordro. Both
 * tests switch on the bordro parameter before asking for the record.
 */
#include "finance/papers/paper_ledger_info.h"

#include "database/dataset/xquery.h"
#include "platform/base/date_time.h"
#include "tests/support/company_test.h"

namespace {

class PaperLedgerInfo : public CompanyTest {
 protected:
  PaperLedgerInfo() {
    company.Insert("TBLMCEK", {{"SUBE_KODU", 1},
                               {"SC_NO", "A00000000000001"},
                               {"SC_ALB_NO", "A00000000000007"},
                               {"CEKSERI", "SERI-0123456789-0123456789-XYZ"},
                               {"SC_GIRTRH", "2027-01-01"},
                               {"VADETRH", "2027-02-01"},
                               {"TUTAR", 100}});
  }
};

TEST_F(PaperLedgerInfo, ASinglePaperBordroIsTheChequeItself) {
  company.ProgramParameter("EDEFTER", "CEK_BORDRO_BILGISI_KULLANILSIN", "E");
  TXQuery paper("SELECT * FROM MCEK");
  const TEDefterBelgeKayit record = CekSenetEDefterBelgeBilgisi("09AA00000000000007120.001", true, paper);
  EXPECT_EQ(record.OdemeTuru, "M.Çek");
  EXPECT_EQ(record.BelgeTipi, "Çek");
  // The stored serial has 30 characters and the record keeps 25, so it ends in "-012345678".
  EXPECT_EQ(record.BelgeNo, QString("SERI-0123456789-0123456789-XYZ").left(25));
  EXPECT_EQ(record.BelgeTarih, EncodeDate(2027, 1, 1));
}

TEST_F(PaperLedgerInfo, WithoutDetailedLinesTheBordroIsTheDocument) {
  company.Insert("TBLMCEK",
                 {{"SUBE_KODU", 1}, {"SC_NO", "A00000000000002"}, {"SC_ALB_NO", "A00000000000007"}});
  company.ProgramParameter("EDEFTER", "CEK_BORDRO_BILGISI_KULLANILSIN", "E");
  TXQuery paper("SELECT * FROM MCEK ORDER BY SC_NO");
  for (const bool detailed : {false, true}) {
    const TEDefterBelgeKayit record =
        CekSenetEDefterBelgeBilgisi("09AA00000000000007120.001", detailed, paper);
    EXPECT_EQ(record.OdemeTuru, "Çek Bordrosu");
    EXPECT_EQ(record.BelgeNo, "A00000000000007");
    // The second cheque was inserted without a due date, so 1 February comes from the first one.
    // The single-cheque case above gives the entry date, 1 January, instead.
    EXPECT_EQ(record.BelgeTarih, EncodeDate(2027, 2, 1));
  }
}

}  // namespace
