#include "core/business/stock_code_search.h"

#include "controls/edits/screen.h"
#include "forms/kav_form.h"
#include "tests/support/company_test.h"
#include "tests/support/lookup_answers.h"
#include "tests/support/screen_driver.h"
#include "tests/support/stock_cards.h"

namespace {

using StockSearch = CompanyTest;

TEST_F(StockSearch, EachKindOfCodeLeadsToItsCardInTheOrderOfPrecedence) {
  AddStock(company, "A", {{"URETICI_KODU", "U'1"}, {"BARKOD2", "869"}, {"BARKOD3", "C"}, {"BARKOD1", ""}});
  AddStock(company, "B");
  AddStock(company, "C");
  company.Insert("TBLSTOKBAR", {{"STOK_KODU", "B"}, {"BARKOD", "870"}});
  company.Insert("TBLCARISTOK", {{"STOK_KODU", "B"}, {"CARI_KOD", "M1"}, {"CARISTOK_KODU", "869"}});
  const struct {
    QString entered;
    StockCodeSearch search;
    QString stock;
  } cases[] = {
      {"U'1", {}, "A"}, {"869", {}, "A"}, {"869", {.account = "M1"}, "B"},
      {"870", {}, "B"}, {"C", {}, "A"},   {"870", {.barcode_table = false}, ""},
      {"B", {}, "B"},   {"", {}, ""},     {"B", {.stock_code = false}, ""},
  };
  for (const auto& [entered, search, stock] : cases) {
    SCOPED_TRACE(entered.toStdString());
    EXPECT_EQ(StokKoduCoz(entered, search).value_or(ResolvedStock()).stock_code, stock);
    EXPECT_EQ(BuildStokKoduBulSQL(entered, search), stock);
  }

  EXPECT_FALSE(StokKoduCoz("B", {.products_only = true}));
  company.Insert("TBLESNSTMAS", {{"STOKKODU", "B"}, {"MAMULMU", "E"}});
  EXPECT_TRUE(StokKoduCoz("B", {.products_only = true}));

  company.FailSql("URETICI_KODU");
  // A failing database is no "no such code": a barcode screen must not take a taken code for free.
  EXPECT_ANY_THROW(StokKoduCoz("B"));
  company.FailSql("URETICI_KODU");
  EXPECT_ANY_THROW(BuildStokKoduBulSQL("B"));
}

TEST_F(StockSearch, F2OffersTheCardsToAnEditWithoutALookup) {
  AddStock(company, "VIDA");
  AddStock(company, "SOMUN");
  TKavForm form;
  form.SetContent(Edit("Kod"));
  ScreenDriver screen(form);
  screen.Focus("Kod");
  ChooseInLookup("VIDA");
  screen.Press(Qt::Key_F2);
  EXPECT_EQ(screen.Text("Kod"), "VIDA");
}

}  // namespace
