#pragma once

#include <QElapsedTimer>
#include <memory>

#include "forms/child_form.h"
#include "stock/pricing/older/older_price_listing.h"
#include "stock/pricing/older/older_price_screen.h"

class QProgressBar;
class QWidget;
class TCustomEdit;
class TKavCheckBox;
class TKavComboBox;
class TKavCompGrid;
class TPageControl;
class TRadioGroup;
class TTabSheet;
class TViewKisit;

// "Stok Fiyat İşlemleri": the dated prices of many cards for one start date and price group, listed, computed
// and edited in a grid, and saved a row a side. Opened for an approval it shows the rows that wait for the
// user, who decides on each.
class TfrmStokFiy : public TFormChild, private OlderPriceListingSteps {
 public:
  TfrmStokFiy(const FormOrigin& origin, TFormTipi type);
  // For the approval of the rows of a side ("A" or "S").
  TfrmStokFiy(const FormOrigin& origin, const QString& side, TDateTime start);
  ~TfrmStokFiy() override;

  OlderPriceScreen& Screen() { return *screen_; }
  PriceCells& Cells() { return *cells_; }
  TKavCompGrid& Grid() const { return *grid_; }
  // Lists again from the options; the grid fills in the background.
  void ReloadPrices();
  void StopListing();
  bool Listing() const { return listing_ != nullptr; }

 protected:
  bool CloseQuery() override;

 private:
  void BuildScreen() override;
  Node RestrictionPage();
  Node OptionsPage();
  Node PricePage();
  Node Editors();
  void ReadOptions();
  void ResetOptions();
  bool PageChanging();
  void PageChanged();
  void StockLeft();
  void StartListing();
  void ApplyColumns(const std::vector<OlderPriceColumn>& columns);
  QWidget* EditorOf(int col) const;
  void LoadEditor(int col, const QString& text);
  void StoreEditor(int col, int row, QString& text);
  void Save(QChar kind);
  void Progress(int position, int count);

  bool BeginListing() override;
  bool FillListingRows(int& row, int limit) override;
  void GrowListing(int row_count) override;
  void EndListing() override;

  std::unique_ptr<OlderPriceScreen> screen_;
  std::unique_ptr<PriceCells> cells_;
  std::unique_ptr<TStokFiyatDok> listing_;
  std::vector<OlderPriceColumn> columns_;
  bool may_list_ = false;  // the user may work with the chosen price code
  bool barcode_file_ = false;
  QElapsedTimer shown_;  // since the growing grid was last painted

  TPageControl* pages_ = nullptr;
  TTabSheet *restriction_page_ = nullptr, *options_page_ = nullptr, *price_page_ = nullptr;
  TViewKisit* restriction_ = nullptr;
  TCustomEdit *start_ = nullptr, *end_ = nullptr, *group_ = nullptr, *price_code_ = nullptr,
              *vendor_ = nullptr, *rate_ = nullptr, *stock_ = nullptr, *stock_name_ = nullptr;
  TKavComboBox *base_ = nullptr, *step_ = nullptr, *all_statuses_ = nullptr;
  TKavCheckBox* rounding_ = nullptr;
  TRadioGroup* mode_ = nullptr;
  QWidget *busy_ = nullptr, *tools_ = nullptr, *statuses_ = nullptr;
  QWidget *save_all_ = nullptr, *copy_row_ = nullptr, *save_changed_ = nullptr;
  TKavCompGrid* grid_ = nullptr;
  QProgressBar* progress_ = nullptr;
  TCustomEdit *date_editor_ = nullptr, *price_editor_ = nullptr, *text_editor_ = nullptr;
  TKavCheckBox* tick_editor_ = nullptr;
  TKavComboBox *currency_editor_ = nullptr, *status_editor_ = nullptr;
};
