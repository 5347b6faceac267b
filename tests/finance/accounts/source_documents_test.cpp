/*
 * Checks how SourceDocumentOf turns a movement row into the action that opens its document and the
 * values handed to that action. The choice rests on HareketTuru and the leading characters of
 * EntRefKey, and for papers and bank transfers also on records in the database, which those tests
 * insert first. An empty result means that the row leads to no document. The rows themselves are
 * built in memory by Row and are not posted.
 */
#include "finance/accounts/source_documents.h"

#include "finance/accounts/special_closing_rows.h"
#include "platform/base/exception.h"
#include "tests/support/company_test.h"

namespace {

using testing::ElementsAre;

using SourceDocuments = CompanyTest;

// BelgeNo and CariKod are fixed because they reappear among the expected values. The description
// matters in the paper cases, where it can carry the paper's number.
TGridKayit Row(const char* kind, const char* key, const char* description = "Fatura") {
  TGridKayit row;
  row.HareketTuru = kind;
  row.EntRefKey = key;
  row.Aciklama = description;
  row.BelgeNo = "SAT2026000101";
  row.CariKod = "120-002";
  // The added half day gives the date a time of noon, so the row does not hold a bare day.
  row.Tarih = EncodeDate(2026, 3, 5) + 0.5;
  return row;
}

TEST_F(SourceDocuments, AreFoundByTheMovementsKindAndKey) {
  struct Case {
    TGridKayit row;
    std::optional<TKavLinkAction> action;
  };
  // Kind and key have to agree: the key 011SAT2026000101 gives ActSatFat under B and nothing under
  // A. An unlisted program such as 019, or letters in place of the module number, also gives
  // nothing.
  for (const Case& test : {
           Case{Row("B", "011SAT2026000101"), ActSatFat},
           Case{Row("C", "012ALIS1"), ActAlisFat},
           Case{Row("B", "018DAT1"), ActDAT},
           Case{Row("B", "019X"), std::nullopt},
           Case{Row("A", "011SAT2026000101"), std::nullopt},
           Case{Row("B", "XX1"), std::nullopt},
           Case{Row("D", "0615KS0000000000041"), ActHizliTahsilat},
           Case{Row("L", "011SAT"), std::nullopt},
       }) {
    const auto document = SourceDocumentOf(test.row);
    // Comparing two optionals lets one check cover both outcomes, and the action is read only when
    // there is a document.
    EXPECT_EQ(document ? std::optional(document->action) : std::nullopt, test.action) << test.row.EntRefKey;
  }
  // The first value is the key without its leading 011, the second the row's account code.
  EXPECT_THAT(SourceDocumentOf(Row("B", "011SAT2026000101"))->values,
              ElementsAre("SAT2026000101", "120-002"));
}

TEST_F(SourceDocuments, FindACashEntryByTheDayDirectionKindAndNumberInItsKey) {
  // The cash module's number, the entry's kind and direction, and from the eleventh character its number.
  const auto document = SourceDocumentOf(Row("D", "06FG000000KS000123"));
  ASSERT_TRUE(document);
  EXPECT_EQ(document->action, ActKasaKayit);
  // F and G stand third and fourth in the key but come out in the opposite order. The leading
  // value is skipped by mid(1) and stays unchecked.
  EXPECT_EQ(document->values.mid(1), (QStringList{"G", "F", "KS000123"}));
}

TEST_F(SourceDocuments, OfPapersAreTheirEntriesByTheKindOfPaper) {
  // CEKSENTIP decides what a paper opens: 3 leads to ActMsenDevir, while 9 leads to nothing
  // although the paper exists. ZZ0000000000001 is left out of the table on purpose, and its case
  // falls back to the receipt.
  company.Insert("TBLCEKSENDEK", {{"SC_NO", "MS0000000000007"}, {"CEKSENTIP", 3}})
      .Insert("TBLCEKSENDEK", {{"SC_NO", "XX0000000000001"}, {"CEKSENTIP", 9}});
  struct Case {
    TGridKayit row;
    std::optional<TKavLinkAction> action;
    QStringList values;
  };
  // A receipt's key: the module, six places, the receipt's code, its number from the eleventh place, and from
  // the nineteenth a paper's number.
  const QString receipt = "11000000DK00000042";
  // In the first four cases the key is the same and the letter alone picks the action. For DK the
  // second value is BelgeNo without its first two characters, T2026000101 out of SAT2026000101,
  // whereas FT and SM take 00000042 from the key.
  for (const Case& test : {
           Case{Row("G", "0611"), ActMcekDevir, {"SAT2026000101"}},
           Case{Row("E", "0611"), ActMsenDevir, {"SAT2026000101"}},
           Case{Row("H", "0611"), ActBcekDevir, {"SAT2026000101"}},
           Case{Row("F", "0611"), ActBsenDevir, {"SAT2026000101"}},
           Case{Row("B", qPrintable(receipt + "MS0000000000007")), ActMsenDevir, {"MS0000000000007"}},
           Case{Row("B", "11", "Tahsil YADESY MS0000000000007"), ActMsenDevir, {"MS0000000000007"}},
           Case{Row("B", "11", "Tahsil YADESY XX0000000000001"), std::nullopt, {}},
           Case{Row("B", qPrintable(receipt + "XX0000000000001")), std::nullopt, {}},
           Case{Row("B", qPrintable(receipt + "ZZ0000000000001")), ActGenelDekont, {"DK", "T2026000101"}},
           Case{Row("B", "11000000FT00000042"), ActGenelGiderCariHesapFatura, {"FT", "00000042"}},
           Case{Row("B", "11000000SM00000042"), ActSMMDekont, {"SM", "00000042"}},
       }) {
    const auto document = SourceDocumentOf(test.row);
    SCOPED_TRACE(test.row.EntRefKey + " " + test.row.Aciklama);
    EXPECT_EQ(document ? std::optional(document->action) : std::nullopt, test.action);
    // Where no document is expected, the empty value list is only a filler and is not compared.
    if (document) EXPECT_EQ(document->values, test.values);
  }
}

TEST_F(SourceDocuments, OfABankTransferAreItsAccountDirectionAndReference) {
  company.Insert("TBLBNKLOGTRA", {{"REFERANSNO", "HVL000000000001"}, {"KAVHESKODU", "BNK01"}, {"BA", "B"}})
      .Insert("TBLBNKLOGTRA",
              {{"REFERANSNO", "HVL000000000002"}, {"KAVHESKODU", "BNK01"}, {"BA", "A"}, {"TERSKAYIT", "E"}});
  // The first five characters are module 37 and program 013, and the rest is the REFERANSNO looked
  // up in the table.
  const auto transfer = SourceDocumentOf(Row("B", "37013HVL000000000001"));
  ASSERT_TRUE(transfer);
  EXPECT_EQ(transfer->action, ActBankaMusHavaleEft);
  EXPECT_THAT(transfer->values, ElementsAre("0", "BNK01", "HVL000000000001"));
  // The reversal of an incoming transfer is listed with the incoming ones.
  const auto reversal = SourceDocumentOf(Row("B", "37013HVL000000000002"));
  ASSERT_TRUE(reversal);
  EXPECT_THAT(reversal->values, ElementsAre("0", "BNK01", "HVL000000000002"));
  // The key is well formed, but no transfer has this reference, so there is nothing to open.
  EXPECT_FALSE(SourceDocumentOf(Row("B", "37013HVL000000000009")));
  // Transfers between the company's own accounts open their own programs.
  const auto own = SourceDocumentOf(Row("B", "37014HVL000000000001"));
  const auto virement = SourceDocumentOf(Row("B", "37015HVL000000000001"));
  ASSERT_TRUE(own && virement);
  EXPECT_EQ(own->action, ActBnkHesArasHavaleEft);
  EXPECT_EQ(virement->action, ActBnkHesArasVirman);
  // A customer transfer posted under program 56, whose key goes on past its reference.
  const auto collected = SourceDocumentOf(Row("B", "37056HVL000000000001 0001"));
  ASSERT_TRUE(collected);
  EXPECT_EQ(collected->action, ActBankaMusHavaleEft);
  EXPECT_THAT(collected->values, ElementsAre("0", "BNK01", "HVL000000000001"));
}

}  // namespace
