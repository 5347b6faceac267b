#pragma once

#include <functional>
#include <vector>

#include "stock/variants/assortment_records.h"
#include "stock/variants/variant_core.h"

class TGnlFat;

// The two-feature assortment entry: a row for each value of the stock's assortment feature (A), the number
// of sets of it, the price of a set and the assortment's balance in the warehouse; each set holds the
// quantities of the values of the other feature (B) that the assortment gives.
class AssortmentSets {
 public:
  // A value of the caller's input lines for a code and assortment: 0 the quantity, 1 the key, 2 the price,
  // 3 the currency price, 4 the currency.
  using InputValue = std::function<double(int kind, const QString& code, const QString& assortment)>;

  struct Context {
    QString stock, assortment;
    int warehouse = 0;
    TGnlFat* document = nullptr;  // the calling document, if any
    int line = -1;                // the place of its line
    bool price_system = false;
  };

  void Load(const Context& context, bool has_input, const InputValue& input);

  std::vector<TAozdeger>& Rows() { return rows_; }
  const std::vector<TAozdeger>& Rows() const { return rows_; }
  // The cells of the first row, whose B values title the columns.
  int CellCount() const;
  double RowTotal(int row) const;

  // The number of sets of a row; the text of a warning when they take the balance below 0, else empty.
  QString SetSets(int row, int sets);
  // A price is typed only where no price group decides it.
  bool PriceTyped() const { return price_group_.isEmpty(); }
  void SetPrice(int row, double price);
  // A new warehouse reads the balance of every row again.
  void SetWarehouse(int warehouse);
  int Warehouse() const { return context_.warehouse; }
  // A new group prices every row by it; a new document takes the group's currency.
  void SetPriceGroup(const QString& group);
  const QString& PriceGroup() const { return price_group_; }
  void SetProject(const QString& project) { project_ = project; }
  const QString& Project() const { return project_; }

  // A line for every cell with a code, of every row, with its quantity, the row's price and the caller's key.
  std::vector<TKombinasyonKalemRec> Lines() const;

 private:
  void ReadDocumentDefaults();
  void Price(TAozdeger& row, bool always);
  void ReadBalance(TAozdeger& row);
  QChar DocumentDirection() const;
  bool WarnsOfNegativeBalance() const;

  Context context_;
  QString price_group_, project_;
  std::vector<TAozdeger> rows_;
};
