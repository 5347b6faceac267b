/*
 * Checks the plain records and lookup functions of the document engine without a database: texts
 * cut to column width, stored type codes and the table entry of a document kind.
 */
#include <gtest/gtest.h>

#include "trade/engine/document_header.h"
#include "trade/engine/document_kinds.h"
#include "trade/engine/document_line.h"
#include "trade/engine/extra_records.h"

namespace {

TEST(DocumentRecords, TextsAreCutToTheirColumns) {
  TUstBilgiler header;
  // Nineteen characters go in and the first fifteen stay, so the final digits 2345 are lost
  // without an error.
  header.FatIrs_No = QString("INV0000000000012345");
  header.Cari_Kod2 = QString(40, u'K');
  TGnlKalem line;
  line.STra_ACIK = QString(50, u'A');
  TGnlFatEk extra;
  extra.Acik[15] = QString(120, u'x');

  EXPECT_EQ(header.FatIrs_No, "INV000000000001");
  EXPECT_EQ(header.Cari_Kod2.size(), 30);
  EXPECT_EQ(line.STra_ACIK.size(), 35);
  EXPECT_EQ(extra.Acik[15].size(), 100);
}

// Two types share one stored code, so the code alone cannot tell ftAcik from ftYurtici.
TEST(DocumentRecords, TypesAreStoredWithTheirDomesticAndForeignPairs) {
  EXPECT_EQ(StoredFatTip(ftAcik), 2);
  EXPECT_EQ(StoredFatTip(ftYurtici), 2);
  EXPECT_EQ(StoredFatTip(ftIhracat), 6);
  EXPECT_EQ(StoredFatTip(ftYurtDisi), 6);
  EXPECT_EQ(StoredFatTip(ftZIade), 5);
}

TEST(DocumentRecords, KindsSharingALetterDifferInTheirTables) {
  // The letter does not identify a kind; code that needs the tables must start from the kind
  // itself.
  EXPECT_EQ(KindLetter(afDepo), KindLetter(afAmbarC));
  EXPECT_EQ(KindLetter(afLokalDepo), u'8');
  EXPECT_STREQ(AltFatInfo(afDepo).master, "TBLFatuIrs");
  EXPECT_STREQ(AltFatInfo(afLokalDepo).master, "FatuIrs");
  EXPECT_STREQ(AltFatInfo(afSSip).extra_lines, "TBLSIPATRASAHAEK");
  EXPECT_EQ(AltFatInfo(afAKProforma).letter, u'Q');
}

}  // namespace
