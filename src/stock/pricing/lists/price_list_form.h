#pragma once

#include <memory>

#include "forms/child_form.h"
#include "stock/pricing/lists/price_list_editor.h"

class TViewKisit;
class TUretimCollapsiblePanel;
class TCustomEdit;
class TKavCheckBox;
class TKavComboBox;
class TKavrelCxGrid;
class TPageControl;
class TTabSheet;
class TKavBitButton;
class TKavBackgroundWorker;
class TXQuery;
class TPopupMenu;
class QWidget;
class QLabel;

// "Stok Fiyat Listesi Tanımlama": describes a price list, chooses its branches and stocks, edits its prices
// and saves them; the last page lists the lists. Opened for an approval it shows only the prices of one list.
class TFrmStokFiyatYonetim : public TFormChild {
 public:
  explicit TFrmStokFiyatYonetim(const FormOrigin& origin = {});
  // For an approval of the rows of one list.
  TFrmStokFiyatYonetim(const FormOrigin& origin, const QString& side, const QString& list, TDateTime start);
  ~TFrmStokFiyatYonetim() override;

  PriceListEditor& Editor() { return *editor_; }
  // The steps of the Next button.
  void Next();
  void Save(TFiyatKayitSecenek choice);
  void ResetForm();
  void DeleteList();
  void RefreshListelerim(int side);
  TKavrelCxGrid& PriceGrid() const { return *price_grid_; }
  TKavrelCxGrid& StockGrid() const { return *stock_grid_; }

  // Typed options of a list that has not been saved, or prices changed in the grid.
  bool HasTypedChanges() const override;

 protected:
  void RecordCommand(TKavDS command) override;
  bool CloseQuery() override;

 private:
  void BuildScreen() override;
  void Activate() override;
  Node OptionsPage();
  template <typename Boxes>
  Node CheckAllButtons(const QString& list, Boxes& boxes);
  void ShowStepInfo(int step);
  Node BranchPage();
  Node StockPage();
  Node PricePage();
  Node ListsPage();

  void ListCodeLookup(TCustomEdit* edit, TKavComboBox* side);
  void ShowOptions();
  void ReadOptions();
  void LoadFiyatListesi();
  void PnlFiyatBilgiDetaysizExit();
  void ApplyListeFiyatDurum();
  void BindBranches();
  void BindStocks();
  void BuildFiyatGrid();
  void BindPrices();
  void ShowPage(TTabSheet* page);
  // A page chosen from the tool bar, as by its tab.
  void GoTo(TTabSheet* page);
  void UpdatePageTabs();
  bool VariantBoxShown() const;
  // The enabling rules of the options page.
  void SourceRule();
  void SourceTypeRule();
  void ChangeRule();
  void UpdateMarginEntry(bool offered);
  void PrepareStokSecimColumns();
  void PrepareStokKisit();
  // Typed prices or options of a list that is not stored are not thrown away without a question.
  bool MayStartAfresh(bool header_saved) const;
  bool PricesTyped() const;
  bool OptionsTyped() const;
  void FetchStocks();
  void MarkStocks(bool priced_only);
  void PriceCodeLeft();
  void SupplierLeft();
  void SaveFinished(bool cancelled);
  void BuildMenus();
  void MarkAll(bool chosen);
  void ChooseAllBranches(bool chosen);
  void ReflectActiveRow(bool chosen_only);
  const TStokData* FocusedPriceRow() const;
  void ShowStockCard();
  void ShowVariant();
  void ExportPrices();
  void ShowListRows();
  // The price page is on the screen with the grid of a list.
  bool PricesShown() const;

  std::unique_ptr<PriceListEditor> editor_;
  TPageControl* pages_ = nullptr;
  TTabSheet *options_page_ = nullptr, *branch_page_ = nullptr, *stock_page_ = nullptr, *price_page_ = nullptr,
            *lists_page_ = nullptr;
  TCustomEdit *code_ = nullptr, *description_ = nullptr, *start_ = nullptr, *end_ = nullptr,
              *group_ = nullptr;
  TKavComboBox *type_ = nullptr, *source_type_ = nullptr, *calculation_ = nullptr;
  TKavCheckBox *from_source_ = nullptr, *change_ = nullptr, *variants_ = nullptr, *priced_only_ = nullptr;
  TCustomEdit *source_code_ = nullptr, *source_start_ = nullptr, *source_end_ = nullptr,
              *source_group_ = nullptr;
  TCustomEdit *value_ = nullptr, *price_code_ = nullptr, *supplier_ = nullptr;
  TViewKisit* restriction_ = nullptr;
  TUretimCollapsiblePanel* restriction_panel_ = nullptr;
  QWidget* restriction_box_ = nullptr;
  std::array<TKavCheckBox*, 5> units_{};
  std::vector<TKavCheckBox*> currencies_;
  TKavrelCxGrid *branch_grid_ = nullptr, *stock_grid_ = nullptr, *price_grid_ = nullptr;
  TKavrelCxGrid *lists_grid_ = nullptr, *list_rows_grid_ = nullptr;
  TKavBitButton* next_ = nullptr;
  QWidget *bottom_ = nullptr, *tools_ = nullptr;
  QWidget *mark_button_ = nullptr, *unmark_button_ = nullptr, *import_button_ = nullptr;
  QWidget *lists_button_ = nullptr, *reflect_button_ = nullptr, *status_button_ = nullptr,
          *save_button_ = nullptr;
  TPopupMenu *lists_menu_ = nullptr, *reflect_menu_ = nullptr, *status_menu_ = nullptr, *save_menu_ = nullptr;
  int list_side_ = lftAlisSatis;
  bool lists_shown_ = false;
  std::vector<int> price_codes_;
  std::unique_ptr<TXQuery> lists_, list_rows_;
  TFiyatKayitSecenek choice_ = fksHepsi;
  bool saved_ = false;
  // The Next button is moving the pages.
  bool from_forward_ = false;
  bool activated_ = false;
  std::array<QLabel*, 3> info_{};
  // What closes the approver's window once his decisions are recorded.
  QString closing_message_;
  std::unique_ptr<TKavBackgroundWorker> worker_;
};
