/*
 * Keeps the component rows of a mixed parcel in STOKKOLI: sums them, spreads 100 percent over them
 * by value, marks them and deletes them. A Parcel names the rows by code and, where by_variant is
 * set, by variant, which VariantCondition turns into an SQL tail. OranHesapla builds on the totals
 * of ToplamlariHesapla. The writing functions ask for the update or delete right before they
 * change a row.
 */
#include "stock/definitions/parcel_rules.h"

#include "core/baselib/numbers.h"
#include "core/baselib/sql_dialect.h"
#include "core/rights/rights_table.h"
#include "database/dataset/transaction.h"
#include "database/dataset/write_checks.h"
#include "database/dataset/xquery.h"

namespace {

constexpr int kRatioDecimals = 8;

}  // namespace

QString Parcel::VariantCondition() const {
  return by_variant ? " AND KOLIYAPKOD = " + SQLQuotedStr(variant) : QString();
}

ParcelTotals ToplamlariHesapla(const Parcel& parcel) {
  if (parcel.code.isEmpty()) return {};
  const TXQuery sums(SQLWithNoLock("SELECT SUM(MIKTAR), SUM(MIKTAR*FIYAT), SUM(ORAN),COUNT(*) FROM STOKKOLI"
                                   " WHERE KOLISTOK_KODU=$0" +
                                   parcel.VariantCondition()),
                     parcel.code);
  // The columns come as quantity, value, ratio and count and are put into the order of
  // ParcelTotals, which starts with the count.
  return {sums.Field(3).AsInteger(), sums.Field(0).AsFloat(), sums.Field(1).AsFloat(),
          sums.Field(2).AsFloat()};
}

void OranHesapla(const Parcel& parcel, bool components_by_variant) {
  const ParcelTotals totals = ToplamlariHesapla(parcel);
  // The value is the divisor below, so a parcel worth 0 is left alone before any right is asked
  // for.
  if (totals.count == 0 || totals.value == 0) return;
  RequireRight(kRightUpdate);
  TXQuery rows(
      SQLWithNoLock("SELECT * FROM STOKKOLIEKR WHERE KOLISTOK_KODU = $0" + parcel.VariantCondition() +
                    " ORDER BY KOLISTOK_KODU,KOLIYAPKOD,BILESENSTOK_KODU,BILESENYAPKOD"),
      parcel.code);
  Transaction transaction;
  double given = 0;
  int row = 0;
  for (auto& component : rows) {
    double ratio = 100 - given;
    // Three components worth 10 each get 33.33333333, 33.33333333 and, for the row whose number
    // reaches the count, 33.33333334, so rounding leaves the sum at 100.
    if (++row < totals.count) {
      ratio = RoundDecimal(kRatioDecimals,
                           component["FIYAT"].AsFloat() * component["MIKTAR"].AsFloat() / totals.value * 100);
      given += ratio;
    }
    QString sql = "UPDATE STOKKOLI SET ORAN = " + FloatToSQLStr(ratio) + " WHERE KOLISTOK_KODU = $0" +
                  parcel.VariantCondition() + " AND BILESENSTOK_KODU = $1";
    if (components_by_variant) sql += " AND " + SQLIsNull("BILESENYAPKOD", ftString) + " = $2";
    ExecuteSQL(sql, parcel.code, component["BILESENSTOK_KODU"].AsString(),
               component["BILESENYAPKOD"].AsString());
  }
  transaction.Commit();
}

bool KoliKullaniliyorMu(const Parcel& parcel) {
  const QString variant = parcel.by_variant ? " AND YAPKOD = " + SQLQuotedStr(parcel.variant) : QString();
  // Movements are asked first; the orders are read only if no movement holds the parcel.
  return QueryExists("SELECT FISNO FROM STHAR WHERE STOK_KODU = $0" + variant, parcel.code) ||
         QueryExists("SELECT FISNO FROM SIPATRA WHERE STOK_KODU = $0" + variant, parcel.code);
}

void BilgiAmacliYaz(const Parcel& parcel, bool informative) {
  RequireRight(kRightUpdate);
  ExecuteSQL("UPDATE STOKKOLI SET BILGIAMACLI=$0 WHERE KOLISTOK_KODU = $1" +
                 (parcel.variant.isEmpty() ? QString() : parcel.VariantCondition()),
             QString(informative ? "E" : "H"), parcel.code);
}

void KoliIptal(const Parcel& parcel) {
  RequireRight(kRightDelete);
  // The component rows and the card's B_YEDEK7 change in one transaction, so neither change is
  // committed without the other.
  Transaction transaction;
  ExecuteSQL("DELETE FROM STOKKOLI WHERE KOLISTOK_KODU=$0" +
                 (parcel.by_variant ? " AND " + SQLIsNull("KOLIYAPKOD", ftString) + " = " +
                                          SQLValueLiteral(parcel.variant, ftString, true)
                                    : QString()),
             parcel.code);
  ExecuteSQL("UPDATE STSABIT SET B_YEDEK7 = 0 WHERE STOK_KODU = $0", parcel.code);
  transaction.Commit();
}

QString RatioText(double value) { return FloatToStrDec(9, true, value); }
