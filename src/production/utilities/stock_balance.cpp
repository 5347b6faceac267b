/*
 * Calculates how much of a stock item is available, optionally less what work orders have
 * reserved. MrpStokBakiyesi looks in the caller's cache, works out the reservation, chooses the
 * branch and warehouse conditions, and sums either a balance table or the STHAR movements. The
 * conditions come from the plant's restrictions, from the company lists that LoadCompany fills, or
 * from the request's own warehouses. The two functions at the end each answer from a single query.
 */
#include "production/utilities/stock_balance.h"

#include <QMutex>

#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/xquery.h"
#include "platform/base/text.h"
#include "production/utilities/plants.h"
#include "production/utilities/production_routines.h"

namespace {

// Company keys have to fit this width, since padding lengthens a short key but does not cut a long
// one.
constexpr int kCompanyKeyWidth = 30;

// The branches and warehouses of each company's URMSUBEDEPO rows, read once a company.
struct CompanyLists {
  QMutex lock;
  QStringList loaded;
  QStringList branches;  // company key padded to 30, then the code
  QStringList warehouses;
};

CompanyLists& Lists() { return Session().PrgParam.InternalObject<CompanyLists>(); }

QString SirketAnahtari(const QString& company) {
  return company.isEmpty() ? GetCurrentCompanyName() : company;
}

// Fixed width lets key and code share one string: "TEST" and code 3 become "TEST", 26 blanks and
// "3".
QString Padded(const QString& key) { return key.leftJustified(kCompanyKeyWidth); }

// Reverses Padded: the first 30 characters, trimmed, must equal the key, and the rest is the code.
// A company without entries gives empty text, which Restricted takes as no restriction.
QString SirketKodListesi(const QStringList& entries, const QString& key) {
  QStringList codes;
  for (const QString& entry : entries)
    if (entry.left(kCompanyKeyWidth).trimmed() == key) codes.append(entry.mid(kCompanyKeyWidth));
  return codes.join(',');
}

// Reads the company's rows once; answers whether the warehouse is one of its listed ones.
bool LoadCompany(const QString& key, const QString& company, int warehouse) {
  CompanyLists& lists = Lists();
  const QMutexLocker guard(&lists.lock);
  if (!lists.loaded.contains(key)) {
    lists.loaded.append(key);
    TXQuery rows;
    rows.SwitchMultiLogin(company);
    rows.RecSQL(TXQuery::SQLWithNoLock("Select * From URMSUBEDEPO"));
    for (; !rows.Eof(); rows.Next())
      (rows["SUBEDEPO"].AsInteger() != 0 ? lists.warehouses : lists.branches)
          .append(Padded(key) + rows["SDKOD"].AsString());
  }
  // Both sides are text in the same padded form, so the number is printed before it is looked up.
  return lists.warehouses.contains(Padded(key) + QString::number(warehouse));
}

// The balance table to read and the conditions to append after its WHERE; lines therefore starts
// with AND. The default table serves the conditions on single warehouses, and the other one is
// chosen where the total rows with DEPO_KODU 0 are wanted.
struct Conditions {
  QString table = "TBLSTOKPH";
  QString lines;
};

// The branch and warehouse conditions of the listed codes. A listed warehouse of a listed branch is left out
// of the warehouses: the branch's total holds it already.
Conditions Restricted(const QString& branches, const QString& warehouses) {
  Conditions c;
  if (branches.isEmpty() && warehouses.isEmpty()) {
    c.table = "STOKESNEKTOPLAM";
    c.lines = "AND " + Session().WhereXValue() + " AND DEPO_KODU = 0";
    return c;
  }
  // Branches "1,2" with warehouse "10" give an outer bracket holding two alternatives: the total
  // rows of branches 1 and 2, or warehouse 10 where its branch is neither of them. The outer
  // bracket is opened here and closed by the last step, so the two tests must stay in step.
  // Without it, OR would escape the stock condition before it.
  if (!branches.isEmpty()) {
    c.table = "STOKESNEKTOPLAM";
    c.lines = warehouses.isEmpty() ? " AND ( SUBE_KODU IN (" + branches + ") AND DEPO_KODU = 0)"
                                   : "AND ( ( SUBE_KODU IN (" + branches + ") AND DEPO_KODU = 0)";
  }
  if (!warehouses.isEmpty())
    c.lines += branches.isEmpty() ? "AND DEPO_KODU IN (" + warehouses + ") "
                                  : "OR (DEPO_KODU IN (" + warehouses +
                                        ") AND DEPO_KODU <> 0 AND SUBE_KODU NOT IN (" + branches + ")) ";
  if (!branches.isEmpty() && !warehouses.isEmpty()) c.lines += ")";
  return c;
}

constexpr int kNotANumber = -92601;  // a list item that should be a number is not one

// Warehouse codes go into the statement as numbers; a code that is none is refused, as it would either change
// the statement or be read as warehouse 0.
QString NumberList(const QStringList& items) {
  QStringList numbers;
  for (const QString& item : items) {
    bool number = false;
    const qlonglong code = item.trimmed().toLongLong(&number);
    if (!number) RaiseWarning(GetMessageText(kNotANumber, item));
    numbers.append(QString::number(code));
  }
  return "(" + numbers.join(", ") + ")";
}

}  // namespace

double MrpStokBakiyesi(const TMrpBalanceRequest& r) {
  // Only stock, variant and warehouse enter the key, so one cache list has to serve requests that
  // agree in everything else, such as company, plant, dates and work order. Mode 1 reads the list
  // and mode 0 adds to it; a miss in mode 1 is calculated but not stored.
  const QString cache_key = r.stock + r.variant + QString::number(r.warehouse);
  if (r.cache && r.cache_mode == 1) {
    for (const QString& line : *r.cache)
      if (line.section('=', 0, 0) == cache_key) return line.section('=', 1).toDouble();
  }

  const bool with_variant = !r.variant.trimmed().isEmpty();
  // Without a variant the balance table is limited to the rows that have none, while the movements
  // are summed over every variant.
  const QString variant_filter = with_variant ? " AND " + SQLIsNull("YAPKOD", ftString) + "=" +
                                                    SQLValueLiteral(r.variant, ftString, true)
                                 : r.balance_table ? " AND YAPKOD IS NULL"
                                                   : QString();

  TXQuery params;
  ParameterRow production;
  // The cached row belongs to the session's company, so another company's parameters are read from
  // its own database.
  if (!r.company.isEmpty()) {
    params.SwitchMultiLogin(r.company);
    params.RecSQL(TXQuery::SQLWithNoLock("Select * From UrmPar"));
    production = ParameterRow(params);
  } else {
    production = GetCachedQuery(PRM_URETIM);
  }
  const QChar tracking = production.Letter("USK_ISEMRIBAKTAKIP", u'H');
  const bool empty_order_switch = GetPrgParamBool("URETIM", "SUSK_REZERVEKONTROL_ISEMRIBOS");
  // E and M both need a work order here. M also works without one when the switch is on, and then
  // the reservations of the other orders still come off.
  const bool reservation = (!r.work_order.isEmpty() && (tracking == u'E' || tracking == u'M')) ||
                           (empty_order_switch && r.work_order.isEmpty() && tracking == u'M');

  std::optional<double> reserved;
  if (reservation) {
    TXQuery tracked(
        " SELECT REZERV_BAK_TAKIP  FROM CARISTOK  LEFT JOIN ISEMRI ON (ISEMRI.STOK_KODU = "
        "CARISTOK.STOK_KODU AND " +
            SQLIsNull("ISEMRI.YAPKOD", ftString) + " = " + SQLIsNull("CARISTOK.YAPKOD", ftString) + " AND " +
            SQLIsNull("CARISTOK.CARI_KOD", ftString) + " = " + BosKodSQLDegeri(QString()) +
            "  ) WHERE ISEMRI.ISEMRINO = $0",
        r.work_order);
    // A missing row counts as tracked, while a row that is found must hold E.
    const bool tracks = !tracked.Found() || tracked["REZERV_BAK_TAKIP"].AsChar(u'H') == u'E';
    bool unimportant = false;
    if (tracks) {
      // An empty code is compared with the value that IsNull gives a null one, which Oracle has no '' for.
      TXQuery marked("SELECT ONEMSIZ_STOK FROM CARISTOK WHERE $0 = CARISTOK.STOK_KODU AND " +
                         BosKodSQLDegeri(r.variant) + " = " + SQLIsNull("CARISTOK.YAPKOD", ftString) +
                         " AND " + SQLIsNull("CARISTOK.CARI_KOD", ftString) + " = " +
                         BosKodSQLDegeri(QString()),
                     r.stock);
      unimportant = marked.Found() && marked["ONEMSIZ_STOK"].AsChar(u'H') == u'E';
    }
    if (tracks && !unimportant) {
      const QString where_depot = !r.warehouses.isEmpty() ? "AND DEPO_KODU IN " + NumberList(r.warehouses)
                                                          : "AND DEPO_KODU = " + QString::number(r.warehouse);
      // Each row adds what is still open: 10 reserved and 2 on the way, less 3 produced and 4
      // issued, leave 5. Rows already used up are filtered out, so that they cannot reduce the sum
      // of the others. E sums the order itself, M all orders but this one.
      reserved = QueryFloat(
          "SELECT SUM(AA.RZV) FROM ( SELECT STOK_KODU, (REZERVE_MIKTAR + YOLDAKI_MIKTAR - (URETIM_MIKTARI + "
          "CIKIS_MIKTARI)) RZV FROM ISEMRISTOKBAKIYE WHERE STOK_KODU  = $0" +
              variant_filter + " AND REZERVE_MIKTAR + YOLDAKI_MIKTAR > URETIM_MIKTARI + CIKIS_MIKTARI " +
              (tracking == u'M' ? "AND ISEMRI_NO <> $1 " : "AND ISEMRI_NO = $1 ") + where_depot + " ) AA",
          r.stock, r.work_order);
      // Under E the order's own open reservation is the whole answer. No balance is read and
      // nothing goes into the cache.
      if (tracking == u'E') return *reserved;
    }
  }

  const QString key = SirketAnahtari(r.company);
  int branch_based = r.branch_based;
  const bool by_plant = !r.plant.isEmpty() && TMRPCacheData::IsMultiPlantMRPActive();
  if (!by_plant) {
    // Has to run before the branch-based case below, which reads the lists filled here. A positive
    // warehouse that the company does not list turns the branch-based mode off, so the request's
    // own warehouses decide.
    const bool listed = LoadCompany(key, r.company, r.warehouse);
    if (branch_based == 1 && !listed && r.warehouse > 0) branch_based = 0;
  }

  Conditions c;
  // The first case that applies wins: plant, company lists, several warehouses, one warehouse, and
  // at last the total rows for warehouse 0.
  if (by_plant) {
    const TMRPSubeDepoParams& plant = TMRPCacheData::FindIt(r.company, r.plant);
    c = Restricted(plant.SubeList().join(','), plant.DepoList().join(','));
  } else if (branch_based == 1) {
    // LoadCompany has released this lock by now; taking it twice in one thread would block, as the
    // mutex is not recursive.
    const QMutexLocker guard(&Lists().lock);
    c = Restricted(SirketKodListesi(Lists().branches, key), SirketKodListesi(Lists().warehouses, key));
  } else if (!r.warehouses.isEmpty()) {
    c.lines = "AND DEPO_KODU IN " + NumberList(r.warehouses);
  } else if (r.warehouse != 0) {
    c.lines = "AND DEPO_KODU = " + QString::number(r.warehouse);
  } else {
    c.table = "STOKESNEKTOPLAM";
    c.lines = "AND DEPO_KODU = 0 AND " + Session().WhereXValue();
  }

  // Either setting leaves the quantities in YOLMIK and EXPORTMIK out of the balance.
  const bool approval =
      GetPrgParamBool("URETIM", "BAKIYEDE_DAT_ONAYINA_BAK") || production.Yes("DAT_TRANSFER_ONAYI");
  TXQuery balance;
  if (!r.company.isEmpty()) balance.SwitchMultiLogin(r.company);
  QString sql;
  if (r.balance_table) {
    sql = " SELECT SUM(TOP_GIRIS_MIK - TOP_CIKIS_MIK " + QString(approval ? ")" : "+ YOLMIK)") + " FROM " +
          c.table + (GetPrgParamBool("URETIM", "SDBAKIYE_NOLOCK") ? NoLockHint() : QString()) +
          " WHERE STOK_KODU = " + SQLQuotedStr(r.stock) + variant_filter + " " + c.lines;
  } else {
    // Movements marked G add and the others subtract. A G row of 10 with EXPORTMIK 2 and another
    // row of 4 with EXPORTMIK 1 give 12 - 5 = 7, or 10 - 4 = 6 when approval is on.
    sql = " Select Sum(Case When Sthar_Gckod = 'G' Then (Sthar_Gcmik" +
          QString(approval ? "" : "+EXPORTMIK") + ") Else ((-1) * STHAR_GCMIK) " +
          (approval ? "" : "+ ((-1) * EXPORTMIK)") + "END)  FROM STHAR " + NoLockHint() +
          " WHERE STOK_KODU = " + SQLQuotedStr(r.stock) + variant_filter;
    // Both dates are inclusive, and 0 leaves that side open. They apply to the movements; the
    // balance table has no date condition.
    if (r.start > 0) sql += "AND Sthar_Tarih >=" + SQLQuotedStr(DateToSQLStr(r.start));
    if (r.end > 0) sql += "AND Sthar_Tarih <=" + SQLQuotedStr(DateToSQLStr(r.end));
    // The movements have no totals beside them: the table's own condition holds.
    if (c.table == "STOKESNEKTOPLAM" && c.lines.contains("DEPO_KODU = 0"))
      c.lines = c.lines.replace(" AND DEPO_KODU = 0", "").replace("AND DEPO_KODU = 0 AND ", "AND ");
    // The total-row condition is gone by now. It can stand after another condition or at the very
    // start, which is why two replacements are needed.
    sql += " " + c.lines;
  }
  balance.RecSQL(sql);
  double result = reserved.value_or(0);
  if (balance.Found()) {
    const double amount = balance.Field(0).AsFloat();
    // Under M the others' open reservations come off: 100 in stock with 30 reserved leaves 70. If
    // the reservation was not read, 0 is taken off.
    result = tracking == u'M' && (!r.work_order.isEmpty() || empty_order_switch)
                 ? amount - reserved.value_or(0)
                 : amount;
  }
  if (r.cache && r.cache_mode == 0) r.cache->append(cache_key + "=" + QString::number(result, 'g', 17));
  return result;
}

// Stock in less stock out, less what all work orders still hold open in this warehouse: 50 in, 20
// out and a reservation of 10 with 4 used give 24. An order that has used more than it reserved
// counts as 0. The inner sum is NULL when nothing is reserved, and would make the whole result
// NULL without its wrapper.
double RezervasyonluSerbestBakiye(const QString& stock, const QString& variant, int warehouse) {
  const QString depot = QString::number(warehouse);
  return QueryFloat(
      "SELECT TOP_GIRIS_MIK-TOP_CIKIS_MIK-" + SQLIsNullFuncName() +
          "((SELECT SUM(CASE WHEN REZERVE.REZERVE_MIKTAR > (REZERVE.URETIM_MIKTARI+REZERVE.CIKIS_MIKTARI) "
          "THEN "
          " REZERVE.REZERVE_MIKTAR - ( REZERVE.URETIM_MIKTARI+REZERVE.CIKIS_MIKTARI ) ELSE 0 END ) D "
          " FROM ISEMRISTOKBAKIYE REZERVE WHERE REZERVE.DEPO_KODU = " +
          depot + " AND REZERVE.STOK_KODU = $0 AND " + SQLIsNull("REZERVE.YAPKOD", ftString) + " = " +
          SQLValueLiteral(variant, ftString) + " ),0) ACC FROM TBLSTOKPH PH  WHERE PH.STOK_KODU=$0 AND " +
          SQLIsNull("PH.YAPKOD", ftString) + " = " + SQLValueLiteral(variant, ftString) +
          " AND PH.DEPO_KODU=" + depot,
      stock);
}

// Adds the reserved and the free quantity that the database function returns for the order line,
// or answers 0 without a row. Oracle needs TABLE() around a function that is selected from.
double MusSipRezerveMamulBakiye(const QString& stock, const QString& variant, const QString& order, int line,
                                int warehouse) {
  const QString arguments = SQLQuotedStr(stock) + ", " + SQLQuotedStr(variant) + " , " + SQLQuotedStr(order) +
                            " , " + QString::number(line) + ", " + QString::number(warehouse);
  TXQuery balance(IsOracle() ? " SELECT * FROM TABLE(KSF_MUSSIPREZERVEMAMULBAKIYE(" + arguments + ")) "
                             : " SELECT * FROM KSF_MUSSIPREZERVEMAMULBAKIYE(" + arguments + ") ");
  return balance.Found() ? balance["REZERVE_MIKTAR"].AsFloat() + balance["SERBEST_MIKTAR"].AsFloat() : 0;
}
