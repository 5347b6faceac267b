#pragma once

#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "production/mrp/memory_index.h"
#include "stock/pricing/lists/price_list_data.h"
#include "stock/pricing/lists/price_rows.h"
#include "stock/pricing/lists/stock_choice.h"

class TSubeDataManager;
class TBaseExcel;

// The rows of the price list on the screen: loaded from the price rows of the list and of the one before it,
// changed by calculation or read from a spreadsheet, and saved as batches of upserts, one a business unit and
// branch of the list.
class TStokFiyatDataManager {
 public:
  TStokFiyatDataManager(TStokFiyatFilterData& filter, TSubeDataManager* branches);
  ~TStokFiyatDataManager();

  // Loads the rows, from the database or from a spreadsheet, and works out where the save writes them.
  void Calistir();
  void ClearRows();

  std::vector<std::unique_ptr<TStokData>>& StokFiyatList() { return FStokFiyatList; }
  const std::vector<TStokData*>& StokFiyatSecimList() const { return FStokFiyatSecimList; }
  TStokData* Find(const QString& key);
  // The business units and branches that a save writes: "unit=branch", -1 for all.
  const QStringList& IsletmeSubeKodList() const { return FIsletmeSubeKodList; }
  const QString& XQData() const { return FRowSql; }

  // The row SELECT for the filter, after the temporary tables are filled.
  void PrepareQuery();
  void BuildIsletmeSubeKodList();

  // Recomputes the chosen rows from their previous prices.
  void ReflectPriceCalculation(const TStokFiyatYansitParamData& parameters);
  // Replaces the rows with the accepted lines of a spreadsheet.
  void ImportFromExcel();
  // Checks one spreadsheet line, setting its status.
  void Validation(TBaseExcel& line) const;

  // Saving.
  void InitializeBatch() { batch_blocks_.clear(); }
  void AddToBatchQuery(QChar side, const QString& stock, int currency, int unit, double price1, double price2,
                       double price3, double price4, const QString& variant);
  void BatchQueryCalistir();
  // How many statements each block of the last run held.
  const std::vector<int>& LastBatchBlocks() const { return last_blocks_; }
  void SaveStokFiyatMas(const TStokFiyatMas& header);
  bool DeleteStokFiyatMas(const TStokFiyatMas& header);

  std::function<void(TStokFiyatDataManager&)> OnReflectPriceCalculationCompleted;
  std::function<void(TStokFiyatDataManager&, TStokData*)> OnReflectingPriceCalculation;
  std::function<void(const std::vector<std::shared_ptr<TBaseExcel>>&)> OnImportExcelCompleted;

 private:
  // The text of a block of the batch's statements, as it is sent, and how many items it holds.
  struct BatchBlock {
    QString text;
    int items = 0;
    bool ended = false;  // the text has its end
  };
  static QStringView BlockEnd();

  void CreateIndexes();
  void PrepareTempTables() const;
  void FillTempTables() const;
  void LoadRows();
  void AddRow(std::unique_ptr<TStokData> row);
  void StokDataSelected(TStokData& row);
  QString BuildSelectSQL(bool second_part) const;
  struct UpsertParts;
  const UpsertParts& CurrentUpsertParts() const;
  // Puts the statements of an item at the end of the text, each after a line break.
  void AppendUpsertSQL(QString& text, QChar side, const QString& stock, int currency, int unit,
                       const std::array<double, 4>& prices, const QString& variant) const;

  TStokFiyatFilterData& FStokFiyatFilterData;
  TSubeDataManager* FSubeDataManager;
  std::vector<std::unique_ptr<TStokData>> FStokFiyatList;
  std::vector<TStokData*> FStokFiyatSecimList;
  std::unique_ptr<TMemoryIndex<QString, TStokData>> FStokMemDict;
  std::unique_ptr<TMemoryIndex<QString, TYapKodItem>> FYapKodMemDict;
  std::vector<BatchBlock> batch_blocks_;
  QStringList FIsletmeSubeKodList;
  QString FRowSql;
  std::vector<int> last_blocks_;
  mutable std::shared_ptr<const UpsertParts> upsert_parts_;  // made where it is defined
};

// The price of a calculation kind from a base price.
double PriceByCalculation(TFiyatHesaplamaTipi kind, double base, double value);
