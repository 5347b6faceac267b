#pragma once

#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

#include "platform/office/workbook_reader.h"
#include "stock/pricing/lists/price_list_headers.h"
#include "stock/pricing/lists/price_list_objects.h"

// Price lists side by side: a row a stock (or a stock, feature and value), a column a chosen list, showing
// and taking one of the four prices. The stocks are those of the filter table, which the caller fills.
class PriceListComparison {
 public:
  // The lists whose headers meet `restriction` are offered; `side` is A, S or H for both.
  PriceListComparison(const QString& restriction, int price_number, const QString& side, int currency,
                      bool features);

  // An offered list, and whether the user ticked it.
  struct Offer {
    bool checked = false;
    std::unique_ptr<TFiyatList> list;
  };
  std::vector<Offer>& Offers() { return offers_; }

  struct Row {
    QString stokkodu, OzMasKod, OzDegerKod, stokAdi, OzMasAcik, OzDegerAcik;
    QString Key() const { return (stokkodu + OzMasKod + OzDegerKod).trimmed(); }
  };
  const std::vector<Row>& Rows() const { return rows_; }

  // The columns of prices follow the fixed ones, a list each, in the order they were first shown.
  int FixedColumns() const { return features_ ? 6 : 2; }
  int ListCount() const { return int(shown_.size()); }
  TFiyatList& ListAt(int index) const { return *shown_.at(index).list; }
  bool Visible(int index) const { return shown_.at(index).visible; }
  // A column beyond the last that a row can refer to shows no prices and takes none.
  static constexpr int kMostLists = 256;

  // Shows the ticked lists and hides the others, whose edits are then no longer saved; builds the rows the
  // first time. Refuses to show more lists than a row can refer to.
  void Refresh(bool after_import = false);
  // The text or price of a cell; a price column without a line shows 0.
  QVariant Value(int row, int column) const;
  // A price typed into a column.
  void SetValue(int row, int column, const QVariant& value);
  // Saves each changed list and reads it again; false when there was none.
  bool SaveAll();
  void Save(int list);
  // Copies the list under the header, as a new column; nothing without a price group.
  void Copy(int list, const TFiyUstBilgi& header);
  // Each column from the fifth on is a list, whose header begins with its code and "_". A column whose
  // code has no header asks `ask` for one, and is dropped when none comes.
  void Import(const SheetRows& sheet, const std::function<TFiyUstBilgi()>& ask);

  QString Where() const { return where_; }

 private:
  struct Shown {
    TFiyatList* list;
    bool visible = true;
  };
  void LoadOffers();
  void BuildRows();
  // Gives each list a blank line for each row that it has none for.
  void OfferLines(const Row& row);
  int Show(TFiyatList& list);
  TFiyatListItem* LineOf(int row, int list) const;
  std::unique_ptr<TFiyatList> NewList() const;
  void Adopt(std::unique_ptr<TFiyatList> list);

  QString where_;
  int price_number_;
  QString side_;
  bool features_;
  std::vector<Offer> offers_;
  std::vector<std::unique_ptr<TFiyatList>> own_;  // copies and imports
  std::vector<Shown> shown_;
  std::vector<Row> rows_;
  bool started_ = false;
};

// Makes the filter table hold the stocks of `stocks_sql`.
void FillPriceListFilter(const QString& stocks_sql);
