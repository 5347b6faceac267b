/*
 * Exercises the helpers that surround document conversion: the CRM activity of an order, loading
 * dates, order numbers of returns, parcels split into components, and assortments split into
 * variants. Each fixture's constructor fills company tables and builds a document in memory, and
 * the tests then call one helper and compare either the document's line list or the rows it wrote.
 * Parcel and assortment helpers change the line list in place, so the starting line must be there
 * before the call. The screen test also passes its own state and dataset in and watches them from
 * a callback while the parcel is being split.
 */
#include "controls/dialogs/error_list.h"
#include "core/baselib/switches.h"
#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"
#include "tests/support/company_test.h"
#include "tests/support/stock_cards.h"
#include "trade/conversions/assortment_lines.h"
#include "trade/conversions/crm_activity.h"
#include "trade/conversions/culture_rules.h"
#include "trade/conversions/loading_date.h"
#include "trade/engine/document.h"
#include "trade/lines/document_lines.h"

namespace {

using testing::ElementsAre;

class DocumentServices : public CompanyTest {
 protected:
  DocumentServices() {
    company.Account("C001", {{"CARI_ISIM", "Deniz Market"}});
    fat.Ust.FtIrSip = afSSip;
    fat.Ust.FatIrs_No = "SIP000000000001";
    fat.Ust.Cari.Kod = "C001";
    fat.Ust.Tarih = EncodeDate(2026, 3, 18);
  }

  // The list owns the line through a unique_ptr, so the returned reference stays valid as more
  // lines are added and ends when the line is removed.
  TGnlKalem& Line(const QString& stock) {
    auto line = std::make_unique<TGnlKalem>();
    line->STra_KOD = stock;
    fat.Kalemler().KlmList().push_back(std::move(line));
    return *fat.Kalemler().KlmList().back();
  }

  // Declared before the document because the document is given its address; members are built in
  // this order and destroyed in reverse.
  THataForm errors{true};
  TGnlFat fat{&errors, PARAM{}, afSSip, false, nullptr, 1};
};

// S0001 is the beginning of S00012, so a lookup that matched the number loosely would take one
// order's activity for the other's. Three postings of two orders must leave two rows.
TEST_F(DocumentServices, AnOrderKeepsOneActivityAndLeavesAnotherDocumentsAlone) {
  QString error;
  fat.Ust.FatIrs_No = "S0001";
  ASSERT_TRUE(CRMSatisAktivitesiYaz(fat, error)) << error.toStdString();
  fat.Ust.FatIrs_No = "S00012";
  ASSERT_TRUE(CRMSatisAktivitesiYaz(fat, error));
  fat.Ust.FatIrs_No = "S0001";
  ASSERT_TRUE(CRMSatisAktivitesiYaz(fat, error));
  EXPECT_THAT(
      company.Rows("SELECT SATAKTTIPKOD, CARI_KOD, DURUM, CRMKULKOD, SATAKTYAPILAN FROM TBLCRMSATAKT"),
      ElementsAre("2|C001|K||C", "2|C001|K||C"));
  // The pattern has no wildcard at its end, so S00012 does not count here.
  EXPECT_EQ(company.Count("TBLCRMSATAKT", "SATAKTKOD LIKE '%S0001'"), 1);
  // Posted again by a user of another language, whose code begins with other words, it still keeps one.
  company.SetLanguage(Language::kEnglish);
  ASSERT_TRUE(CRMSatisAktivitesiYaz(fat, error));
  EXPECT_THAT(company.Rows("SELECT SATAKTKOD FROM TBLCRMSATAKT WHERE SATAKTKOD LIKE '%S0001'"),
              ElementsAre("Order No: S0001"));
  EXPECT_EQ(company.Count("TBLCRMSATAKT"), 2);
}

TEST_F(DocumentServices, TheLoadingDateStepsBackByTheTransportAndNotBeforeTheDocument) {
  // A need date of zero gives zero, not a date reckoned back from nothing.
  EXPECT_EQ(BelgeYuklemeTarihi(fat, "C001", "A", 0), 0);
  fat.Ust.FtIrSip = afSFat;
  // On an invoice the need date comes back unchanged; the stepping back is tested on an order.
  EXPECT_EQ(BelgeYuklemeTarihi(fat, "C001", "A", EncodeDate(2026, 3, 20)), EncodeDate(2026, 3, 20));
  fat.Ust.FtIrSip = afSSip;
  const TDateTime need = EncodeDate(2026, 3, 20);
  const TDateTime loading = BelgeYuklemeTarihi(fat, "C001", "A", need);
  // Only the upper bound is checked: transport may move the loading date earlier than the need,
  // not later.
  EXPECT_LE(loading, need);
  company.ProgramParameter("FATURA", "YUKLEME_GUNU_GECIKMESIN", "E");
  // The document is now dated 21 March and the need is 20 March, so with the parameter on, the
  // result is raised to the document's date.
  fat.Ust.Tarih = need + 1;
  EXPECT_EQ(BelgeYuklemeTarihi(fat, "C001", "A", need), need + 1);
}

TEST_F(DocumentServices, TheOrderNumberOfAReturnIsWhatItsFirstLineNotes) {
  // A document without lines gives an empty number instead of failing on a missing first line.
  EXPECT_EQ(UkraynaSipNum(fat), "");
  TGnlKalem& line = Line("A");
  line.STra_SIPNUM = "SIP1";
  line.Ekalan1 = "SIP2";
  // Both fields are filled with different numbers, so the result shows which one was read:
  // STra_SIPNUM normally, Ekalan1 once the type is ftIade.
  EXPECT_EQ(UkraynaSipNum(fat), "SIP1");
  fat.Ust.Tipi = ftIade;
  EXPECT_EQ(UkraynaSipNum(fat), "SIP2");
  EXPECT_FALSE(UkraynaFaturasiMi(fat));
}

}  // namespace

namespace {

// Sets up one parcel line, 10 paid and 2 free at a price of 100, whose stock has two real
// components and one marked BILGIAMACLI. The marked one sits between the others, so skipping it
// must not end the walk over the components.
class ParcelLines : public CompanyTest {
 protected:
  ParcelLines() {
    company.Account("C001", {{"CARI_ISIM", "Deniz Market"}});
    for (const char* stock : {"KOLI", "C1", "C2", "INFO"}) AddStock(company, stock);
    Component("C1", 3, 0, 60);
    Component("INFO", 1, 0, 0, {{"BILGIAMACLI", "E"}});
    Component("C2", 2, 1, 40);
    fat.Ust.FtIrSip = afSFat;
    fat.Ust.Cari.Kod = "C001";
    fat.Flagler += fgInMemory;
    auto parcel = std::make_unique<TGnlKalem>();
    parcel->STra_KOD = "KOLI";
    parcel->STra_GCMIK2 = 10;
    parcel->KKMalF = 2;
    parcel->STra_BF = 100;
    parcel->DEPO_KODU = 3;
    fat.Kalemler().KlmList().push_back(std::move(parcel));
  }

  // Quantity and free goods are per parcel; share is the percentage of the parcel's price that the
  // component carries.
  void Component(const QString& stock, double quantity, double free_goods, double share,
                 const Cells& cells = {}) {
    company.Insert("TBLSTOKKOLI",
                   {{"KOLISTOK_KODU", "KOLI"},
                    {"BILESENSTOK_KODU", stock},
                    {"MIKTAR", quantity},
                    {"MALFAZLASI", free_goods},
                    {"ORAN", share},
                    {"BILESENOZELFIYAT", "E"}},
                   cells);
  }

  THataForm errors{true};
  TGnlFat fat{&errors, PARAM{}, afSFat, false, nullptr, 1};
};

TEST_F(ParcelLines, ComponentsTakeTheirShareOfTheParcelsQuantityAndPrice) {
  // C1 gets 3 x 10 = 30 paid and 3 x 2 = 6 free, at 100 x 60% / 3 = 20 each. C2 gets 2 x 10 = 20
  // paid, at 100 x 40% / 2 = 20 each. The parcel line stays first with its quantities at zero, so
  // the goods are not counted twice, and the components take over its warehouse.
  KarmaKoliIsle(fat, fat.Kalemler().IlkKalem(), true, afSSip);
  std::vector<std::string> lines;
  for (const auto& line : fat.Kalemler().KlmList())
    lines.push_back(QString("%1|%2|%3|%4|%5|%6")
                        .arg(QString(line->STra_KOD))
                        .arg(line->STra_GCMIK)
                        .arg(line->STra_MALFISK)
                        .arg(line->STra_BF)
                        .arg(line->Koli_Inc)
                        .arg(line->DEPO_KODU)
                        .toStdString());
  EXPECT_THAT(lines, ElementsAre("KOLI|0|0|100|-1|3", "C1|30|6|20|99999|3", "C2|20|12|20|99999|3"));

  // Deleting the parcel takes its component lines along, which leaves the list empty.
  KarmaKoliSil(fat, 0);
  EXPECT_EQ(fat.Kalemler().KalemAdedi(), 0);
}

// A screen lends its line dataset: each component comes to it in a row of that dataset, while its flags tell
// it to keep out, and everything written meanwhile is one transaction.
TEST_F(ParcelLines, AScreenTakesEachComponentFromItsLineDatasetInOneTransaction) {
  GV().Karma_Koli_Uygulamasi = true;
  fat.Flagler -= fgInMemory;
  fat.Ust.FatIrs_No = "SAT000000000001";
  TGnlKalem& parcel = fat.Kalemler().IlkKalem();
  parcel.Sira = 1;
  // The parcel needs a stored row here because its generated key is what links the components to
  // it.
  company.Insert("TBLSTHAR", {{"STOK_KODU", "KOLI"},
                              {"FISNO", "SAT000000000001"},
                              {"STHAR_FTIRSIP", "1"},
                              {"STHAR_ACIKLAMA", "C001"},
                              {"STHAR_GCKOD", "C"},
                              {"STHAR_BGTIP", "F"},
                              {"STHAR_GCMIK", 0},
                              {"SIRA", 1},
                              {"SUBE_KODU", 1},
                              {"DEPO_KODU", 3},
                              {"STHAR_TARIH", "2026-03-18"}});
  const int parcel_key = company.Int("SELECT INCKEYNO FROM TBLSTHAR WHERE STOK_KODU = 'KOLI'");

  // The condition is false for every row, so the dataset opens with the table's columns and no
  // records.
  TXQuery screen_rows("SELECT * FROM TBLSTHAR WHERE 1 = 2");
  // These locals stand for the screen's own state. The splitting changes them during the call,
  // which is how the callback can check them, and it must put both flags back before it returns or
  // throws.
  bool editing = false, in_transaction = false;
  TGnlKalem work, old;
  TGnlKalem* active = nullptr;
  std::vector<std::string> taken;
  QString refused;
  // Called for the parcel's own row first, then for each component. The active pointer tells the
  // two apart: it points to the parcel itself or to the work line.
  fat.Kalemler().OnKalemEkleDuzeltEditEnter = [&](QObject*) {
    EXPECT_TRUE(editing && in_transaction);
    if (active == &parcel) {
      // The parcel's row is marked with -1, whereas a component's row holds the parcel's key in
      // the same field.
      EXPECT_EQ(screen_rows["L_YEDEK9"].AsInteger(), -1);
      return;
    }
    EXPECT_EQ(active, &work);
    taken.push_back(QString("%1|%2|%3")
                        .arg(screen_rows["STOK_KODU"].AsString())
                        .arg(screen_rows["STHAR_GCMIK"].AsFloat())
                        .arg(screen_rows["L_YEDEK9"].AsInteger())
                        .toStdString());
    // What the screen writes for the row belongs to the parcel's transaction.
    ExecuteSQL("UPDATE TBLSTSABIT SET STOK_ADI = 'alındı' WHERE STOK_KODU = $0",
               screen_rows["STOK_KODU"].AsString());
    // Thrown after the update above, so the refused component has also written something that must
    // be rolled back.
    if (screen_rows["STOK_KODU"].AsString() == refused) throw Exception("refused by the screen");
    // Reads the dataset's current row into the work line and adds it to the document; without this
    // the components would not reach the line list.
    fat.Kalemler().KalemEkleDuzelt(work, &screen_rows, true);
  };
  KarmaKoliIsle(fat, parcel, true, afSSip, {editing, in_transaction, work, old, active, &screen_rows});
  EXPECT_FALSE(editing || in_transaction);
  const std::string key = std::to_string(parcel_key);
  // The row holds a line's quantity with its free goods.
  EXPECT_THAT(taken, ElementsAre("C1|36|" + key, "C2|32|" + key));
  // The parcel and its two components.
  EXPECT_EQ(fat.Kalemler().KalemAdedi(), 3);
  EXPECT_EQ(company.Count("TBLSTSABIT", "STOK_ADI = 'alındı'"), 2);

  // A component that the screen refuses stops the parcel: the lines it added go, and so does what the
  // screen wrote for the others.
  company.Execute("UPDATE TBLSTSABIT SET STOK_ADI = 'eski'");
  while (fat.Kalemler().KalemAdedi() > 1) fat.Kalemler().KalemSil(1);
  // C2 comes second, so C1 has already been added and written when the refusal comes, and the test
  // covers undoing finished work.
  refused = "C2";
  messages.AllowErrors();
  EXPECT_THROW(
      KarmaKoliIsle(fat, parcel, true, afSSip, {editing, in_transaction, work, old, active, &screen_rows}),
      Exception);
  // Only the parcel line is left; C1 was taken out again.
  EXPECT_EQ(fat.Kalemler().KalemAdedi(), 1);
  EXPECT_EQ(company.Count("TBLSTSABIT", "STOK_ADI = 'alındı'"), 0);
  // The flags are cleared on the failing path too, so the screen is not left in editing state.
  EXPECT_FALSE(editing || in_transaction);
}

}  // namespace

namespace {

// Holds a colour by size table for stock TS under assortment AS1, with a quantity and a variant
// code in each cell. One cell has quantity zero and one belongs to another colour, so both reasons
// for making no line are covered.
class AssortmentLines : public CompanyTest {
 protected:
  AssortmentLines() {
    AddStock(company, "TS");
    Cell("KIRMIZI", "S", 1, "TS-KS");
    Cell("KIRMIZI", "M", 2, "TS-KM");
    Cell("KIRMIZI", "L", 0, "TS-KL");
    Cell("MAVI", "S", 1, "TS-MS");
    company.ProgramParameter("FATURA", "ASORTISAHA", "1");
    GV().EsnekYapVarMi = true;
    fat.Ust.FtIrSip = afSSip;
    auto line = std::make_unique<TGnlKalem>();
    line->STra_KOD = "TS";
    line->Ekalan = "AS1";
    line->Sira = 1;
    fat.Kalemler().KlmList().push_back(std::move(line));
  }

  void Cell(const QString& colour, const QString& size, double quantity, const QString& variant) {
    company.Insert("TBLSTOKASORTIYAPKOD", {{"STOK_KODU", "TS"},
                                           {"ASORTIKOD", "AS1"},
                                           {"AOZKOD", "RENK"},
                                           {"AOZDEGERKOD", colour},
                                           {"BOZKOD", "BEDEN"},
                                           {"BOZDEGERKOD", size},
                                           {"ASORTI_MIKTAR", quantity},
                                           {"YAPKOD", variant}});
  }

  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (const auto& line : fat.Kalemler().KlmList())
      lines.push_back(QString("%1|%2").arg(QString(line->Yapkod)).arg(line->STra_GCMIK).toStdString());
    return lines;
  }

  THataForm errors{true};
  TGnlFat fat{&errors, PARAM{}, afSSip, false, nullptr, 1};
};

TEST_F(AssortmentLines, OneValueMakesALineForEachVariantThatHasAQuantity) {
  // Three assortments of KIRMIZI give 3 x 1 = 3 of TS-KS and 3 x 2 = 6 of TS-KM. TS-KL has
  // quantity 0 and TS-MS is of colour MAVI, so neither gets a line, and no line without a variant
  // remains.
  AsortiKalemIsle(fat, &fat.Kalemler().IlkKalem(), "AS1", "KIRMIZI", 3, 10);
  EXPECT_THAT(Lines(), testing::UnorderedElementsAre("TS-KS|3", "TS-KM|6"));
  AsortiKalemSil(fat, 1);
  EXPECT_TRUE(Lines().empty());
}

// TS has cells only for AS1, so AS2 must raise an error rather than quietly add no lines.
TEST_F(AssortmentLines, AStockWithoutTheAssortmentIsRefused) {
  EXPECT_THROW(AsortiKalemIsle(fat, &fat.Kalemler().IlkKalem(), "AS2", {}, 1, 10), Exception);
}

}  // namespace
