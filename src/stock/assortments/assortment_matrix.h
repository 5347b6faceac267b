#pragma once

#include <QString>
#include <functional>
#include <map>
#include <vector>

#include "stock/variants/variant_core.h"
#include "stock/variants/variant_features.h"

// The assortment matrix of the combination entry: the combinations of the row features down (with an
// assortment, the values of its main feature), the values of the column feature across, a quantity in each
// cell that has a stored configuration code. With an assortment each row is a pack whose cells keep their
// proportions when its total or its number of sets changes.
class AssortmentMatrix {
 public:
  struct Column {
    QString code;
    QString description;
  };
  struct Row {
    std::vector<QString> values;  // a value code for each row feature
    QString label;                // the values with their descriptions, one a line
    std::vector<QString> codes;   // a configuration code for each column; empty where there is none
    std::vector<double> cells;
    double price = 0;
    bool has_price = false;
    bool included = true;
    double sets = 1;
    double pack_total = 0;     // the cells of one set
    std::vector<double> pack;  // one set's cell quantities
    bool hidden = false;
  };
  // A value of the caller's input lines for a code: 0 the quantity, 1 the key, 2 the price.
  using InputValue = std::function<double(int kind, const QString& code)>;

  // False when the stock has no column feature, or no row feature.
  // Whether the assortment lays values of a feature across, as its matrix would.
  static bool AssortmentHasColumns(const QString& stock, const QString& assortment);
  bool Load(const QString& stock, const QString& assortment, bool is_assortment, const QString& warehouse,
            bool has_input, const InputValue& input);

  // The pack of the row is taken as many times as the total holds it; a total that is no whole number of
  // packs, or a pack that holds nothing, is refused with the message to show.
  bool ApplyRowTotal(int row, double total, QString& refusal);
  void ApplyRowSetCount(int row, double sets);
  void SetCell(int row, int column, double quantity);
  void ToggleInclude(int row);
  void ClearColumn(int column);

  double RowTotal(int row) const;
  double ColumnTotal(int column) const;
  double GrandTotal() const;
  // The code's balance in the warehouse; none when it has no stored balance.
  const double* Balance(const QString& code) const;

  // The chosen lines: of the included rows with an assortment, of every row without one.
  std::vector<TKombinasyonKalemRec> Lines(const InputValue& input) const;

  bool IsAsorti() const { return is_assortment_; }
  const TEsnOzellikler& RowFeatures() const { return features_; }
  const QString& ColumnFeature() const { return column_feature_; }
  const QString& AssortmentName() const { return assortment_name_; }
  const std::vector<Column>& Columns() const { return columns_; }
  const std::vector<Row>& Rows() const { return rows_; }

 private:
  void ReadColumns(const QString& stock, const QString& assortment);
  void ReadPacks(const QString& stock, const QString& assortment);
  QString UsedValuesRestriction(const QString& stock) const;
  void ReadStoredCodes(const QString& stock, const QString& warehouse);

  bool is_assortment_ = false;
  QString column_feature_;
  QString assortment_name_;
  TEsnOzellikler features_;
  std::vector<Column> columns_;
  std::vector<Row> rows_;
  // By the row's key and the column's value.
  std::map<QString, double> pack_quantities_;
  std::map<QString, QString> codes_;
  std::map<QString, double> balances_;
};
