#pragma once

#include <QStringList>
#include <memory>
#include <vector>

#include "forms/child_form.h"

class QProgressBar;
class TCustomEdit;
class TKavBackgroundWorker;
class TKavBitButton;
class TKavCheckBox;
class TKavLabel;
class TKavrelCxGrid;
class TKavSpeedButton;
class TPageControl;
class TRadioGroup;
class TViewKisit;
class TXQuery;

// Makes and removes the configuration codes of many stocks at once: the stocks, their common profile, the
// values to combine, and then the combinations, each with its code.
class TfrmEsnYapSihirbaz : public TFormChild {
 public:
  explicit TfrmEsnYapSihirbaz(const FormOrigin& origin);
  ~TfrmEsnYapSihirbaz() override;

  struct StockRow {
    bool Secim = false;
    QString StokKodu, StokAdi, GrupKodu, Kod1, Kod2, Kod3, Kod4, Kod5, Ozellikler, YapKodVar, OzSira;
  };
  struct ValueRow {
    bool Secim = false;
    // OzText is the feature as the list shows it: its code, with the details also "-" and its description.
    QString OzKod, OzAcik, OzText, DegerKod, DegerAcik;
  };
  struct Value {
    QString code, description;
  };
  struct Feature {
    QString code, description;
    std::vector<Value> values;
  };
  // A stored code of a chosen stock, with its lines.
  struct StoredCode {
    QString stock, code;
    std::vector<std::pair<QString, QString>> lines;
  };
  // A row of the last page: a stock and a value of each row feature; in the grid view, of each feature.
  struct CombinationRow {
    QString stock;
    std::vector<QString> values;
    // One cell in the grid view; one for each value of the column feature in the matrix view.
    std::vector<bool> ticked;
    std::vector<QString> codes;
  };

 private:
  enum WizardPage { kStocks, kProfile, kValues, kCombinations };
  enum LineAction { ktInsert, ktUpdate, ktDelete };

  void BuildScreen() override;
  Node StocksPage();
  Node ProfilePage();
  Node ValuesPage();
  Node CombinationsPage();
  bool CloseQuery() override;
  void DoClose(TCloseAction& action) override;
  void RecordCommand(TKavDS command) override;

  void ShowFrom(WizardPage page);
  void Forward();
  void PageChanged();

  // The stocks.
  void ListStocks();
  bool ChooseStocks();
  void FillStockTable();
  bool ProfilesAgree() const;

  // The profile.
  void LoadProfile();
  void PositionLeft();
  void FeatureLeft();
  void SaveLine(LineAction action);
  void CheckLine(int position, const QString& feature, bool column, bool assortment) const;
  int NextPosition() const;

  // The values.
  void ListValues();
  bool ChooseValues();
  void TickGroup(bool ticked);

  // The combinations.
  bool MatrixView() const;
  void AddCombinationMenu(TKavrelCxGrid& grid);
  void PrepareCombinations();
  void ReadStoredCodes();
  void BuildGridView();
  void BuildMatrixView();
  QString MatchingCode(const QString& stock, const std::vector<std::pair<QString, QString>>& lines) const;
  void TickAll(bool ticked);
  void TickRow(bool ticked);
  void TickColumn(bool ticked);
  void ReadTicks();
  int WorkCount() const;
  void Save();
  void SaveCodes();
  void SaveDone(bool cancelled);
  void EnableScreen(bool enabled);

  QString TempTable() const;
  // A value as the last page shows it: its code, with the details also "-" and its description.
  QString ValueText(const Value& value) const;

  std::vector<StockRow> stocks_;
  std::vector<ValueRow> values_;
  QStringList chosen_stocks_;
  QString first_stock_;
  std::vector<Feature> features_;
  // The features whose values are rows, and the one whose values are columns, in the matrix view.
  std::vector<Feature> row_features_;
  Feature column_feature_;
  std::vector<StoredCode> stored_;
  std::vector<CombinationRow> rows_;
  LineAction line_action_ = ktInsert;
  // Features and values are shown with their descriptions, unless STOK/YAPKOD_SIHIRBAZ_OZELLIKDETAYYOK.
  bool details_ = true;
  // On Oracle, the key of this form's rows in TBLTEMPTABLE_BULK once it has written some.
  QString bulk_key_;

  TPageControl* pages_ = nullptr;
  TViewKisit* restriction_ = nullptr;
  TKavrelCxGrid* stock_grid_ = nullptr;
  TKavrelCxGrid* profile_grid_ = nullptr;
  TKavrelCxGrid* value_grid_ = nullptr;
  TKavrelCxGrid* combination_grid_ = nullptr;
  TCustomEdit* position_ = nullptr;
  TCustomEdit* feature_ = nullptr;
  TCustomEdit* feature_name_ = nullptr;
  TKavCheckBox* column_ = nullptr;
  TKavCheckBox* assortment_ = nullptr;
  TRadioGroup* view_ = nullptr;
  QWidget* row_buttons_ = nullptr;
  TKavBitButton* forward_ = nullptr;
  TKavLabel* status_ = nullptr;
  QProgressBar* progress_ = nullptr;
  std::unique_ptr<TXQuery> profile_;
  std::unique_ptr<TKavBackgroundWorker> worker_;
};
