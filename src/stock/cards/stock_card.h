#pragma once

#include <QString>
#include <array>
#include <optional>

class TDataSet;
class TXQuery;

inline constexpr int kStockCardProgram = 16;

// The letters of STSABITEK.TUR.
namespace stock_type {
constexpr char kProduct = 'M';
constexpr char kSemiFinished = 'Y';
constexpr char kSemiProduct = 'A';
constexpr char kRawMaterial = 'I';
constexpr char kPackaging = 'B';
constexpr char kTradeGoods = 'T';
constexpr char kOther = 'D';
constexpr char kContractWork = 'F';
constexpr char kScrap = 'R';
}  // namespace stock_type

// A unit of measure. With pieces as the main unit, a box of 12 has `pay` 1 and `payda` 12.
struct StockUnit {
  QString name;
  double pay = 1;
  double payda = 1;

  double FromMainUnit(double quantity) const { return payda == 0 ? 0 : quantity * pay / payda; }
  double ToMainUnit(double quantity) const { return pay == 0 ? 0 : quantity * payda / pay; }
};

// What the programs that move a stock need of its card.
struct StockCard {
  QString code;
  QString name;
  // The main unit first.
  std::array<StockUnit, 3> units;
  int warehouse = 0;
  double sales_vat = 0;
  double purchase_vat = 0;
  bool locked = false;
  // Its movements carry a variant's configuration code.
  bool configurable = false;
  bool serials_on_receipt = false;
  bool serials_on_issue = false;
};

// From a row that has the columns of STSABIT.
StockCard ReadStockCard(const TDataSet& row);
// Among the cards that the signed-in branch may use.
std::optional<StockCard> FindStockCard(const QString& code);
// The same, read through a query that the caller keeps for its cards: it takes back the fields that it made
// for the card before.
std::optional<StockCard> FindStockCard(const QString& code, TXQuery& reader);
