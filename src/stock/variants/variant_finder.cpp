/*
 * Finds stored configuration codes by the features and values they hold. The search builds one
 * query in which each feature is a numbered derived table, TRA1, TRA2 and so on, and keeps the
 * codes that appear in all of them. Its rows can hold other values than those asked for, so the
 * lookup of a single code compares the value columns again and then counts the code's lines. The
 * feature number ties the select list, the tables and the row readers together, so they must all
 * count from 1 in the order of the list.
 */
#include "stock/variants/variant_finder.h"

#include "controls/lookups/commercial_windows.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/rights/date_locks.h"
#include "core/session/session.h"
#include "core/support/module_numbers.h"
#include "database/dataset/xquery.h"
#include "stock/variants/variant_code.h"

namespace {

// The text ends with a comma because another table always follows, ESNYAPMAS being the last. The
// value counts only with one_value; otherwise every stored value of the feature gives rows.
QString FeatureTable(int n, const QString& feature, const QString& value, bool one_value) {
  const QString number = QString::number(n);
  QString join =
      " INNER JOIN ESNYAPTRA ON (ESNYAPTRA.OZKOD = ESNOZTRA.OZKOD AND ESNYAPTRA.DEGERKOD  = "
      "ESNOZTRA.DEGERKOD";
  join += one_value ? " AND ESNYAPTRA.DEGERKOD = " + SQLQuotedStr(value) + ")" : QString(")");
  return " ( SELECT ESNOZTRA.OZKOD OZKOD" + number + ", ESNOZTRA.DEGERKOD DEGERKOD" + number +
         ", ESNYAPTRA.YAPKOD YAPKOD" + number + " FROM ESNOZTRA" + join +
         " WHERE ESNOZTRA.OZKOD = " + SQLQuotedStr(feature) + ") TRA" + number + ",";
}

QString SelectedColumns(int n) {
  const QString number = QString::number(n);
  return "TRA" + number + ".OZKOD" + number + ",TRA" + number + ".DEGERKOD" + number + ",TRA" + number +
         ".YAPKOD" + number + ",";
}

}  // namespace

bool MevcutYapilandirmaBul(const TEsnOzellikler& features, const VariantSearch& search, TXQuery& query) {
  const int count = features.OzellikSayisi();
  const bool extra = !search.EkOzKod.isEmpty();
  // The codes are found through their features: without one there is nothing to look for.
  if (count == 0 && !extra) return false;
  // A search for one combination may look only at its values; one for all of them must not.
  const bool one_value =
      GetPrgParamBool("STOK", "OTOYAPKOD") &&
      std::ranges::all_of(features, [](const TEsnOzellik& f) { return f.KalemSayisi() == 1; });
  QStringList lines{"SELECT "};
  for (int n = 1; n <= count; ++n) lines << SelectedColumns(n);
  if (extra) lines << SelectedColumns(count + 1);
  // STOK is null where the outer join found no match. The 'ZZZZZZZZ' then moves those codes
  // towards the end of the ORDER BY, after the stock's own.
  lines << "MAS.*,STOK.*"
        << ",CASE WHEN STOK.STOK_KODU IS NULL THEN 'ZZZZZZZZ' ELSE MAS.YAPKOD END STOKLUYAPKOD,";
  // A balance without a warehouse is that of warehouse 0, which holds the sum of the others.
  const QString warehouse = search.DepoKodu.trimmed();
  lines << " ( SELECT SUM(TOP_GIRIS_MIK-TOP_CIKIS_MIK-STOK_DAGITIM) FROM STOKPH WHERE STOKPH.YAPKOD=YAPKOD1 "
           "AND "
           "STOKPH.STOK_KODU=" +
               SQLQuotedStr(search.StokKodu) +
               (warehouse.isEmpty() ? QString(" AND DEPO_KODU=0")
                                    : " AND DEPO_KODU=" + SQLQuotedStr(warehouse)) +
               " AND " + Session().WhereXValue() + " ) STOKBAKIYE";
  lines << "FROM";
  for (int n = 1; n <= count; ++n) {
    const TEsnOzellik& feature = features.GetOzellikler(n - 1);
    lines << FeatureTable(n, feature.Kod,
                          feature.KalemSayisi() > 0 ? feature.GetKalem(0).DegerKod : QString(), one_value);
  }
  // The extra feature takes the number after the last one. With an empty list it becomes number 1,
  // so YAPKOD1, on which the balance and the WHERE clause rest, still exists.
  if (extra) lines << FeatureTable(count + 1, search.EkOzKod, {}, false);
  lines << "ESNYAPMAS MAS" << (search.StokluOnly ? "INNER JOIN" : "LEFT OUTER JOIN")
        << "STSABIT STOK ON (STOK.STOK_KODU = " + SQLQuotedStr(search.StokKodu) +
               " AND STOK.STOK_KODU = MAS.YPLNDRSTOKKOD )";
  lines << "WHERE MAS.YAPKOD = YAPKOD1";
  for (int n = 1; n <= count + (extra ? 1 : 0); ++n) lines << " AND YAPKOD1 = YAPKOD" + QString::number(n);
  lines << "ORDER BY STOKLUYAPKOD ASC";
  return query.RecSQL(lines.join('\n'));
}

// For two features and an extra one the key is OZKOD1, DEGERKOD1, OZKOD2, DEGERKOD2, DEGERKOD3. A
// key to compare with it must have the same order.
QStringList YapilandirmaSatirAnahtari(const TEsnOzellikler& features, const TDataSet& row, bool with_extra) {
  QStringList key;
  const int count = features.OzellikSayisi();
  for (int n = 1; n <= count; ++n)
    key << row.FieldByName(QString("OZKOD%1").arg(n)).AsString()
        << row.FieldByName(QString("DEGERKOD%1").arg(n)).AsString();
  if (with_extra) key << row.FieldByName(QString("DEGERKOD%1").arg(count + 1)).AsString();
  return key;
}

// Each choice must have a value, because GetKalem(0) throws on an empty list.
QString FindVariantCode(const TEsnOzellikler& choices, const QString& stock) {
  if (choices.OzellikSayisi() == 0) return {};
  TXQuery found;
  if (!MevcutYapilandirmaBul(choices, {.StokKodu = stock}, found)) return {};
  for (auto& row : found) {
    bool same = true;
    // The query filters by value only under the OTOYAPKOD setting, so the values are compared here
    // in either case.
    for (int n = 1; n <= choices.OzellikSayisi() && same; ++n)
      same =
          row[QString("DEGERKOD%1").arg(n)].AsString() == choices.GetOzellikler(n - 1).GetKalem(0).DegerKod;
    // With two choices, a code of three lines can pass the value check, but its count of 3 differs
    // from 2 and the loop goes on.
    const QString code = row["YAPKOD1"].AsString();
    // A code with a line for a further feature is another variant.
    if (same && QueryInt("SELECT COUNT(*) FROM ESNYAPTRA WHERE YAPKOD = $0", code) == choices.OzellikSayisi())
      return code;
  }
  return {};
}

void YapKodDetayGoster(const QString& code) {
  if (code.isEmpty()) return;
  if (CheckDateLock(kStockModule, kVariantCodesProgram, LockOperation::kView,
                    {.date = EncodeDate(1900, 1, 1)}))
    DazidShowYapilandirmaInfo(code);
}
