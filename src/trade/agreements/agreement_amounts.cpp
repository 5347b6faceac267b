/*
 * Computes what is left of an agreement: its amount less the account credits, or less the goods
 * movements and, on request, the open orders booked on it. Both balances start from
 * AgreementAmount; BaglantiKalanTutar goes on through MovementValue and UndeliveredOrders, which
 * reads the lines that SiparisAcikKalemleri merges from two queries. The all_branches flag has to
 * reach Table and the branch conditions alike, since it changes the table and the filter together.
 * Nothing is kept between calls, but the session's branch takes part in the results.
 */
#include "trade/agreements/agreement_amounts.h"

#include <algorithm>
#include <cmath>

#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "stock/movements/movement.h"

namespace {

// TDateTime counts days from 30 December 1899, so 2 is 1 January 1900. A limit must be greater
// than this to take effect; a date left at 0 sets none.
constexpr TDateTime kNoLimit = 2;
constexpr double kNearZero = 0.000001;

// Table("CAHAR", true) gives TBLCAHAR, and with false the plain name CAHAR.
QString Table(const char* name, bool all_branches) { return all_branches ? QString("TBL") + name : name; }

// Sums of doubles can leave a remainder such as 0.0000001 where the amounts balance. Anything
// closer to zero than a millionth becomes exactly 0; a real overrun such as -5 passes unchanged.
double WithoutNoise(double amount) { return std::abs(amount) < kNearZero ? 0 : amount; }

// The text starts with AND, so it can only be appended to a query that already has a WHERE; the
// same goes for DateCondition.
QString BranchCondition(bool all_branches) {
  return all_branches ? QString() : " AND " + Session().WhereXValue();
}

// The limit is inclusive: a row dated exactly on it still counts.
QString DateCondition(const char* column, TDateTime limit) {
  return limit > kNoLimit ? FormatSQL(QString(" AND ") + column + " <= $0", SqlDate(limit)) : QString();
}

double AgreementAmount(int agreement, bool all_branches) {
  QString sql =
      FormatSQL("SELECT TUTAR - DEVIRKAP FROM " + Table("BAGLANTI", all_branches) + " WHERE BAGLANTINO = #0",
                agreement);
  // When MerkezMi is false, the agreement must belong to the session's branch or carry branch -1.
  // This holds with all_branches too, so the wider table does not bring in an agreement of another
  // branch.
  if (!GV().MerkezMi) sql += FormatSQL(" AND (SUBE_KODU = -1 OR SUBE_KODU = #0)", GV().Kavrel_Sube());
  return TXQuery(sql).Field(0).AsFloat();
}

// The value of the agreement's movements, VAT included.
double MovementValue(const QString& condition, int agreement, TDateTime limit, bool all_branches) {
  // Ten pieces at a net price of 5 with a VAT rate of 20 give 10 * 5 * 1.2 = 60. The point in
  // "100." keeps the database from dividing integers, which would turn a rate below 100 into 0.
  // The alias STHAR lets the same condition text fit either table.
  return TXQuery(SQLWithNoLock("SELECT SUM(STHAR_NF * STHAR_GCMIK * (1 + (STHAR_KDV / 100.))) FROM " +
                               Table("STHAR", all_branches) + " STHAR WHERE " + condition +
                               FormatSQL(" AND BAGLANTI_NO = #0", agreement) + BranchCondition(all_branches) +
                               DateCondition("STHAR_TARIH", limit)))
      .Field(0)
      .AsFloat();
}

// Kinds I to K are invoices and count in full; a waybill (H) counts unless the document converts it.
QString DeliveredKinds(const AgreementDocument* document) {
  if (!document) return " AND STHAR_HTUR >= " + SQLQuotedStr("H") + " AND STHAR_HTUR <= " + SQLQuotedStr("K");
  // A waybill line drops out only when all three tests fail together. For a sales invoice of
  // account C1 that converts waybill A1, an H line is left out if its STHAR_ACIKLAMA is C1, its
  // STHAR_FTIRSIP is 3 and its FISNO is A1; a waybill A1 of another account still counts.
  return " AND (((STHAR_HTUR > " + SQLQuotedStr("H") + ") AND (STHAR_HTUR <= " + SQLQuotedStr("K") +
         ")) OR ((STHAR_HTUR = " + SQLQuotedStr("H") + ") AND (STHAR_ACIKLAMA <> " +
         SQLQuotedStr(document->account) + FtIrsIpKosulu(document->kind) + " OR FISNO NOT IN " +
         NumaraListesiYap(document->waybills) + ")))";
}

double UndeliveredOrders(QChar direction, int agreement, TDateTime limit, bool all_branches,
                         bool every_kind) {
  const auto lines = SiparisAcikKalemleri({.agreement = agreement}, limit, all_branches, direction);
  double open = 0;
  for (const TAcikSiparisKalemi& line : lines.value_or(std::vector<TAcikSiparisKalemi>{})) {
    // Both figures are without free goods. With 10 ordered and 4 delivered at a net 5 and VAT 20,
    // the line adds 6 * 5 * 1.2 = 36. With 12 delivered, what is left is -2 and the line is
    // skipped, since it would otherwise lower the value of the other open lines.
    const double left = line.quantity - line.delivered;
    if ((every_kind || line.kind == MovementKind::kWaybill) && left > 0)
      open += (line.vat_rate / 100.0 + 1) * left * line.net_price;
  }
  return open;
}

// Identifies an order line while the two queries are merged. Rows that agree in stock, order and
// line are taken for one line, whatever their warehouse.
struct OrderLineKey {
  QString stock;
  QString order;
  int line;
  bool operator==(const OrderLineKey&) const = default;
};

OrderLineKey KeyOf(const TAcikSiparisKalemi& line) { return {line.stock, line.order, line.line}; }

// Needs a row that holds kOrderColumns. STHAR_GCMIK includes the free goods, so 12 with 2 free
// becomes a quantity of 10 and a free_quantity of 2. The delivered members stay 0 for the caller
// to fill.
TAcikSiparisKalemi OrderLineOf(const TDataSet& row) {
  const QString kind = row["STHAR_HTUR"].AsString();
  return {.stock = row["STOK_KODU"].AsString(),
          .order = row["FISNO"].AsString(),
          .line = row["STRA_SIPKONT"].AsInteger(),
          .quantity = row["STHAR_GCMIK"].AsFloat() - row["STHAR_MALFISK"].AsFloat(),
          .free_quantity = row["STHAR_MALFISK"].AsFloat(),
          .key = row["INCKEYNO"].AsInteger(),
          .gross_price = row["STHAR_BF"].AsFloat(),
          .kind = kind.isEmpty() ? QChar() : kind.front(),
          .net_price = row["STHAR_NF"].AsFloat(),
          .vat_rate = row["STHAR_KDV"].AsInteger(),
          .agreement = row["BAGLANTI_NO"].AsInteger()};
}

QString FilterConditions(const OrderLineFilter& filter) {
  QString sql;
  if (!filter.order.isEmpty()) sql += FormatSQL(" AND SIPATRA.FISNO = $0", filter.order);
  if (!filter.stock.isEmpty()) sql += FormatSQL(" AND SIPATRA.STOK_KODU = $0", filter.stock);
  if (filter.line >= 0) sql += FormatSQL(" AND SIPATRA.STRA_SIPKONT = #0", filter.line);
  if (filter.agreement != 0) sql += FormatSQL(" AND SIPATRA.BAGLANTI_NO = #0", filter.agreement);
  return sql;
}

// Shared by both queries so that OrderLineOf can read the rows of either; a column that it reads
// has to be listed here.
constexpr char kOrderColumns[] =
    "SIPATRA.STOK_KODU, SIPATRA.STRA_SIPKONT, SIPATRA.DEPO_KODU, SIPATRA.STHAR_GCMIK, SIPATRA.STHAR_MALFISK, "
    "SIPATRA.INCKEYNO, SIPATRA.STHAR_BF, SIPATRA.STHAR_TESTAR, SIPATRA.STHAR_SIP_TURU, SIPATRA.STHAR_HTUR, "
    "SIPATRA.STHAR_NF, SIPATRA.STHAR_KDV, SIPATRA.BAGLANTI_NO, SIPATRA.FISNO";

// Order lines with what has been delivered of them, a row a delivery; the switch keeps the deliveries on the
// order lines themselves. Without it, as in the undelivered lines, an order line of kind K is never open.
QString DeliveriesSql(const OrderLineFilter& filter, TDateTime limit, bool all_branches, QChar direction) {
  const QString orders = Table("SIPATRA", all_branches) + " SIPATRA";
  const QString branch = FormatSQL(" AND SIPATRA.SUBE_KODU = #0", GV().Kavrel_Sube());
  // The totals kept on the order line carry no delivery date, so the limit plays no part in this
  // case. Lines whose totals are both 0 are left for UndeliveredSql to bring in.
  if (GetPrgParamBool("FATURA", "SIPBAGLANTITESLIM"))
    return QString("SELECT ") + kOrderColumns +
           ", SIPATRA.FIRMA_DOVTUT - SIPATRA.FIRMA_DOVMAL DELIVERED, SIPATRA.FIRMA_DOVMAL DELIVERED_FREE "
           "FROM " +
           orders + FormatSQL(" WHERE SIPATRA.STHAR_GCKOD = $0", QString(direction)) +
           FilterConditions(filter) + branch +
           " AND ((SIPATRA.FIRMA_DOVTUT <> 0) OR (SIPATRA.FIRMA_DOVMAL <> 0))";
  // A delivery belongs to its order line by the order's number and line: one of another stock against the
  // line delivers it too. The stock and the agreement join only when they are asked for.
  QString sql =
      QString("SELECT ") + kOrderColumns +
      ", STHAR.STHAR_GCMIK - STHAR.STHAR_MALFISK + STHAR.EXPORTMIK DELIVERED, STHAR.STHAR_MALFISK "
      "DELIVERED_FREE FROM " +
      orders + ", " + Table("STHAR", all_branches) +
      " STHAR WHERE SIPATRA.FISNO = STHAR.STHAR_SIPNUM AND SIPATRA.STRA_SIPKONT = STHAR.STRA_SIPKONT "
      "AND SIPATRA.STHAR_GCKOD = STHAR.STHAR_GCKOD AND SIPATRA.SUBE_KODU = STHAR.SUBE_KODU" +
      QString(filter.stock.isEmpty() ? "" : " AND SIPATRA.STOK_KODU = STHAR.STOK_KODU") +
      QString(filter.agreement == 0 ? "" : " AND SIPATRA.BAGLANTI_NO = STHAR.BAGLANTI_NO") +
      FormatSQL(" AND SIPATRA.STHAR_GCKOD = $0 AND SIPATRA.STHAR_HTUR <> $1", QString(direction),
                QString("K")) +
      FilterConditions(filter) + branch;
  if (!all_branches) sql += FormatSQL(" AND STHAR.SUBE_KODU = #0", GV().Kavrel_Sube());
  // Here the limit applies to the date of the delivery, while UndeliveredSql applies it to the
  // date of the order.
  return sql + DateCondition("STHAR.STHAR_TARIH", limit);
}

// Selects order lines whether or not something has been delivered of them; SiparisAcikKalemleri
// drops those that it has already listed.
QString UndeliveredSql(const OrderLineFilter& filter, TDateTime limit, bool all_branches, QChar direction) {
  QString sql = QString("SELECT ") + kOrderColumns + " FROM " + Table("SIPATRA", all_branches) + " SIPATRA" +
                FormatSQL(" WHERE SIPATRA.STHAR_GCKOD = $0", QString(direction));
  if (!all_branches) sql += FormatSQL(" AND SIPATRA.SUBE_KODU = #0", GV().Kavrel_Sube());
  return sql + DateCondition("SIPATRA.STHAR_TARIH", limit) + FilterConditions(filter) +
         FormatSQL(" AND SIPATRA.SUBE_KODU = #0 AND SIPATRA.STHAR_HTUR <> $1", GV().Kavrel_Sube(),
                   QString("K"));
}

}  // namespace

// The list is taken by value, so sorting and quoting leave the caller's list alone. A2, A1, A2
// becomes " ('A1','A2')".
QString NumaraListesiYap(QStringList numbers) {
  if (numbers.isEmpty()) return " (" + SQLQuotedStr("@") + ")";
  numbers.sort();
  numbers.removeDuplicates();
  for (QString& number : numbers) number = SQLQuotedStr(number);
  return " (" + numbers.join(',') + ")";
}

// For a kind other than the two invoices the result is a condition that is always true. It makes
// the whole OR chain in DeliveredKinds true, so no waybill is left out.
QString FtIrsIpKosulu(QChar document_kind) {
  if (document_kind == DocumentKind::kSalesInvoice) return " OR STHAR_FTIRSIP <> " + SQLQuotedStr("3");
  if (document_kind == DocumentKind::kPurchaseInvoice) return " OR STHAR_FTIRSIP <> " + SQLQuotedStr("4");
  return " OR 1 <> 2";
}

// Works on the account side only: neither goods movements nor orders enter. An amount of 1000 with
// credits of 300 leaves 700.
double BaglantiCariKalanTutar(int agreement, bool all_branches, TDateTime date_limit) {
  const double credits =
      TXQuery(SQLWithNoLock(FormatSQL("SELECT SUM(ALACAK) FROM " + Table("CAHAR", all_branches) +
                                          " CAHAR WHERE BAGLANTI_NO = #0",
                                      agreement) +
                            BranchCondition(all_branches) + DateCondition("TARIH", date_limit)))
          .Field(0)
          .AsFloat();
  return WithoutNoise(AgreementAmount(agreement, all_branches) - credits);
}

double BaglantiKalanTutar(QChar direction, int agreement, TDateTime date_limit, bool all_branches,
                          bool with_orders, const AgreementDocument* document, bool every_order_kind) {
  // An amount of 1000 with 600 delivered, 250 in open orders and 50 returned ends at 1000 - 600 -
  // 250 + 50 = 200.
  double open = AgreementAmount(agreement, all_branches);
  open = WithoutNoise(
      open - MovementValue(FormatSQL("STHAR_GCKOD = $0", QString(direction)) + DeliveredKinds(document),
                           agreement, date_limit, all_branches));
  if (with_orders)
    open = WithoutNoise(open -
                        UndeliveredOrders(direction, agreement, date_limit, all_branches, every_order_kind));
  // Returns run against the direction asked for: those of issued goods are receipts of kind L or
  // M.
  const QChar back = direction == kIssue ? kReceipt : kIssue;
  return open + MovementValue(FormatSQL("STHAR_GCKOD = $0", QString(back)) + " AND ((STHAR_HTUR = " +
                                  SQLQuotedStr("L") + ") OR (STHAR_HTUR = " + SQLQuotedStr("M") + "))",
                              agreement, date_limit, all_branches);
}

std::optional<std::vector<TAcikSiparisKalemi>> SiparisAcikKalemleri(const OrderLineFilter& filter,
                                                                    TDateTime date_limit, bool all_branches,
                                                                    QChar direction) {
  std::vector<TAcikSiparisKalemi> lines;
  // Finds a line by its key and gives the end of the list when it is not there yet.
  const auto listed = [&](const TAcikSiparisKalemi& line) {
    return std::ranges::find(lines, KeyOf(line), KeyOf);
  };
  for (const auto& row : TXQuery(DeliveriesSql(filter, date_limit, all_branches, direction) +
                                 " ORDER BY SIPATRA.FISNO, SIPATRA.STOK_KODU, SIPATRA.STRA_SIPKONT, "
                                 "SIPATRA.DEPO_KODU")) {
    TAcikSiparisKalemi line = OrderLineOf(row);
    auto found = listed(line);
    // Inserting can move the elements, so the position is taken from the result of insert. Several
    // deliveries of one line then add up in one element: 3 and 4 give a delivered of 7.
    if (found == lines.end()) found = lines.insert(lines.end(), line);
    found->delivered += row["DELIVERED"].AsFloat();
    found->delivered_free += row["DELIVERED_FREE"].AsFloat();
  }
  for (const auto& row : TXQuery(UndeliveredSql(filter, date_limit, all_branches, direction) +
                                 " ORDER BY SIPATRA.FISNO, SIPATRA.STRA_SIPKONT, SIPATRA.STOK_KODU, "
                                 "SIPATRA.DEPO_KODU")) {
    TAcikSiparisKalemi line = OrderLineOf(row);
    // A line listed with its deliveries must not be added again: the second copy would have a
    // delivered of 0, and its whole quantity would count as open.
    if (listed(line) == lines.end()) lines.push_back(line);
  }
  if (lines.empty()) return std::nullopt;
  return lines;
}
