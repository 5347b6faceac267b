/*
 * Stores a document's due rows and works out its due days from instalments or the due tree. A
 * stored row is replaced by a delete followed by an insert. The tree, which can be refilled from a
 * list of dated amounts, feeds the average, and the average can in turn become the payment days of
 * the account posting.
 */
#include "trade/totals/due_rows.h"

#include <cmath>

#include "controls/dialogs/error_list.h"
#include "core/baselib/sql_dialect.h"
#include "database/dataset/xquery.h"
#include "platform/base/date_time.h"
#include "platform/base/exception.h"
#include "trade/engine/document.h"

bool FatuVadeInsert(TGnlFat& engine, TXQuery& query, const TFatuVade& row, bool karsi_uste) {
  const TUstBilgiler& own = engine.Ust;
  const TUstBilgiler written = karsi_uste ? engine.KarsiUst() : own;
  // An engine branch of -1 makes the row use the header's branch.
  const QString branch = QString::number(engine.SubeKodu() == -1 ? own.Sube : engine.SubeKodu());
  try {
    query.Execute("Delete From FatuVade Where sube_kodu = " + branch +
                  " and FKod = " + SQLQuotedStr(QString(KindLetter(own.FtIrSip))) + " and FatIrsNo = " +
                  SQLQuotedStr(own.FatIrs_No) + " and CKod = " + SQLQuotedStr(own.Cari.Kod) +
                  " and SiraNo = " + QString::number(row.SiraNo));
    query.Execute(
        "Insert Into FatuVade "
        "(Sube_Kodu,FKod,FatirsNo,CKod,SiraNo,OdemeGunu,Oran,Tutar,Rapor_Kodu,Proje_Kodu,"
        "F_Yedek1)\n"
        "Values (" +
        branch + "," + SQLQuotedStr(QString(KindLetter(written.FtIrSip))) + ",\n" +
        SQLQuotedStr(written.FatIrs_No) + "," + SQLQuotedStr(written.Cari.Kod) + "," +
        QString::number(row.SiraNo) + "," + QString::number(row.OdemeGun) + ",\n" + FloatToSQLStr(row.Oran) +
        "," + FloatToSQLStr(row.Tutar) + "," + SQLQuotedStr(row.RaporKod) + "," + SQLQuotedStr(row.PrjKod) +
        "," + FloatToSQLStr(row.DovTutar) + ")");
    return true;
  } catch (const Exception&) {
    if (engine.FHata) engine.FHata->EkleOK(false, query);
    return false;
  }
}

void VadeTopAktar(TVadeTop& due, const TUstBilgiler& header, const QList<QPair<QString, double>>& items) {
  due.Clear();
  for (int index = 0; index < items.size(); ++index) {
    const TDateTime date = StrToDate(items[index].first.left(14));
    TVadeProje record{.VadeGunu = static_cast<int>(std::trunc(date - header.Tarih)),
                      .ProjeKodu = header.Proje_Kodu,
                      .Tutar = items[index].second};
    // The key is built from the item's position and not from its days, so two items with the same
    // date stay separate records.
    due.Add(VadeProjeKey(index, header.Proje_Kodu), record);
  }
}

double BolorToplam(const TUstBilgiler& header) {
  long double total = 0;
  for (const double amount : header.Bolor) total += amount;
  return static_cast<double>(total);
}

// Days are weighted by amount and rounded to the nearest whole day: 100 at 30 days and 300 at 60
// give 21000 / 400 = 52.5, and adding 0.5 before truncating gives 53. The first instalment chooses
// the source: when it is 0, the positive amounts of the due tree are read. A zero total returns
// before the division.
int ortalamavade(const TUstBilgiler& header, const PARAM& parameters, const TVadeTop& due) {
  if (parameters.vade_gun == u'E' || parameters.vade_tar == u'E') return 0;
  long double weighted = 0;
  long double total = 0;
  if (header.Bolor[0] != 0) {
    for (int index = 0; index < kInstalmentCount; ++index)
      if (header.Bolor[index] != 0) weighted += (long double)(header.Bolor[index]) * header.Gunler[index];
    total = BolorToplam(header);
  } else {
    for (const auto& node : due) {
      if (node.Data.Tutar <= 0) continue;
      weighted += (long double)(node.Data.VadeGunu) * node.Data.Tutar;
      total += node.Data.Tutar;
    }
  }
  if (total == 0) return 0;
  const long double average = weighted / total + 0.5L;
  return std::isfinite(static_cast<double>(average)) ? static_cast<int>(std::trunc(average)) : 0;
}

int CariOdemeGunu(const TUstBilgiler& header, const PARAM& parameters, const TVadeTop& due,
                  bool caride_bolunsun, int first_line_currency) {
  // The average applies only when both due switches are exactly 'H'. Otherwise an account marked
  // 'E' whose first line has a currency gets 0 days, and the remaining cases keep the header's
  // days.
  if (caride_bolunsun && parameters.vade_gun == u'H' && parameters.vade_tar == u'H')
    return ortalamavade(header, parameters, due);
  if (header.Cari.yedek1 == u'E' && first_line_currency != 0) return 0;
  return header.OdemeGunu;
}
