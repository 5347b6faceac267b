#pragma once

#include <QString>
#include <array>

#include "platform/base/date_time.h"

class TDataSet;
class TField;

// What the cost types read of a stock card: the STSABIT price, unit and VAT columns and STSABITEK.TUR.
struct CostCard {
  QString stock;                                                              // STOK_KODU
  double purchase = 0;                                                        // ALIS_FIAT1
  double currency_purchase = 0;                                               // DOV_ALIS_FIAT
  double currency_sales = 0;                                                  // DOV_SATIS_FIAT
  double vat_rate = 0;                                                        // KDV_ORANI
  std::array<double, 4> sales{};                                              // SATIS_FIAT1 to SATIS_FIAT4
  QString price_unit;                                                         // FIAT_BIRIMI
  double numerator1 = 0, denominator1 = 0, numerator2 = 0, denominator2 = 0;  // PAY_1, PAYDA_1, PAY2, PAYDA2
  QString kind;                                                               // STSABITEK.TUR

  // The columns of the row that the dataset stands on; a missing one stays empty.
  static CostCard Of(const TDataSet& row);
};

// The fields of a dataset that hold a card's columns, found once, so that each row is read without looking
// them up by name.
class CostCardFields {
 public:
  explicit CostCardFields(const TDataSet& rows);
  CostCard Read() const;

 private:
  TField *stock_, *purchase_, *currency_purchase_, *currency_sales_, *vat_rate_, *price_unit_;
  std::array<TField*, 4> sales_;
  TField *numerator1_, *denominator1_, *numerator2_, *denominator2_, *kind_;
};

// The unit price at which count differences and balance corrections are valued, by the 21 cost types
// that the count screens list (1 "Ağırlıklı Ortalama" ... 21 "Son Maliyet Muh. Fiyatı"); any other
// number gives 0.
//
// `card` stands on the stock's row with the STSABIT price, unit and VAT columns and STSABITEK.TUR. The
// quantity counts only for a FIFO issue. Only type 19 gives a currency cost; the others set it to 0.
// The columns of STSABIT (and "EK.TUR" of its extension) that the cost type reads from the card, each with
// its table's alias "SBT." or "EK."; the other types price from the movements.
QStringList CostCardColumns(int cost_type);

double SayimMaliyetFiyatiVer(const TDataSet& card, int cost_type, bool issue, double& currency_cost,
                             double quantity, TDateTime limit_date);
double SayimMaliyetFiyatiVer(const CostCard& card, int cost_type, bool issue, double& currency_cost,
                             double quantity, TDateTime limit_date);

// The net (type 5) or gross (type 6) price of the last receipt up to the date; 0 without one.
double SonHareketFiyatiVer(const QString& stock, int type, TDateTime date);
// The value of the balance per unit up to the date; 0 when as much went out as came in.
double BakiyeTutarFiyatiVer(const QString& stock, TDateTime date);
// STSABITEK.BIRIM_MALIYET; 0 without a row.
double BirimMaliyetVer(const QString& stock);

// The captions of the cost types, in their order, for the lists of the count screens.
QStringList CountCostTypeCaptions();
