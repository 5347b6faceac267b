// The prices page: the price grid, its columns and cells, the marks and the export.
#include <algorithm>

#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "core/baselib/messages.h"
#include "core/baselib/warning.h"
#include "core/rights/program_rights.h"
#include "platform/base/scope_exit.h"
#include "platform/ui/popup_menu.h"
#include "stock/pricing/lists/price_list_form.h"
#include "stock/pricing/lists/price_list_form_support.h"

namespace {

namespace msg {
constexpr int kSaveDecisions = 2475;
constexpr int kNoExportRight = -7032;
}  // namespace msg

// Caption message of a price grid column by its code, 0 for none.
constexpr int kPriceCaptions[39] = {2856, 1054, 507,  1982, 2401, 1202, -6212, 757,  603,  -807,
                                    2117, 2118, 779,  2119, 2120, 779,  2121,  2122, 779,  2123,
                                    2124, 0,    2117, 2127, 779,  2119, 2128,  779,  2121, 2129,
                                    779,  2123, 2130, 2472, 592,  2471, 0,     1213, 1214};

// Over the rows of the price data manager, a column a code.
class PriceRowsSource : public GridSource {
 public:
  PriceRowsSource(TStokFiyatDataManager& rows, std::vector<int> codes)
      : rows_(rows), codes_(std::move(codes)) {}
  int RecordCount() const override { return int(rows_.StokFiyatList().size()); }
  QVariant Value(int record, int column) const override {
    return PriceCell(*rows_.StokFiyatList()[record], codes_[column]);
  }
  void SetValue(int record, int column, const QVariant& value) override {
    SetPriceCell(*rows_.StokFiyatList()[record], codes_[column], value);
  }

 private:
  TStokFiyatDataManager& rows_;
  std::vector<int> codes_;
};

}  // namespace

Node TFrmStokFiyatYonetim::PricePage() {
  const bool workflow = editor_->InWorkflow();
  return Column{
      Label("").Name("pnlInfoStokFiyat3").As(info_[2]),
      Buttons{
          Button("tbFiyatTumunuSec", -97531).Visible(!workflow).As(mark_button_).OnClick([this] {
            MarkAll(true);
          }),
          Button("tbFiyatTumunuKaldir", -97530).Visible(!workflow).As(unmark_button_).OnClick([this] {
            MarkAll(false);
          }),
          Button("tbExcelGonder", -96501).Visible(!workflow).OnClick([this] { ExportPrices(); }),
          Button("tbExcelOku", -96502).Visible(!workflow).As(import_button_).OnClick([this] {
            editor_->ImportFiyatlar();
            // The columns are made again only for the variant codes that the sheet brought.
            const auto& rows = editor_->Rows().StokFiyatList();
            if (std::ranges::any_of(rows, [](const auto& row) { return !row->YapKod.isEmpty(); }))
              BuildFiyatGrid();
            BindPrices();
          }),
          Button("tbSatirlaraYansit", -96503).Visible(!workflow).As(reflect_button_).OnClick([this] {
            reflect_menu_->PopupBelow(*reflect_button_);
          }),
          Button("tbDurumDegistir", -96504).Visible(workflow).As(status_button_).OnClick([this] {
            status_menu_->PopupBelow(*status_button_);
          }),
          Button("tbKaydet", workflow ? GetMessageText(msg::kSaveDecisions) : GetMessageText(-96505))
              .As(save_button_)
              .OnClick([this] { save_menu_->PopupBelow(*save_button_); }),
          Spacer(),
      }
          .Name("TBFiyatGirisIslemler"),
      ListGrid({}).Name("cxFiyatGiris").As(price_grid_).Stretch(),
  };
}

void TFrmStokFiyatYonetim::MarkAll(bool chosen) {
  for (auto& row : editor_->Rows().StokFiyatList()) row->SetSecim(chosen);
  price_grid_->ApplyChanges();
}

bool TFrmStokFiyatYonetim::PricesShown() const {
  return pages_->ActivePage() == price_page_ && editor_->Header() &&
         editor_->Filter().CurrStokFiyatMas == editor_->Header();
}

// The rows as they are, with the currency and, for detailed lists, the unit numbers, which the grid hides.
void TFrmStokFiyatYonetim::ExportPrices() {
  if (!PricesShown()) return;
  const int program = editor_->Options().FiyatTipi == lftAlis    ? 280
                      : editor_->Options().FiyatTipi == lftSatis ? 281
                                                                 : 336;
  if (!HasExcelExportRight(4, program)) return ShowError(msg::kNoExportRight);
  std::vector<std::pair<int, bool>> shown;
  for (int column = 0; column < int(price_codes_.size()); ++column) {
    const int code = price_codes_[column];
    const bool visible = code == 0 ? false : code == 8 || (code == 6 && editor_->Detailed()) ? true : false;
    if (code == 0 || code == 8 || (code == 6 && editor_->Detailed())) {
      shown.emplace_back(column, price_grid_->ColumnAt(column).ColVisible);
      price_grid_->EditColumn(column).ColVisible = visible;
    }
  }
  const ScopeExit restore([&] {
    for (const auto& [column, visible] : shown) price_grid_->EditColumn(column).ColVisible = visible;
  });
  GridExcelAktar(this, *price_grid_, false);
}

void TFrmStokFiyatYonetim::BuildFiyatGrid() {
  editor_->BuildParamData();
  price_codes_ = editor_->PriceGridCodes();
  const bool workflow = editor_->InWorkflow();
  const bool browse = editor_->Status() == lftDurumBrowse;
  GridColumns columns;
  for (const int code : price_codes_) {
    GridColumn column{.Title = kPriceCaptions[code] == 0 ? QString("Degisti")
                                                         : GetMessageText(kPriceCaptions[code])};
    column.Name = "Col_" + QString::number(code);
    const bool price = IsPriceCode(code), rate = IsRateCode(code);
    if (price || rate || (code >= 10 && code <= 32)) {
      column.KDSType = rate ? kdstOran : kdstFiyat;
      column.Alignment = Qt::AlignRight;
    }
    if (code == 0) {
      column.GridColumnType = CtypeBoolean;
      column.FooterKind = fkCount;
      column.FooterFormat = price_list_form::CountFooter();
    }
    if (code == 1) column.Width = 120;
    if (code == 2) column.Width = 200;
    if (code == 33 || code == 34) column.Width = 250;
    if (code == 6 || code == 8 || code == 36) column.ColVisible = false;
    // The approver gives each row its status; its comment is only read.
    column.EnableEditing = workflow ? code == 33 : !browse && (code == 0 || price || rate);
    if (code == 33)
      column.Items = {{"B", GetModulMessageText(17, 38)},
                      {"O", GetModulMessageText(18, 38)},
                      {"R", GetModulMessageText(19, 38)},
                      {"I", GetModulMessageText(93, 38)}};
    columns.push_back(column);
  }
  price_grid_->SetColumns(columns);
  // Each price and its old price and ratio in a colour of their own.
  price_grid_->OnGetContentStyle = [this](int, int column, CellStyle& style) {
    if (column < 0 || column >= int(price_codes_.size())) return;
    const int code = price_codes_[column] >= 22 ? price_codes_[column] - 12 : price_codes_[column];
    if (code == 10 || code == 11) style.background = QColor(72, 156, 223);
    if (code >= 12 && code <= 14) style.background = QColor(72, 191, 145);
    if (code >= 15 && code <= 17) style.background = QColor(72, 176, 223);
    if (code >= 18 && code <= 20) style.background = QColor(48, 174, 149);
  };
}

void TFrmStokFiyatYonetim::BindPrices() {
  price_grid_->SetSource(std::make_unique<PriceRowsSource>(editor_->Rows(), price_codes_));
}
