/*
 * Clears the stored delivery figures of a range of stocks and then touches the rows that feed
 * them, so that the database builds them up again. The order of the steps matters: order lines,
 * offers and stock totals are emptied first, then orders, movements and shipments are written, and
 * the running totals come last. A stop halfway would leave totals empty, which is why the whole
 * belongs in one transaction. WarehouseLocksOmitted stands apart and flips a switch of the
 * connection for as long as it lives.
 */
#include "stock/costing/delivery_reset.h"

#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/session/session.h"
#include "core/support/module_numbers.h"
#include "database/dataset/xquery.h"

namespace {

namespace msg {
constexpr int kStarting = 2202;
constexpr int kOrders = 2203;
constexpr int kOffers = 2368;
constexpr int kTotals = 2204;
constexpr int kShipments = 2205;
}  // namespace msg

QString SQLVarcharCast(const QString& expression) {
  return IsMsSQL() ? "CAST(" + expression + " AS VARCHAR(10))" : "DBCAST(" + expression + ")";
}

QString SQLBirlestir() { return SQLConcatOp(); }

// The range on a column; an empty end is open.
QString Range(const QString& column, const QString& first, const QString& last) {
  // The text starts with AND and so must follow another condition. With both ends empty it adds
  // nothing, and all stocks are taken.
  QString range;
  if (!first.isEmpty()) range += " AND (" + column + " >= " + SQLQuotedStr(first) + ")";
  if (!last.trimmed().isEmpty()) range += " AND (" + column + " <= " + SQLQuotedStr(last) + ")";
  return range;
}

// "document-line" of a key column, as the running totals are keyed.
QString KeyTail(const QString& column) {
  return SQLBirlestir() + SQLQuotedStr("-") + SQLBirlestir() + SQLVarcharCast(column);
}

// What the separate warehouse-delivery balances say of each order line.
QString RefillFromSeparateDeliveries(const QString& p, const QString& branch, const QString& first,
                                     const QString& last) {
  const QString fields[] = {"FIRMA_DOVTUT", "FIRMA_DOVMAL", "F_YEDEK3", "F_YEDEK4"};
  QStringList sets;
  // Only order lines with a balance row are updated, and ISNULL keeps the line's own value where
  // the balance has none.
  if (IsMsSQL()) {
    for (const QString& field : fields)
      sets << field + " = ISNULL(A." + field + "," + p + "TBLSIPATRA." + field + ")";
    return "UPDATE " + p + "TBLSIPATRA " + " SET " + sets.join(", ") + " FROM " + p +
           "TBLDEPTESAYRIBAKIYE A" + " WHERE A.FISNO = " + p + "TBLSIPATRA.FISNO " +
           " AND A.STRA_SIPKONT = " + p + "TBLSIPATRA.STRA_SIPKONT " + " AND A.STHAR_ACIKLAMA = " + p +
           "TBLSIPATRA.STHAR_ACIKLAMA" + " AND A.STOK_KODU = " + p + "TBLSIPATRA.STOK_KODU" + " AND " + p +
           "TBLSIPATRA." + Session().GetTblWhrFN() + "=" + Session().GetValueState() + " " +
           Range(p + "TBLSIPATRA.STOK_KODU", first, last);
  }
  // On Oracle one function for each field answers for the line. The last two names lack the
  // underscore of their columns, so both arrays must keep the same order.
  const QString functions[] = {"FIRMA_DOVTUT", "FIRMA_DOVMAL", "FYEDEK3", "FYEDEK4"};
  for (int i = 0; i < 4; ++i)
    sets << fields[i] + " = " + p + "KSF_DEPTESAYRI_" + functions[i] +
                "(FISNO,STRA_SIPKONT,STHAR_ACIKLAMA,STOK_KODU)";
  return "UPDATE " + p + "TBLSIPATRA SET " + sets.join(",") + " WHERE " + branch + " " +
         Range("STOK_KODU", first, last);
}

}  // namespace

void SiparisDepoTeslimDuzelt(const QString& first, const QString& last, const QString& p,
                             const ResetProgress& progress) {
  const auto tell = [&](int message) {
    if (progress) progress(GetModulMessageText(message, kStockModule));
  };
  const QString branch = Session().WhereXValue();
  const QString r1 = Range("STOK_KODU", first, last);
  const QString r2 = Range("STOKKODU", first, last);

  tell(msg::kStarting);
  tell(msg::kOrders);
  ExecuteSQL("UPDATE " + p +
             " TBLSIPATRA SET FIRMA_DOVTUT = 0, FIRMA_DOVMAL = 0, F_YEDEK3 = 0, F_YEDEK4 = 0 WHERE " +
             branch + " " + r1);
  // Has to follow the reset above, which would otherwise wipe what this fills in.
  if (GetPrgParamBool("DEVIR", "SIPDEPTESAYRI"))
    ExecuteSQL(RefillFromSeparateDeliveries(p, branch, first, last));
  tell(msg::kOffers);
  ExecuteSQL("UPDATE " + p + " TBLTEKLIFTRA SET FIRMA_DOVTUT = 0, FIRMA_DOVMAL = 0 WHERE " + branch + " " +
             r1);
  // Orders and allocations live in the same rows and are not fed by the movements: such rows lose only
  // their movement totals, which the movements then give back.
  ExecuteSQL("DELETE FROM " + p + " STOKPH WHERE " + branch + "\n" + r1 +
             " AND STOK_DAGITIM = 0 AND MUS_TOP_SIPARIS = 0 AND MUS_TOP_TESLIM = 0 AND SAT_TOP_SIPARIS = 0"
             " AND SAT_TOP_TESLIM = 0 AND YOLMIK = 0");
  // Meets only the rows that the delete has left, those with an order, an allocation or a YOLMIK.
  ExecuteSQL("UPDATE " + p +
             " STOKPH SET TOP_GIRIS_MIK = 0, TOP_CIKIS_MIK = 0, TOP_GIRIS_TUT = 0, TOP_CIKIS_TUT = 0 WHERE " +
             branch + "\n" + r1);
  tell(msg::kTotals);
  // The counter's value is not read here. Writing the row is what feeds the totals again, so it
  // has to come after they are emptied.
  ExecuteSQL("UPDATE " + p + " TBLSIPATRA SET F_YEDEK5=F_YEDEK5+1 WHERE " + branch + "\n" + r1);
  tell(msg::kShipments);
  ExecuteSQL("UPDATE " + p + "TBLSTHAR SET F_YEDEK5=F_YEDEK5+1 WHERE " + branch + "\n" + r1);
  ExecuteSQL("UPDATE " + p + " TBLSEVKTRA SET F_YEDEK2=F_YEDEK2+1 WHERE " + branch + "\n" + r2);

  // The keys of the chosen order lines, which the four statements below share.
  const QString orders =
      "  SELECT FISNO" + KeyTail("STRA_SIPKONT") + "  FROM " + p + " SIPATRA WHERE" + branch + r1;
  ExecuteSQL(" DELETE FROM " + p + " KUMGENEL WHERE FUNCTIONID = 1 AND ANAHTAR IN (" + orders + " )");
  // Totals of function 3 are keyed by shipment line, not by order line, so they are found through
  // the order that the shipment names.
  ExecuteSQL(" DELETE FROM " + p + " KUMGENEL WHERE FUNCTIONID = 3 AND ANAHTAR IN (  SELECT BELGENO" +
             KeyTail("SIRA") + "  FROM " + p + " SEVKTRA  WHERE SIPNO" + KeyTail("SIPKONT") + " IN  (" +
             orders + "  ) )");
  // Runs after both deletes, so that the running totals start from nothing instead of growing on
  // top of the old ones.
  ExecuteSQL(" UPDATE " + p + " TBLSEVKTRA SET F_YEDEK3 = F_YEDEK3 + 1 WHERE SIPNO" + KeyTail("SIPKONT") +
             " IN (" + orders + " )");
  // Goes one level further, to lines whose SIPNO and SIPKONT name a shipment line of TIP 1 instead
  // of an order line.
  ExecuteSQL(" UPDATE " + p + " TBLSEVKTRA SET F_YEDEK3 = F_YEDEK3 + 1 WHERE SIPNO" + KeyTail("SIPKONT") +
             " IN (  SELECT BELGENO" + KeyTail("SIRA") + "  FROM " + p + " SEVKTRA WHERE TIP = " +
             SQLQuotedStr("1") + "  AND SIPNO" + KeyTail("SIPKONT") + " IN  (" + orders + "  ) )");
}

// The signal is a package variable on Oracle and the mere existence of a temporary table on SQL
// Server. Both belong to the session, so the movements must be written over the same connection.
WarehouseLocksOmitted::WarehouseLocksOmitted() {
  TXQuery query;
  query.DDLStatement = true;
  if (IsOracle())
    query.Execute("begin KDW_PACKAGE.OMITKDW:=$0; end;", {"E"});
  else
    query.Execute("IF OBJECT_ID('tempdb..#OMITKDW') is null create table #OMITKDW (A TINYINT)");
}

WarehouseLocksOmitted::~WarehouseLocksOmitted() {
  // An exception that left a destructor could end the program, so a failure stays here.
  try {
    TXQuery query;
    query.DDLStatement = true;
    if (IsOracle())
      query.Execute("begin KDW_PACKAGE.OMITKDW:=$0; end;", {"H"});
    else
      query.Execute("IF OBJECT_ID('tempdb..#OMITKDW') is not null drop table #OMITKDW");
  } catch (...) {
    // The connection's end drops the table all the same.
  }
}
