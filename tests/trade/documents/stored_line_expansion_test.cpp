/*
 * Checks ExpandStoredLine, which replaces or extends one line of a stored order directly in the
 * database. The fixture stores an order with a parcel line and an assortment line and switches on
 * the settings both need. Tests call Expand with the kind of expansion and the line's place, then
 * compare all the order's lines and the line count in its header. Both directions are covered,
 * expanding and dropping, as well as requests that must change nothing.
 */
#include "core/baselib/switches.h"
#include "core/modules/module_object.h"
#include "tests/support/company_test.h"
#include "tests/support/stock_cards.h"
#include "trade/documents/stored_document_operations.h"

namespace {

using testing::ElementsAre;

constexpr char kOrder[] = "SIP000000000001";

// A stored sales order of C001: line 1 is four mixed parcels KOLI at 100, whose components C1 and C2 take
// 33.33 and 66.66 % of its price; line 2 is an assortment line of the T-shirt TS.
class StoredLineExpansion : public CompanyTest {
 protected:
  // The settings come first, in the parameter tables as well as in the global object, since the
  // expansion works on a company that uses mixed parcels and variants.
  StoredLineExpansion() {
    company.Execute("UPDATE TBLPARAM SET YEDEK16 = 'E'");
    company.Execute("UPDATE TBLSTOKPARAM SET C_YEDEK5 = 'E'");
    GV().Karma_Koli_Uygulamasi = true;
    GV().EsnekYapVarMi = true;
    company.ProgramParameter("FATURA", "ASORTISAHA", "1");
    company.Account("C001", {{"CARI_ISIM", "Deniz Market"}});
    for (const char* stock : {"KOLI", "C1", "C2", "TS"}) AddStock(company, stock);
    // A parcel holds 3 of C1 and 2 of C2. The shares add up to 99.99 and not to 100, so the last
    // component has to absorb the missing hundredth.
    company.Insert("TBLSTOKKOLI", {{"KOLISTOK_KODU", "KOLI"},
                                   {"BILESENSTOK_KODU", "C1"},
                                   {"MIKTAR", 3},
                                   {"ORAN", 33.33},
                                   {"BILESENOZELFIYAT", "E"}});
    company.Insert("TBLSTOKKOLI", {{"KOLISTOK_KODU", "KOLI"},
                                   {"BILESENSTOK_KODU", "C2"},
                                   {"MIKTAR", 2},
                                   {"ORAN", 66.66},
                                   {"BILESENOZELFIYAT", "E"}});
    // One set of AS1 is 1 of size S and 2 of size M. Size L has quantity 0 and is there to show
    // that such a variant gets no line.
    for (const auto& [size, quantity, variant] :
         {std::tuple("S", 1, "TS-KS"), std::tuple("M", 2, "TS-KM"), std::tuple("L", 0, "TS-KL")})
      company.Insert("TBLSTOKASORTIYAPKOD", {{"STOK_KODU", "TS"},
                                             {"ASORTIKOD", "AS1"},
                                             {"AOZKOD", "RENK"},
                                             {"AOZDEGERKOD", "KIRMIZI"},
                                             {"BOZKOD", "BEDEN"},
                                             {"BOZDEGERKOD", size},
                                             {"ASORTI_MIKTAR", quantity},
                                             {"YAPKOD", variant}});
    company.Insert("TBLSIPAMAS", {{"SUBE_KODU", 1},
                                  {"FTIRSIP", "6"},
                                  {"FATIRS_NO", kOrder},
                                  {"CARI_KODU", "C001"},
                                  {"TARIH", "2026-03-18"},
                                  {"TIPI", "2"},
                                  {"KDV_DAHILMI", "H"},
                                  {"FATKALEM_ADEDI", 2}});
    Line(1, "KOLI", {{"STHAR_GCMIK", 4}, {"STHAR_GCMIK2", 4}, {"STHAR_NF", 100}, {"STHAR_BF", 100}});
    // Only the assortment code is given; quantity and price stay 0 until the line is expanded.
    Line(2, "TS", {{"EKALAN", "AS1"}});
  }

  // The place is written to both SIRA and STRA_SIPKONT. The cells given by the caller are added to
  // the common ones.
  void Line(int place, const QString& stock, const Cells& cells) {
    company.Insert("TBLSIPATRA",
                   {{"SUBE_KODU", 1},
                    {"STOK_KODU", stock},
                    {"FISNO", kOrder},
                    {"STRA_SIPKONT", place},
                    {"STHAR_FTIRSIP", "6"},
                    {"STHAR_BGTIP", "I"},
                    {"STHAR_HTUR", "H"},
                    {"STHAR_GCKOD", "C"},
                    {"STHAR_ACIKLAMA", "C001"},
                    {"STHAR_CARIKOD", "C001"},
                    {"DEPO_KODU", 1},
                    {"STHAR_TARIH", "2026-03-18"},
                    {"SIRA", place},
                    {"OLCUBR", 1}},
                   cells);
  }

  // The colour, the 3 sets and the price of 10 are the same in every call; they show only in the
  // assortment's lines, while a parcel's components are priced from the parcel. The messages are
  // kept in a member because the tests use just the done flag of the result and print the messages
  // if it is false.
  DocumentOperationOutcome Expand(LineExpansion what, int place, const QString& assortment = {}) {
    DocumentOperationOutcome outcome = ExpandStoredLine(
        {afSSip, kOrder, "C001"},
        {.what = what, .place = place, .assortment = assortment, .value = "KIRMIZI", .sets = 3, .price = 10});
    messages_seen = outcome.messages;
    return outcome;
  }

  // L_YEDEK9 ties a component to its parcel: an expanded parcel has -1, its components have the
  // parcel's INCKEYNO, and a line outside any parcel has 0.
  QStringList Lines() const {
    return company.Rows(
        "SELECT SIRA, STOK_KODU, ISNULL(YAPKOD, ''), STHAR_GCMIK, STHAR_BF, STHAR_NF, L_YEDEK9 FROM "
        "TBLSIPATRA "
        "ORDER BY SIRA");
  }
  // The header stores its own count of lines, so each expansion or removal has to update it
  // together with the lines.
  int StoredLineCount() const {
    return company.Int("SELECT FATKALEM_ADEDI FROM TBLSIPAMAS WHERE FATIRS_NO = '" + QString(kOrder) + "'");
  }
  QStringList messages_seen;
  int ParcelKey() const { return company.Int("SELECT INCKEYNO FROM TBLSIPATRA WHERE STOK_KODU = 'KOLI'"); }
};

// The last component takes what the shares leave of the parcel's amount, also when the parcel is expanded
// again after its count changed: then its components are rewritten, not added.
TEST_F(StoredLineExpansion, AParcelsComponentsAreStoredAndFollowItWhenExpandedAgain) {
  ASSERT_TRUE(Expand(LineExpansion::kParcel, 1).done) << messages_seen.join(" | ").toStdString();
  // Read once and used again after the second expansion, so the test also requires that the
  // parcel's row keeps its key.
  const QString key = QString::number(ParcelKey());
  // Four parcels are worth 400. C1 is 12 pieces at 33.33 / 3 = 11.11, together 133.32. C2 takes
  // the rest, 266.68 over 8 pieces, which is 33.335; its own share of 66.66 would give only 33.33.
  EXPECT_THAT(Lines(), ElementsAre("1|KOLI||4|100|100|-1", "2|TS||0|0|0|0", "3|C1||12|11.11|11.11|" + key,
                                   "4|C2||8|33.335|33.335|" + key));
  EXPECT_EQ(StoredLineCount(), 4);

  // The parcel count is taken from STHAR_GCMIK2, while STHAR_GCMIK stays 4. Two parcels are worth
  // 200: C1 is 6 pieces for 66.66, and C2 has 133.34 over 4 pieces, again 33.335.
  company.Execute("UPDATE TBLSIPATRA SET STHAR_GCMIK2 = 2 WHERE STOK_KODU = 'KOLI'");
  ASSERT_TRUE(Expand(LineExpansion::kParcel, 1).done) << messages_seen.join(" | ").toStdString();
  EXPECT_THAT(Lines(), ElementsAre("1|KOLI||4|100|100|-1", "2|TS||0|0|0|0", "3|C1||6|11.11|11.11|" + key,
                                   "4|C2||4|33.335|33.335|" + key));

  // Dropping the parcel removes its line and both components. The remaining line keeps place 2;
  // the places are not closed up.
  ASSERT_TRUE(Expand(LineExpansion::kDropParcel, 1).done) << messages_seen.join(" | ").toStdString();
  EXPECT_THAT(Lines(), ElementsAre("2|TS||0|0|0|0"));
  EXPECT_EQ(StoredLineCount(), 1);
}

TEST_F(StoredLineExpansion, AnAssortmentLineBecomesALineForEachVariantThatHasAQuantity) {
  ASSERT_TRUE(Expand(LineExpansion::kAssortment, 2, "AS1").done) << messages_seen.join(" | ").toStdString();
  // Three sets give 3 x 2 = 6 of TS-KM and 3 x 1 = 3 of TS-KS. The first variant takes place 2 of
  // the line it replaces and the other follows, so the count grows by one, from 2 to 3.
  EXPECT_THAT(Lines(), ElementsAre("1|KOLI||4|100|100|0", "2|TS|TS-KM|6|10|10|0", "3|TS|TS-KS|3|10|10|0"));
  EXPECT_EQ(StoredLineCount(), 3);

  // Place 3 names only one of the variant lines, but the whole assortment goes, including the line
  // at place 2.
  ASSERT_TRUE(Expand(LineExpansion::kDropAssortment, 3).done) << messages_seen.join(" | ").toStdString();
  EXPECT_THAT(Lines(), ElementsAre("1|KOLI||4|100|100|0"));
  EXPECT_EQ(StoredLineCount(), 1);
}

// Three requests that cannot be met: a place that is not in the order, a stock without components,
// and an assortment that has no variants. Each returns done as false, and the lines must equal
// those read at the start.
TEST_F(StoredLineExpansion, AMissingLineOrAStockThatIsNoParcelChangesNothing) {
  const QStringList before = Lines();
  const DocumentOperationOutcome missing = Expand(LineExpansion::kParcel, 9);
  EXPECT_FALSE(missing.done);
  EXPECT_THAT(missing.messages.join(' ').toStdString(), testing::HasSubstr("Belgede 9 sıralı kalem yok."));
  const DocumentOperationOutcome no_parcel = Expand(LineExpansion::kParcel, 2);
  EXPECT_FALSE(no_parcel.done);
  EXPECT_THAT(no_parcel.messages.join(' ').toStdString(),
              testing::HasSubstr("2 sıralı kalemin stoku karma koli değil."));
  EXPECT_FALSE(Expand(LineExpansion::kAssortment, 2, "NONE").done);
  EXPECT_EQ(Lines(), before);
}

}  // namespace
