// The lists page: the lists of the user's branch and the rows of the one it stands on.
#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "core/baselib/messages.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"
#include "stock/pricing/lists/price_list_form.h"
#include "stock/pricing/lists/price_list_form_support.h"

namespace {

namespace msg {
constexpr int kBusinessUnit = 1907;
constexpr int kBranch = 1588;
constexpr int kStockCode = 1054;
constexpr int kStockName = 507;
constexpr int kPriceCode = 1202;
constexpr int kPurchaseType = -194;
constexpr int kSaleType = -195;
constexpr int kPrice = 511;  // to 514
constexpr int kListsFailed = -95202;
}  // namespace msg

}  // namespace

Node TFrmStokFiyatYonetim::ListsPage() {
  const bool detailed = editor_->Detailed();
  const bool variants = detailed && GV().EsnekYapVarMi;
  GridColumns lists{
      {.DataField = "FIYATLISTEKODU", .Title = -97507, .ColVisible = detailed},
      {.DataField = "A_S",
       .Title = -97513,
       .Items = {{"A", GetMessageText(msg::kPurchaseType)}, {"S", GetMessageText(msg::kSaleType)}}},
      {.DataField = "BASTAR", .Title = -97512},
      {.DataField = "BITTAR", .Title = -97511},
      {.DataField = "FIYATLISTEACIK", .Title = -97510, .TakesSpareRoom = true},
      {.DataField = "FIYATGRUBU", .Title = -97509},
      {.DataField = "KAYIT_SUBE_KODU", .Title = -97508, .Alignment = Qt::AlignRight | Qt::AlignVCenter},
  };
  GridColumns rows{
      {.DataField = "STOK_KODU", .Title = msg::kStockCode},
      {.DataField = "STOK_ADI", .Title = msg::kStockName, .TakesSpareRoom = true},
      // The code of the rows' list stands in the list above them.
      {.DataField = "FIYATLISTEKODU", .Title = -97507, .ColVisible = false},
      {.DataField = "YAPKOD", .Title = 1982, .ColVisible = variants},
      {.DataField = "YAPACK", .Title = 2401, .ColVisible = variants},
      {.DataField = "CLC_OLCUBR", .Title = -97506, .ColVisible = detailed},
      {.DataField = "CLC_DOVIZISIM", .Title = -97505},
  };
  for (int n = 1; n <= 4; ++n)
    rows.push_back(
        {.DataField = "FIYAT" + QString::number(n), .Title = msg::kPrice + n - 1, .KDSType = kdstFiyat});
  rows.push_back({.DataField = "FIYATKODU", .Title = msg::kPriceCode});
  rows.push_back({.DataField = "SATICI_KODU", .Title = -97504});
  rows.push_back({.DataField = "GRUP_KODU", .Title = -97503});
  for (int n = 1; n <= 5; ++n)
    rows.push_back(
        {.DataField = "KOD_" + QString::number(n), .Title = GetMessageText(-97502) + QString::number(n)});
  rows.push_back({.DataField = "ISLETME_KODU", .Title = msg::kBusinessUnit});
  rows.push_back({.DataField = "SUBE_KODU", .Title = msg::kBranch});
  rows.push_back({.DataField = "INCKEYNO", .Title = "INCKEYNO", .ColVisible = false});
  return Column{
      ToolBar{ToolButton("actQuery", -97986).OnClick([this] { RefreshListelerim(list_side_); })},
      SplitColumn{
          Group(-97500,
                ListGrid(lists).Name("cxFiyatListeTableViewMas").As(lists_grid_).OnFocusRowChanged([this] {
                  ShowListRows();
                })),
          Group(-97876, ListGrid(rows).Name("cxFiyatListeTableViewTra").As(list_rows_grid_)),
      }
          .Stretch(),
  };
}

void TFrmStokFiyatYonetim::RefreshListelerim(int side) {
  list_side_ = side;
  try {
    lists_ = std::make_unique<TXQuery>(editor_->ListsSql(side));
    lists_grid_->BindToQuery(*lists_);

    ShowListRows();
  } catch (const Exception& error) {
    ShowInfo(GetMessageText(msg::kListsFailed) + error.Message());
    return;
  }
  lists_shown_ = true;
  pages_->SetActivePage(lists_page_);
}

// The rows of the list that the master grid stands on.
void TFrmStokFiyatYonetim::ShowListRows() {
  const TQueryData* list = lists_grid_->GetItem(lists_grid_->FocusedRecord());
  if (!list) {
    list_rows_.reset();
    list_rows_grid_->ClearItems();
    return;
  }
  PriceListEditor::ListKey key{.FiyatListeKodu = list->Values.value("FIYATLISTEKODU").toString(),
                               .AlisSatis = list->Values.value("A_S").toString(),
                               .BasTar = VarToDateTime(list->Values.value("BASTAR")),
                               .FiyatGrup = list->Values.value("FIYATGRUBU").toString()};
  // The grid keeps an open end date as its first day.
  if (const TDateTime end = VarToDateTime(list->Values.value("BITTAR"));
      end > price_list_form::kGridEmptyDate)
    key.BitTar = end;
  list_rows_ = std::make_unique<TXQuery>(editor_->ListRowsSql(list_side_, key));
  list_rows_grid_->BindToQuery(*list_rows_);
}
