/*
 * Composes the SQL texts from which the free-cost report reads its opening quantities, period
 * totals and averages over branches; it opens no query itself. The period totals are put together
 * from helpers that each return one or more summed CASE columns, with the commas inside the
 * pieces, so their order matters. The column aliases are the names under which the report reads
 * the results. Settings of the session and of GV() change the conditions, so the same scope can
 * give different texts.
 */
#include "stock/valuation/free_cost_sql.h"

#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "database/dataset/sql_text.h"

namespace {

QString Date(TDateTime day) { return SQLQuotedStr(DateToSQLStr(day)); }

// A number of the row, 0 for NULL.
QString N(const QString& expression) {
  return IsOracle() ? " NVL(CAST(" + expression + " AS NUMBER(28,8)) ,0) "
                    : " ISNULL(CAST(" + expression + " AS FLOAT) ,0) ";
}

// The currency columns simply take the place of the local ones, so one set of sums serves both
// valuations.
QString Price(const FreeCostScope& scope) { return scope.in_currency ? "FIRMA_DOVTUT" : "STHAR_NF"; }
QString Cost(const FreeCostScope& scope) { return scope.in_currency ? "FIRMA_DOVMAL" : "STHAR_IAF"; }

// Revaluations in the company's currency are rows of kind E without a local price.
bool RevaluesInCurrency(const FreeCostScope& scope) {
  return scope.in_currency && GV().Dovizli_Muhasebe == u'I';
}

// Invoices of a stock that came back to its supplier (8) or from a customer (9) by reference are no
// movements.
QString ReferenceReturns() {
  // Begins with AND, so it has to follow an existing condition. With the parameter off nothing is
  // added and these rows count.
  return GetPrgParamBool("MALIYET", "REFERANS")
             ? " AND (Not ( (STHAR_HTUR = 'F') AND STHAR_FTIRSIP IN ('8', '9') ) )"
             : QString();
}

// A value row of kind E: with `outgoing` 0 the part that lowers a receipt, with 1 the part that raises an
// issue. Opens a CASE that the caller closes.
QString Revaluation(const FreeCostScope& scope, bool outgoing) {
  // The sign decides the side, and both sides come out positive. An outgoing row of -50 adds 50 to
  // the receipts and 0 to the issues; one of +50 adds 0 to the receipts and 50 to the issues.
  const QString plain = "CASE WHEN STHAR_GCKOD='C' AND STHAR_HTUR = ('E') THEN (CASE WHEN " + Price(scope) +
                        (outgoing ? ">=0 THEN " + N(Price(scope)) + " ELSE 0 END)"
                                  : "<0 THEN ABS(" + N(Price(scope)) + ") ELSE 0 END)");
  if (!RevaluesInCurrency(scope)) return plain;
  const QString closer = Session().OzelMaliyet ? "OR (STHAR_GCKOD='C'))" : ")";
  // The currency case stands first because a CASE takes its first match. The plain text then loses
  // its own leading "CASE " and carries on as further WHEN branches, so the END that the caller
  // writes closes them all.
  return "CASE WHEN STHAR_HTUR = 'E' AND STHAR_NF = 0 AND ((STHAR_ACIKLAMA = 'IADE DEGERLEME') " + closer +
         " THEN (CASE WHEN FIRMA_DOVMAL" +
         (outgoing ? ">=0 THEN " + N("FIRMA_DOVMAL") + " ELSE 0 END)"
                   : "<0 THEN ABS(" + N("FIRMA_DOVMAL") + ") ELSE 0 END)") +
         " " + plain.mid(QString("CASE ").size());
}

QString Receipts(const FreeCostScope& scope) {
  const bool special = Session().OzelMaliyet;
  const QString kinds = special ? "'L','M','E'" : "'E'";
  // Ordinary receipts count as quantity times price, while a row of kind E carries its whole
  // amount in the price column and is not multiplied. An incoming E row of 40 adds 40 here; one of
  // -40 adds 0 here and 40 in Issues. The two ENDs at the close belong to the CASE from
  // Revaluation and to this outer one.
  QString sql = "SUM( CASE WHEN STHAR_GCKOD='G' AND STHAR_HTUR NOT IN (" + kinds + ") THEN " +
                N("STHAR_GCMIK") + " * " + N(Price(scope)) + " ELSE " + Revaluation(scope, false) +
                " WHEN STHAR_GCKOD='G' AND STHAR_HTUR = ('E') THEN (CASE WHEN " + Price(scope) + ">0 THEN " +
                N(Price(scope)) + " ELSE 0 END)";
  if (special)
    sql +=
        " WHEN STHAR_GCKOD='G' AND STHAR_HTUR IN ('L','M') THEN " + N("STHAR_GCMIK") + " * " + N(Cost(scope));
  return sql + " ELSE 0 END END ) XGIRISTUT,";
}

QString Issues(const FreeCostScope& scope) {
  const bool special = Session().OzelMaliyet;
  // The kinds kept out of the first branch have to match those picked up at the end by Cost, plus
  // E. A kind named only here would fall through to ELSE 0 and vanish from the issues.
  const QString kinds = special ? "'G','H','I','J','K','L','M','E'" : "'E'";
  QString sql = "SUM( CASE WHEN STHAR_GCKOD='C' AND STHAR_HTUR NOT IN (" + kinds + ") THEN " +
                N(Price(scope)) + " * " + N("STHAR_GCMIK") + " ELSE " + Revaluation(scope, true) +
                " WHEN STHAR_GCKOD='G' AND STHAR_HTUR IN ('E') THEN (CASE WHEN " + Price(scope) +
                "<0 THEN ABS(" + N(Price(scope)) + ") ELSE 0 END)";
  if (special)
    sql += " WHEN STHAR_GCKOD='C' AND STHAR_HTUR IN ('G','H','I','J','K','L','M') THEN " + N("STHAR_GCMIK") +
           " * " + N(Cost(scope));
  return sql + " ELSE 0 END END ) XCIKISTUT,";
}

// Purchases and sales by invoice (I, J, K), as amounts and as amounts times their payment days.
QString PaymentDays(const FreeCostScope& scope) {
  const auto sum = [&](const char* direction, const QString& factor, const char* name) {
    return QString("SUM(CASE WHEN STHAR_GCKOD='%1' AND STHAR_HTUR IN ('I','J','K') THEN ").arg(direction) +
           N(Price(scope)) + " * " + N("STHAR_GCMIK") + factor + " ELSE 0 END) " + name;
  };
  const QString days = " * " + N("STHAR_ODEGUN");
  // An invoice of 100 payable in 30 days adds 100 to the amount and 3000 to the weighted sum; the
  // report divides the second by the first. The last name has no comma, because either FROM or the
  // leading comma of Returns follows.
  return sum("G", {}, "GALTUT,") + sum("G", days, "ADATAT, ") + sum("C", {}, "GSATTUT,") +
         sum("C", days, "GADATST");
}

QString Returns(const FreeCostScope& scope) {
  const auto quantity = [](const char* direction, const char* name) {
    return QString(
               "SUM(CASE WHEN STHAR_GCKOD='%1' AND STHAR_HTUR IN ('L','M') THEN STHAR_GCMIK ELSE 0 END) %2")
        .arg(direction, name);
  };
  const auto value = [&](const char* direction, const char* name) {
    QString sql = QString("SUM(CASE WHEN STHAR_GCKOD='%1' AND STHAR_HTUR IN ('L','M') THEN ").arg(direction) +
                  N(Cost(scope)) + " * " + N("STHAR_GCMIK");
    // Such a row carries its amount directly, so it is added with its sign and without a quantity.
    if (RevaluesInCurrency(scope))
      sql += QString(
                 " WHEN STHAR_GCKOD='%1' AND STHAR_HTUR = 'E' AND STHAR_NF = 0 AND "
                 "((STHAR_ACIKLAMA = 'IADE DEGERLEME')) THEN FIRMA_DOVMAL ")
                 .arg(direction);
    return sql + " ELSE 0 END) " + name;
  };
  return "," + quantity("G", "IADEGIRMIK,") + quantity("C", "IADECIKMIK, ") + value("G", "IADEGIRTUT,") +
         value("C", "IADECIKTUT ");
}

QString BranchCondition(const QString& column) {
  return QString(" AND %1 = %2").arg(column).arg(GV().Kavrel_Sube());
}

}  // namespace

// Receipts count as plus and everything else as minus, so 10 in and 4 out give 6. The date is
// strictly before the first day, where FreeCostTotalsSql begins, so no movement counts in both.
QString FreeCostOpeningSql(const FreeCostScope& scope) {
  QString sql = "SELECT STOK_KODU, " + QString(scope.by_variant ? "YAPKOD," : "") +
                "SUM(CASE WHEN (STHAR_GCKOD = 'G') THEN STHAR_GCMIK ELSE (-1)*STHAR_GCMIK END) DEVIR_MIKTAR"
                " FROM " +
                MaliyetTabloAdlari(scope.table) + " WHERE STOK_KODU IN " + scope.stocks +
                " AND (STHAR_TARIH < " + Date(scope.first) + ") AND (Not (STHAR_HTUR = 'N'))" +
                ReferenceReturns();
  if (!scope.all_branches) sql += " and  " + Session().WhereXValue();
  if (scope.warehouse != 0) sql += " and  Depo_kodu = " + QString::number(scope.warehouse);
  if (GV().Local_Depo || GV().SubeDahilMaliyetSis)
    sql += " AND (Not ( (STHAR_HTUR = 'B') AND (" + SQLIsNull("C_YEDEK6", ftString) + " = 'D') ) )";
  return sql + " GROUP BY STOK_KODU" + (scope.by_variant ? ",YAPKOD" : "");
}

QString FreeCostTotalsSql(const FreeCostScope& scope) {
  QString sql = "SELECT ST.STOK_KODU, " + QString(scope.by_variant ? "ST.YAPKOD, " : "") +
                "SUM(CASE WHEN STHAR_GCKOD ='G' AND STHAR_HTUR NOT IN ('E') THEN STHAR_GCMIK ELSE 0 END) "
                "XGIRISMIK," +
                Receipts(scope) +
                "SUM(CASE WHEN STHAR_GCKOD='C' AND STHAR_HTUR NOT IN ('E') THEN STHAR_GCMIK ELSE 0 END) "
                "XCIKISMIK," +
                Issues(scope) + PaymentDays(scope) + (scope.returns ? Returns(scope) : QString()) + " FROM " +
                MaliyetTabloAdlari(scope.table) + " ST";
  // A left join, together with the default 'H' in the condition below, keeps movements that have
  // no row in FATUIRS. An inner join would drop them.
  if (scope.skip_uninvoiced) sql += " LEFT JOIN FATUIRS ON ST.FISNO = FATUIRS.FATIRS_NO";
  sql += " WHERE STHAR_TARIH BETWEEN " + Date(scope.first) + " AND " + Date(scope.last);
  // Rows of kind B are left out, wholly or only those marked D, just when no single warehouse is
  // chosen; for one warehouse they count.
  if (scope.warehouse == 0)
    sql += GV().SubeDahilMaliyetSis && scope.all_branches
               ? " AND (NOT (STHAR_HTUR = 'B'))"
               : " AND (NOT ( (STHAR_HTUR = 'B') AND (" + SQLIsNull("ST.C_YEDEK6", ftString) + " = " +
                     SQLQuotedStr("D") + ") ) )";
  if (scope.skip_uninvoiced) sql += " AND " + SQLIsNullFuncName() + "(FATUIRS.FATURALASMAYACAK,'H')='H'";
  sql += " AND (NOT (STHAR_HTUR = 'N'))" + ReferenceReturns();
  if (!scope.all_branches) sql += BranchCondition("ST.SUBE_KODU");
  if (scope.warehouse != 0) sql += " AND ST.DEPO_KODU = " + QString::number(scope.warehouse);
  sql += " AND ST.STOK_KODU IN " + scope.stocks;
  return sql + " GROUP BY ST.STOK_KODU" + (scope.by_variant ? ",ST.YAPKOD" : "");
}

QString FreeCostBranchAverageSql(const QString& stock, const QString& variant, TDateTime day,
                                 TEkMaliyetVar table, bool without_variant) {
  // A stock's row without a variant beside its variant rows is averaged over its movements without one, which
  // the variant functions read for a NULL variant.
  const bool of_variant = !variant.isEmpty() || without_variant;
  const QString base = of_variant ? "AGIRLIKLIORTALAMA_YAPKOD" : "AGIRLIKLIORTALAMA";
  const QString variant_literal = without_variant ? QString("NULL") : SQLQuotedStr(variant);
  const auto call = [&](const QString& name, char figure, bool with_variant) {
    // SUBE_KODU goes in unquoted, as a column, so the function is worked out for each branch row
    // of the outer query.
    return SQLOwnerPrefix() + name + "(" + SQLQuotedStr(QString(figure)) + "," + SQLQuotedStr(stock) + "," +
           Date(AyBasiVer(day)) + "," + Date(day) + "," + SQLQuotedStr(YesNoLetter(GV().Local_Depo)) + "," +
           SQLQuotedStr("H") + "," + "SUBE_KODU " + "," + SQLQuotedStr(MaliyetTabloHarfleri(table)) + " " +
           (with_variant ? " , " + variant_literal : QString()) + ") ";
  };
  const QString balance = " SUM( " + call(base, 'B', of_variant) + " ) ";
  // Weights each branch's cost by its balance: 10 at 5 and 30 at 9 give 320 / 40 = 8, before
  // amounts without quantity are added to the sum. The CASE gives 0 for a total balance of 0 and
  // so avoids dividing by it.
  const QString weighted = [&](char figure, bool quantityless) {
    return " CASE WHEN " + balance + " <> 0 Then CAST( SUM ( " + call(base, figure, of_variant) + "*" +
           call(base, 'B', of_variant) +
           (quantityless ? "+" + call("KSF_MIKTARSIZMALIYET", 'M', true) : QString()) +
           " ) AS DECIMAL(28,8) ) / CAST (" + balance + " AS DECIMAL(28,8) ) Else 0 End";
  }('M', true);
  const QString currency = " CASE WHEN " + balance + " <> 0 Then CAST( SUM ( " + call(base, 'I', of_variant) +
                           "*" + call(base, 'B', of_variant) + " ) AS DECIMAL(28,8) ) / CAST (" + balance +
                           " AS DECIMAL(28,8) ) Else 0 End";
  // MonthlyCost reads A as the remaining quantity, B as the unit cost and C as the currency cost.
  return " SELECT \r\n" + balance + " AS A, \r\n" + weighted + " AS B,\r\n" + currency + " AS C\r\n" +
         " FROM TBLSUBELER  WHERE " + GV().WhrIsletmeVal() + " AND " + SQLIsNull("AKTIF", ftString) + "=" +
         SQLQuotedStr("E");
}
