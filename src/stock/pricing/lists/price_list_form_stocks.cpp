// The stocks page: the restriction, the price code and vendor, and the stocks chosen.
#include <algorithm>

#include "controls/edits/check_box.h"
#include "controls/edits/custom_edit.h"
#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "controls/lookups/lookup.h"
#include "controls/lookups/lookup_button.h"
#include "controls/restrictions/view_kisit.h"
#include "controls/shared/collapsible_panel.h"
#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"
#include "platform/ui/focus.h"
#include "stock/pricing/lists/price_list_form.h"
#include "stock/pricing/lists/price_list_form_support.h"
#include "stock/reports/stock_pre_query.h"

namespace {

namespace msg {
constexpr int kPriceCode = 1202;
constexpr int kRestriction = 2855;
constexpr int kSupplier = 587;
constexpr int kPriceCodeTitle = 1212;
constexpr int kPriceCodeName = 592;
// The stock grid's columns, by the data source's column numbers.
constexpr int kStockColumns[] = {2856, 1054, 507,  1991, 2398, 2038, 2887, 1202, 587,
                                 2710, 1960, 1961, 1962, 1963, 521,  2888, 2889};
}  // namespace msg

// The stock grid's columns that only some lists show.
constexpr int kVariantColumns[] = {3, 4, 5};
// A zero-based position in kStockColumns, like the two currency columns below: entry 6 is caption
// 2887, entries 15 and 16 are 2888 and 2889. A caption inserted earlier in that list moves all of
// these and kVariantColumns.
constexpr int kPricedColumn = 6;
constexpr int kPurchaseCurrencyColumn = 15;
constexpr int kSaleCurrencyColumn = 16;

const LookupRequest kPriceCodeLookup{
    "STOKFIATKOD", {{"FIYATKODU", msg::kPriceCodeTitle}, {"ACIKLAMA", msg::kPriceCodeName}}, msg::kPriceCode};
const LookupRequest kSupplierLookup{"CASABIT", {{"CARI_KOD", -618}, {"CARI_ISIM", -243}}, msg::kSupplier};

// Lets the grid read and write the editor's own stock rows. Nothing is copied, so a tick made in
// the grid lands in the row itself, where MarkStocks and FetchStocks find it.
class StockSource : public GridSource {
 public:
  explicit StockSource(std::vector<std::unique_ptr<TStokSecimData>>& rows) : rows_(rows) {}
  int RecordCount() const override { return int(rows_.size()); }
  QVariant Value(int record, int column) const override { return StokDataValue(rows_, record, column); }
  void SetValue(int record, int column, const QVariant& value) override {
    SetStokDataValue(rows_, record, column, value);
  }

 private:
  // A reference, so the list must outlive the source; RecordCount follows its size at the time of
  // the call.
  std::vector<std::unique_ptr<TStokSecimData>>& rows_;
};

}  // namespace

Node TFrmStokFiyatYonetim::StockPage() {
  GridColumns columns;
  // The columns are added in the order of the list, because a column's position is the number that
  // StockSource hands on to StokDataValue.
  for (const int caption : msg::kStockColumns) columns.push_back({.Title = caption});
  columns[0].GridColumnType = CtypeBoolean;
  // The count comes with the stocks that it counts.
  columns[0].FooterFormat = price_list_form::CountFooter();
  columns[0].EnableEditing = true;
  columns[0].Width = 60;
  columns[2].TakesSpareRoom = true;
  return Column{
      Label("").Name("pnlInfoStokFiyat2").As(info_[1]),
      Use(new TUretimCollapsiblePanel).Name("pnlIleriKisitBaslik").As(restriction_panel_),
      Column{Fields({{Label(msg::kRestriction), ViewKisit("VkStokSecim").As(restriction_)}})}
          .Name("pnlIleriKisit")
          .As(restriction_box_),
      Group(
          -97534,
          Fields(
              {
                  {Label(msg::kPriceCode),
                   Edit("FiyatKodu").As(price_code_).Lookup(kPriceCodeLookup, "rhbFiyatKodu").OnExit([this] {
                     PriceCodeLeft();
                   })},
                  {Label(msg::kSupplier),
                   Edit("neSaticiKod").As(supplier_).Lookup(kSupplierLookup, "rhbSaticiKod").OnExit([this] {
                     SupplierLeft();
                   })},
                  {Check("chkFiyatBilgisiOlanStoklar", -97533).As(priced_only_)},
              })
              .Columns(3))
          .Name("pnlEkKisitlar"),
      Buttons{
          Button("tbKayitlariGetir", -97532).OnClick([this] { FetchStocks(); }),
          Button("tbStokTumunuSec", -97531).OnClick([this] { MarkStocks(false); }),
          Button("tbStokTumunuKaldir", -97530).OnClick([this] {
            // Goes over the rows themselves and not through the grid, so the ticks of stocks that
            // a filter hides are taken away too. ApplyChanges then makes the grid show it.
            for (auto& row : editor_->StokRows()) row->Secim = false;
            stock_grid_->ApplyChanges();
          }),
          Button("tbFiyatTanimli", -97529).OnClick([this] { MarkStocks(true); }),
          Spacer(),
      },
      ListGrid(columns).Name("cxStokSecim").As(stock_grid_).Stretch(),
  };
}

void TFrmStokFiyatYonetim::BindStocks() {
  // Must follow whatever fills or empties the stock list: ResetForm calls it after the editor's
  // reset, FetchStocks after the load.
  stock_grid_->SetSource(std::make_unique<StockSource>(editor_->StokRows()));
}

// The variant columns with the variants, a currency column for each side of the list.
void TFrmStokFiyatYonetim::PrepareStokSecimColumns() {
  variants_->setVisible(VariantBoxShown());
  for (const int column : kVariantColumns) stock_grid_->EditColumn(column).ColVisible = GV().EsnekYapVarMi;
  // The side comes from the editor's options, not from the controls. A purchase list shows column
  // 15 alone, a sale list column 16 alone, and a list of both sides shows the two.
  const int type = editor_->Options().FiyatTipi;
  stock_grid_->EditColumn(kPurchaseCurrencyColumn).ColVisible = type == lftAlis || type == lftAlisSatis;
  stock_grid_->EditColumn(kSaleCurrencyColumn).ColVisible = type == lftSatis || type == lftAlisSatis;
  stock_grid_->ApplyChanges();
}

// The stocks are chosen by conditions on the fields of the stock totals, with a lookup of their values.
void TFrmStokFiyatYonetim::PrepareStokKisit() {
  // The condition 1=2 gives no rows; the query is there for the fields of STOKANATOPLAM, from
  // which the captions and the conditions are made.
  TXQuery stock_fields("SELECT * FROM STOKANATOPLAM WHERE 1=2");
  restriction_->DeActivate();
  restriction_->Activate(stock_fields, StockTotalsFieldCaptions(stock_fields), "STOKANATOPLAM");
  restriction_->SetShowWhereTab(true);
}

// "Kayıtları Getir": a restriction that the database refuses says why, and nothing is read.
void TFrmStokFiyatYonetim::FetchStocks() {
  // The restriction is first tried inside a subquery under 1=2, so the database has to accept its
  // text while no stock comes back. An empty restriction needs no trial.
  const QString where = restriction_->SQLTxt().trimmed();
  if (!where.isEmpty()) {
    try {
      TXQuery test(
          "SELECT * FROM STOKANATOPLAM WHERE 1=2 AND STOKANATOPLAM.STOK_KODU IN (SELECT STOK_KODU FROM "
          "STOKANATOPLAM WHERE " +
          where + ")");
    } catch (const Exception& error) {
      // Leaving here, before LoadStoklar, keeps the stocks of the previous fetch and their ticks
      // in the grid.
      ShowError(error.Message());
      SetFocus(restriction_);
      return;
    }
  }
  // A filter left by MarkStocks(true) would hide stocks of the new list, and the loop at the end
  // would then untick them.
  stock_grid_->ClearFilter();
  editor_->LoadStoklar({.where = where,
                        .order = restriction_->OrderTxt().trimmed(),
                        .price_code = price_code_->Text(),
                        .supplier = supplier_->Text(),
                        .priced_only = priced_only_->Checked()});
  // Bound before the grid is asked for its filtered records, since those numbers are used below as
  // positions in the list just read.
  BindStocks();
  stock_grid_->SetFooterKind(0, fkCount);
  stock_grid_->ApplyBestFit();
  // What the grid's filter hides is not chosen.
  std::vector<int> shown = stock_grid_->FilteredRecords();
  // binary_search needs ascending order. With five rows and 4, 0, 2 shown, the sorted 0, 2, 4
  // leave rows 1 and 3 to be unticked. The loop only takes ticks away; it never sets one.
  std::ranges::sort(shown);
  auto& rows = editor_->StokRows();
  for (int record = 0; record < int(rows.size()); ++record)
    if (!std::ranges::binary_search(shown, record)) rows[record]->Secim = false;
  stock_grid_->ApplyChanges();
}

// Every stock that the grid's filter lets through, or those of them that have prices.
void TFrmStokFiyatYonetim::MarkStocks(bool priced_only) {
  // All ticks go first, hidden rows included, so that afterwards just the rows passing the filter
  // are chosen.
  for (auto& row : editor_->StokRows()) row->Secim = false;
  // The filter must stand before CheckAll, which marks by it. It also stays on afterwards: a later
  // MarkStocks(false) still works within it until FetchStocks clears it.
  if (priced_only)
    stock_grid_->SetFilter(kPricedColumn, ColumnFilter{.texts = QSet<QString>{GetMessageText(-1558)}});
  stock_grid_->CheckAll(0, true);
  stock_grid_->ApplyChanges();
}

// A price code must exist; a margin calculation takes its margin.
void TFrmStokFiyatYonetim::PriceCodeLeft() {
  const QString code = price_code_->Text().trimmed();
  if (code.isEmpty()) return;
  // The editor works on its own copy of the options, so the screen is read into it before the
  // margin is taken and the calculation type is looked at.
  ReadOptions();
  if (!editor_->TakePriceCodeMargin(code)) Abort();
  // Only a margin calculation writes the value back to the screen; with another type the value
  // typed there stays.
  if (editor_->Options().HesaplamaTipi == fhtKarMarji)
    value_->SetText(FloatToStr(editor_->Options().HesaplamaDeger));
}

// The statement stops at the equals sign because the code goes to RequireRow apart from it.
// Nothing is passed to the editor here; FetchStocks reads the code from the edit when it loads the
// stocks.
void TFrmStokFiyatYonetim::SupplierLeft() {
  price_list_form::RequireRow("SELECT CARI_KOD FROM CASABIT WHERE CARI_KOD = ", supplier_->Text().trimmed());
}
