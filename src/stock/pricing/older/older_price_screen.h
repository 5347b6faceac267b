#pragma once

#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "stock/pricing/older/older_price_rules.h"

class TXQuery;
class TField;

// The price grid as the screen sees it: texts by column and row, row 0 the titles and column 0 the stock
// code followed by a line break.
class PriceCells {
 public:
  virtual ~PriceCells() = default;
  virtual QString Cell(int col, int row) const = 0;
  virtual void SetCell(int col, int row, const QString& text) = 0;
  virtual int RowCount() const = 0;  // with the title row
  virtual void SetRowCount(int count) = 0;
};

// The price options page as the user filled it in.
struct OlderPriceOptions {
  std::optional<TDateTime> start;  // none while the field holds no date
  std::optional<TDateTime> end;
  QString group, price_code, vendor;
  double rate = 0;
  bool rate_enabled = true;   // only the sales screens raise prices
  bool from_purchase = true;  // the rate's base: the purchase prices, else the current sales prices
  bool rounding = false;
  double step = 0.01;
  bool compute = false;  // else list
  QString where, order;  // of the stock restriction
};

// Takes a step of a long run; false asks it to stop.
using OlderPriceProgress = std::function<void(int position, int count)>;

// What the older price screen does, without the window: its columns, the listing, the edits, copying a row
// to the others, saving the grid with its approvals, and the approver's decisions.
class OlderPriceScreen {
 public:
  // The approval of a row that the workflow opens: the side letter and the start date handed in.
  struct Workflow {
    QString AlisSatis;
    TDateTime BasTar = 0;
  };

  explicit OlderPriceScreen(TFormTipi type, std::optional<Workflow> workflow = std::nullopt);
  ~OlderPriceScreen();

  TFormTipi Type() const { return type_; }
  bool InWorkflow() const { return workflow_.has_value(); }
  int Program() const { return OlderPriceProgram(type_); }
  OlderPriceOptions& Options() { return options_; }
  const OlderPriceColumns& Columns() const { return at_; }
  PriceCodeRights& Rights() { return rights_; }
  // (value, text): the local currency as 0, then the company's currencies.
  const std::vector<std::pair<QString, QString>>& Currencies() const { return currencies_; }
  // (letter, text) of the decisions an approver can give.
  static std::vector<std::pair<QString, QString>> StatusChoices();

  // The columns of a new listing; the grid starts again from its single empty row.
  std::vector<OlderPriceColumn> BuildGridColumns();
  QString BuildListQuery() const;

  // The listing's steps, each on the user-interface thread. Filled rows are shown when the grid grows.
  bool OpenList();  // false for an empty result
  // Fills the row from the current record and moves on; false after the last one.
  bool FillRow(int row);
  void Grow(PriceCells& cells, int count);
  void CloseList();

  double Round(double value) const { return RoundOlderPrice(value, options_.rounding ? options_.step : 0); }
  // A price as the grid shows it after an edit.
  static QString EditedPriceText(double value);

  // Stores what an editor gave for the cell, as the grid's editors hand it over; false when it is refused
  // and the old value stays.
  bool StoreEdit(PriceCells& cells, int col, int row, const QString& value);
  bool Changed() const { return changed_; }
  // Whether the row was edited since it was listed.
  bool RowChanged(const PriceCells& cells, int row) const;
  // Copies the row's prices, their T/O marks and perhaps the currency into every row; false when the user
  // said no.
  bool CopyRow(PriceCells& cells, int row, const OlderPriceProgress& progress = {});
  // The first row of the stock; 0 when none.
  static int FindStock(const PriceCells& cells, const QString& code);
  // The stock code of a row, without its line break and the current-row mark.
  static QString StockOf(const PriceCells& cells, int row);
  void MarkCurrentRow(PriceCells& cells, int row);

  // Writes the rows ("T" all, "D" the changed ones) in one transaction; false with the message shown.
  bool SavePrices(PriceCells& cells, QChar kind, const OlderPriceProgress& progress = {});
  void SetAllStatuses(PriceCells& cells, const QString& letter);
  // Hands the decisions of the rows to the workflow; false when one failed (shown) and the list must be
  // listed again.
  bool ApplyStatuses(PriceCells& cells, const OlderPriceProgress& progress = {});
  // What the window shows when it closes after the decisions.
  const QString& ClosingMessage() const { return closing_message_; }

 private:
  struct SideFields {
    TField *a_s = nullptr, *price[4] = {}, *currency = nullptr, *old[4] = {}, *old_currency = nullptr,
           *group = nullptr;
  };
  void SavePriceSide(const PriceCells& cells, int row, QChar side);
  void StartPriceApproval(bool insert, int& number, QString& state, const QString& stock, TXQuery& record);
  void ApplyStatus(int number, const QString& status, const QString& description);
  QString ListPrice(const TField* field) const;
  void FillSide(QStringList& texts, const OlderSideColumns& at, const SideFields& fields) const;

  TFormTipi type_;
  std::optional<Workflow> workflow_;
  OlderPriceOptions options_;
  OlderPriceColumns at_;
  PriceCodeRights rights_;
  std::vector<std::pair<QString, QString>> currencies_;
  int price_decimals_ = 2;
  bool changed_ = false;
  int current_row_ = 1;
  QString closing_message_;

  std::unique_ptr<TXQuery> list_;
  SideFields a_, s_;
  TField *code_ = nullptr, *name_ = nullptr, *start_ = nullptr, *end_ = nullptr, *number_ = nullptr;
  int column_count_ = 0;
  std::map<int, QStringList> filled_;  // rows filled beyond the grid's count
};
