#pragma once

#include <QChar>
#include <QString>
#include <map>
#include <vector>

#include "platform/base/date_time.h"

// The older price screen: the dated price rows of many cards for one start date and one price group, the
// purchase side, the sales side or both. What its grid holds and how its listing is asked for.

// Which sides the screen shows.
enum TFormTipi { ftAlis, ftSatis, ftAlisSatis };

inline bool HasPurchaseSide(TFormTipi type) { return type != ftSatis; }
inline bool HasSalesSide(TFormTipi type) { return type != ftAlis; }
// Programs 280, 281 and 336 of the stock module.
int OlderPriceProgram(TFormTipi type);
int OlderPriceCaption(TFormTipi type);

// How a cell of the grid is edited.
enum class OlderPriceEditor { kNone, kDate, kPrice, kTick, kCurrency, kStatus, kText };

// One column of the grid after the fixed stock-code column.
struct OlderPriceColumn {
  int title = 0;  // message number
  OlderPriceEditor editor = OlderPriceEditor::kNone;
  bool old_value = false;  // shows the latest earlier row, read only
  bool visible = true;
  int width = 0;
  bool centred = false;
};

// The columns of one side; kNoColumn where the side is not shown. Prices count from 0, and the T/O marks,
// which say that a price 2 to 4 is a ratio of price 1, from 1.
struct OlderSideColumns {
  int BitTar, EDovTip, DovTip;
  int EFiyat[4], Fiyat[4], TO[4];
};

// Where each value stands in the grid: column 0 is the stock code, the declared columns follow.
struct OlderPriceColumns {
  static constexpr int kNoColumn = 255;
  int StKod = 0, StAd = 1, BasTar = kNoColumn;
  OlderSideColumns A{}, S{};
  int Durumu = kNoColumn, Aciklama = kNoColumn, OnayNum = kNoColumn, AFiyatGrubu = kNoColumn,
      SFiyatGrubu = kNoColumn, Fiktif = kNoColumn;

  const OlderSideColumns& Side(QChar side) const { return side == u'A' ? A : S; }
  bool IsDate(int column) const;
  bool IsPrice(int column) const;
  bool IsTick(int column) const;
  bool IsCurrency(int column) const;
};

// The declared columns of a screen of this type, and where each value stands among them.
std::vector<OlderPriceColumn> BuildOlderPriceColumns(TFormTipi type, bool workflow, OlderPriceColumns& at);

// What the listing reads.
struct OlderPriceListRequest {
  TFormTipi type = ftAlisSatis;
  bool workflow = false;
  QString workflow_table;  // "ASTOKFIATEKR" or "SSTOKFIATEKR", the alias of the rows being approved
  QString group;           // empty: the rows without a group
  QString vendor;
  TDateTime start = 0;
  double rate = 0;
  bool compute = false;
  QChar sales_side = u'S';  // "A" when the sales prices are computed from the purchase prices
  QString where, order;     // of the stock restriction over STOKANATOPLAM
  bool workplaces = false;
  int user = 0;
};

QString OlderPriceListSql(const OlderPriceListRequest& request);

// The value on the nearest multiple of the step, halves away from zero; a step of 0 leaves it.
double RoundOlderPrice(double value, double step);

// Whether the user may work with a price code: only the members of its responsible group may. The answers
// are kept for the life of the screen.
class PriceCodeRights {
 public:
  // With a stock code, the card's own price code is asked for.
  bool Allowed(const QString& price_code, const QString& stock_code = {});

 private:
  std::map<QString, bool> known_;
};
