/*
 * Lays out the columns of the older price grid, builds the single SELECT that fills it, and
 * answers the rounding and price-code questions of the screen. BuildOlderPriceColumns hands out
 * grid positions in the order it adds columns, and the IsDate, IsPrice, IsTick and IsCurrency
 * tests later compare a column with those positions. OlderPriceListSql puts the statement together
 * from text pieces: SideColumns names the aliases that SideJoins declares, so the two must change
 * together. PriceCodeRights runs its own queries and remembers what they answered.
 */
#include "stock/pricing/older/older_price_rules.h"

#include <cmath>

#include "core/baselib/numbers.h"
#include "core/baselib/sql_dialect.h"
#include "core/session/session.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/xquery.h"

namespace {

namespace msg {
constexpr int kStockName = 507;
constexpr int kStart = 2114;
constexpr int kPurchaseEnd = 2115, kSalesEnd = 2125;
constexpr int kPurchaseOldCurrency = 2628, kSalesOldCurrency = 2629;
constexpr int kPurchaseCurrency = 2116, kSalesCurrency = 2126;
// Each array runs over prices 1 to 4, so index n goes with the database column FIYAT(n+1).
constexpr int kOldPrices[4] = {2117, 2119, 2121, 2123};
constexpr int kPurchasePrices[4] = {2118, 2120, 2122, 2124};
constexpr int kSalesPrices[4] = {2127, 2128, 2129, 2130};
constexpr int kRatioMark = 2139;
constexpr int kStatus = 2472;
constexpr int kDescription = 592;
constexpr int kApprovalNumber = 2471;
constexpr int kPurchaseGroup = 1213, kSalesGroup = 1214;
constexpr int kCaptions[3] = {2149, 2150, 2151};
}  // namespace msg

// Indexed by TFormTipi, like kCaptions: ftAlis gives 280, ftSatis 281 and ftAlisSatis 336.
// Reordering the enumeration means reordering both arrays.
constexpr int kPrograms[3] = {280, 281, 336};
constexpr int kNo = OlderPriceColumns::kNoColumn;

// A value-initialised side holds zeros, and 0 is the stock-code column. Without this step a side
// that is not shown would appear to have all its values there.
void Clear(OlderSideColumns& side) {
  side.BitTar = side.EDovTip = side.DovTip = kNo;
  for (int i = 0; i < 4; ++i) side.EFiyat[i] = side.Fiyat[i] = side.TO[i] = kNo;
}

// Unset fields hold kNo themselves, so the guard has to come before the test. Otherwise column 255
// would match a hidden side, or the unused TO[0] of a shown one.
bool OfSide(const OlderSideColumns& side, int column, bool (*test)(const OlderSideColumns&, int)) {
  return column != kNo && test(side, column);
}

QString Quoted(TDateTime date) { return SQLQuotedStr(DateToSQLStr(date)); }

// The group condition on a price row's alias; an empty group stands for the rows without one.
QString GroupIs(const QString& alias, const QString& group) {
  // A comparison with NULL by "=" is not true for any row, hence the separate IS NULL form.
  // GroupIs({}, "X") gives FIYATGRUBU = 'X', and an alias goes in front with a dot.
  const QString column = alias.isEmpty() ? QString("FIYATGRUBU") : alias + ".FIYATGRUBU";
  return group.isEmpty() ? column + " IS NULL" : column + " = " + SQLQuotedStr(group);
}

// The select list of one side: its prices as they are or raised by the rate, and its old prices.
QString SideColumns(QChar prefix, const OlderPriceListRequest& r, double rate) {
  // The prefix keeps the sides apart in one result: with A, the current row is ASTOKFIATEKR, its
  // prices come out as AFIYAT1 to AFIYAT4 and the old ones as AF1 to AF4. When computing, a price
  // of 200 at a rate of 10 is selected as 220, while the old prices are left as stored.
  const QString p(prefix);
  const QString row = p + "STOKFIATEKR", old = p + "ESKIFIAT";
  QString sql = row + ".A_S " + p + "A_S,";
  for (int n = 1; n <= 4; ++n) {
    const QString price = row + ".FIYAT" + QString::number(n);
    const QString name = p + "FIYAT" + QString::number(n);
    sql += r.compute ? "(" + price + "+(" + price + "*" + FloatToSQLStr(rate) + "/100)) " + name + ","
                     : price + " " + name + ",";
  }
  sql += row + ".BITTAR " + p + "BITTAR," + row + ".FIYATDOVIZTIPI " + p + "FIYATDOVIZTIPI," + row +
         ".FIYATGRUBU " + p + "FIYATGRUBU," + row + ".KAYITKULLID " + p + "KAYITKULLID," + row +
         ".DEGISIKLIKKULLID " + p + "DEGISIKLIKKULLID,";
  for (int n = 1; n <= 4; ++n)
    sql += old + ".FIYAT" + QString::number(n) + " " + p + "F" + QString::number(n) + ",";
  sql += old + ".FIYATDOVIZTIPI E" + p + "FIYATDOVIZTIPI,";
  return sql;
}

// The rows of one side that the listing joins: the row at the start date and the latest earlier one; for an
// approval every row of the card and the latest approved one of its group.
QString SideJoins(QChar prefix, QChar side, const OlderPriceListRequest& r) {
  // The prefix only names the aliases, while the side is the A_S value that is searched. They
  // differ when sales prices are computed from purchase prices: the S aliases then carry rows with
  // A_S = 'A'.
  const QString p(prefix), s = SQLQuotedStr(QString(side));
  const QString max = p + "MAXTAR", row = p + "STOKFIATEKR", old = p + "ESKIFIAT", code = p + "STKKOD";
  const QString no_lock = NoLockHint();
  if (!r.workflow) {
    const QString group = GroupIs({}, r.group);
    // The subselect finds each card's latest start strictly before the requested one, and the old
    // row is joined on exactly that date. With rows from 1 January, 1 March and 1 May and a start
    // of 1 May, the current row is that of 1 May and the old one that of 1 March. The left joins
    // keep cards without any price, with NULL in these columns.
    return " LEFT OUTER JOIN (SELECT STOKKODU " + code + ", MAX(BASTAR) MAXBASTAR FROM STOKFIATEKR " +
           no_lock + " WHERE A_S = " + s + " AND BASTAR < " + Quoted(r.start) + " AND " + group +
           " GROUP BY STOKKODU) " + max + " ON (" + max + "." + code + " = STSABIT.STOK_KODU)" +
           " LEFT OUTER JOIN STOKFIATEKR " + row + " " + no_lock + " ON (" + row +
           ".STOKKODU = STSABIT.STOK_KODU AND " + row + ".A_S = " + s + " AND " + row +
           ".BASTAR = " + Quoted(r.start) + " AND " + GroupIs(row, r.group) + ")" +
           " LEFT OUTER JOIN STOKFIATEKR " + old + " " + no_lock + " ON (" + old +
           ".STOKKODU = STSABIT.STOK_KODU AND " + old + ".A_S = " + s + " AND " + old + ".BASTAR = " + max +
           ".MAXBASTAR AND " + GroupIs(old, r.group) + ")";
  }
  const QString group = p + "FYTGRUBU";
  // Equal groups, no group equal to no group; on Oracle an empty text is NULL, which '' leaves NULL.
  const auto same_group = [](const QString& left, const QString& right) {
    if (IsOracle()) return SQLIsNull(left, ftString) + " = " + SQLIsNull(right, ftString);
    return SQLIsNullFuncName() + "(" + left + ",'') = " + SQLIsNullFuncName() + "(" + right + ",'')";
  };
  // Neither the start date nor the group limits the current row here, so a card comes once for
  // each of its price rows until the WHERE clause narrows them. The latest approved date is
  // therefore found per card and group, and the old row must match the current row's own group.
  return " LEFT OUTER JOIN STOKFIATEKR " + row + " " + no_lock + " ON (" + row +
         ".STOKKODU = STSABIT.STOK_KODU AND " + row + ".A_S = " + s + ")" +
         " LEFT OUTER JOIN (SELECT STOKKODU " + code + ", FIYATGRUBU " + group +
         ", MAX(BASTAR) MAXBASTAR FROM STOKFIATEKR " + no_lock + " WHERE A_S = " + s +
         " AND ONAYTIPI = 'A' GROUP BY STOKKODU, FIYATGRUBU) " + max + " ON (" + max + "." + code +
         " = STSABIT.STOK_KODU AND " + same_group(max + "." + group, row + ".FIYATGRUBU") + ")" +
         " LEFT OUTER JOIN STOKFIATEKR " + old + " " + no_lock + " ON (" + old +
         ".STOKKODU = STSABIT.STOK_KODU AND " + old + ".A_S = " + s + " AND " + old + ".BASTAR = " + max +
         ".MAXBASTAR AND " + same_group(old + ".FIYATGRUBU", row + ".FIYATGRUBU") + ")";
}

// The keys of the rows that wait for this user's approval.
QString WaitingForUser(int user) {
  return "(SELECT TBLSTOKFIAT.INCKEYNO FROM TBLSTOKFIAT LEFT OUTER JOIN (SELECT * FROM WORKFLOWTRA WHERE "
         "DURUMU = 'B' AND KULLANICINO = " +
         QString::number(user) +
         ") XWFTRA ON (TBLSTOKFIAT.ONAYNUM = XWFTRA.ONAYNUMARASI) WHERE TBLSTOKFIAT.ONAYTIPI IN ('U','I') "
         "AND "
         "XWFTRA.KULLANICINO IS NOT NULL)";
}

}  // namespace

int OlderPriceProgram(TFormTipi type) { return kPrograms[type]; }

int OlderPriceCaption(TFormTipi type) { return msg::kCaptions[type]; }

// A hidden side's BitTar holds kNoColumn, so that value is turned away first. Otherwise column 255
// would pass for a date on a screen with one side.
bool OlderPriceColumns::IsDate(int column) const {
  return column != kNoColumn && (column == BasTar || column == A.BitTar || column == S.BitTar);
}

// Only the new prices count, as the EFiyat columns are for display. The lambda captures nothing,
// which lets it convert to the function pointer that OfSide takes.
bool OlderPriceColumns::IsPrice(int column) const {
  const auto test = [](const OlderSideColumns& side, int c) { return std::ranges::count(side.Fiyat, c) > 0; };
  return OfSide(A, column, test) || OfSide(S, column, test);
}

bool OlderPriceColumns::IsTick(int column) const {
  const auto test = [](const OlderSideColumns& side, int c) { return std::ranges::count(side.TO, c) > 0; };
  return OfSide(A, column, test) || OfSide(S, column, test);
}

// The old currency in EDovTip is left out because it is not edited.
bool OlderPriceColumns::IsCurrency(int column) const {
  return column != kNoColumn && (column == A.DovTip || column == S.DovTip);
}

// The order of the add calls is the order on the screen, and each position is the vector index
// plus 1. On a sales-only price screen the name is column 1, the start 2, the end 3, the
// currencies 4 and 5, and price 1 old and new 6 and 7. Price 2 follows with its mark in 8 and its
// values in 9 and 10. A side takes 14 columns, which puts Fiktif at 17 here and at 31 with both
// sides.
std::vector<OlderPriceColumn> BuildOlderPriceColumns(TFormTipi type, bool workflow, OlderPriceColumns& at) {
  at = {};
  Clear(at.A);
  Clear(at.S);
  std::vector<OlderPriceColumn> columns;
  // The grid's column of the one just added: the declared ones follow the fixed stock-code column.
  const auto add = [&columns](OlderPriceColumn column) {
    columns.push_back(column);
    return int(columns.size());
  };
  // In an approval the dates, prices, marks and currencies are read only. The status and the
  // description are added without this helper, so they stay editable.
  const auto editor = [workflow](OlderPriceEditor kind) { return workflow ? OlderPriceEditor::kNone : kind; };
  at.StAd = add({.title = msg::kStockName});
  at.BasTar = add({.title = msg::kStart, .editor = editor(OlderPriceEditor::kDate)});
  const auto side = [&](OlderSideColumns& s, int end, int old_currency, int currency, const int(&prices)[4]) {
    s.BitTar = add({.title = end, .editor = editor(OlderPriceEditor::kDate)});
    s.EDovTip = add({.title = old_currency, .old_value = true});
    s.DovTip = add({.title = currency, .editor = editor(OlderPriceEditor::kCurrency)});
    for (int n = 0; n < 4; ++n) {
      // Price 1 is the base of the ratios and gets no mark, so TO[0] keeps kNoColumn.
      if (n > 0)
        s.TO[n] = add({.title = msg::kRatioMark, .editor = editor(OlderPriceEditor::kTick), .centred = true});
      s.EFiyat[n] = add({.title = msg::kOldPrices[n], .old_value = true});
      s.Fiyat[n] = add({.title = prices[n], .editor = editor(OlderPriceEditor::kPrice)});
    }
  };
  if (HasPurchaseSide(type))
    side(at.A, msg::kPurchaseEnd, msg::kPurchaseOldCurrency, msg::kPurchaseCurrency, msg::kPurchasePrices);
  if (HasSalesSide(type))
    side(at.S, msg::kSalesEnd, msg::kSalesOldCurrency, msg::kSalesCurrency, msg::kSalesPrices);
  if (workflow) {
    at.Durumu =
        add({.title = msg::kStatus, .editor = OlderPriceEditor::kStatus, .width = 100, .centred = true});
    at.Aciklama = add({.title = msg::kDescription, .editor = OlderPriceEditor::kText, .width = 250});
    at.OnayNum = add({.title = msg::kApprovalNumber});
    // The approval listing is not limited to one group, so each row carries its own in a hidden
    // column. Only the one-sided types have such a column.
    if (type == ftAlis) at.AFiyatGrubu = add({.title = msg::kPurchaseGroup, .visible = false});
    if (type == ftSatis) at.SFiyatGrubu = add({.title = msg::kSalesGroup, .visible = false});
  } else {
    // This hidden cell marks a row for saving: SavePrices looks for "1" in it when only the
    // changed rows are to be written, and sets it back to "0" after a successful save.
    at.Fiktif = add({.title = 0, .visible = false});
  }
  return columns;
}

// For an approval, workflow_table must be the current-row alias of a side that the type shows,
// because SideJoins declares that alias only then.
QString OlderPriceListSql(const OlderPriceListRequest& r) {
  QString sql =
      "SELECT STSABIT.STOK_ADI AS STOK_ADI,STSABIT.GRUP_KODU AS GRUP_KODU,STSABIT.STOK_KODU AS STOK_KODU,";
  // The purchase side takes the rate's whole part.
  if (HasPurchaseSide(r.type)) sql += SideColumns(u'A', r, std::trunc(r.rate));
  // The sales side keeps the fraction: when computing at a rate of 12.5, a sales price of 200
  // becomes 225 and a purchase price of 200 becomes 224.
  if (HasSalesSide(r.type)) sql += SideColumns(u'S', r, r.rate);
  // Every piece so far ends with a comma, and this constant closes the list whichever sides were
  // added.
  sql += "1";
  if (r.workflow)
    sql +=
        "," + r.workflow_table + ".BASTAR," + r.workflow_table + ".BITTAR," + r.workflow_table + ".ONAYNUM";
  sql += " FROM STSABIT " + NoLockHint();
  // STOKANATOPLAM is joined only when the restriction or the order refers to it. The join is an
  // inner one, so it also drops cards that have no row there.
  if (!r.where.isEmpty())
    sql +=
        " INNER JOIN STOKANATOPLAM ON ((STSABIT.STOK_KODU = STOKANATOPLAM.STOK_KODU) AND (" + r.where + "))";
  else if (!r.order.isEmpty())
    sql += " INNER JOIN STOKANATOPLAM ON (STSABIT.STOK_KODU = STOKANATOPLAM.STOK_KODU) ";
  if (HasPurchaseSide(r.type)) sql += SideJoins(u'A', u'A', r);
  if (HasSalesSide(r.type)) sql += SideJoins(u'S', r.sales_side, r);
  if (r.workplaces) {
    if (!r.workflow) {
      const QString side = r.type == ftAlis ? "A_S='A' AND " : r.type == ftSatis ? "A_S='S' AND " : "";
      sql += " LEFT OUTER JOIN (SELECT * FROM TBLSTOKFIAT WHERE " + side + "ONAYTIPI IN ('U','I') AND " +
             GroupIs({}, r.group) + ") AWORKFLOW ON (AWORKFLOW.STOKKODU = STSABIT.STOK_KODU)";
    } else {
      // Only the user's own waiting task: the decisions of the earlier approvers would repeat the row.
      sql +=
          " LEFT OUTER JOIN TBLWORKFLOWTRA AWORKFLOWTRA ON (AWORKFLOWTRA.ONAYNUMARASI = " + r.workflow_table +
          ".ONAYNUM AND AWORKFLOWTRA.DURUMU = 'B' AND AWORKFLOWTRA.KULLANICINO = " + QString::number(r.user) +
          ")";
    }
  }
  // A card matches in one of two exclusive ways: the vendor is its own SATICI_KODU and the
  // CARISTOK row names nobody, or it is not and the CARISTOK row names the vendor. The NULL test
  // is needed because "<>" is not true for a card without a SATICI_KODU.
  if (!r.vendor.isEmpty()) {
    const QString vendor = SQLQuotedStr(r.vendor);
    sql +=
        " INNER JOIN CARISTOK CS ON (CS.STOK_KODU = STSABIT.STOK_KODU AND ((STSABIT.SATICI_KODU = " + vendor +
        " AND CS.CARI_KOD IS NULL) OR ((STSABIT.SATICI_KODU IS NULL OR STSABIT.SATICI_KODU <> " + vendor +
        ") AND CS.CARI_KOD = " + vendor + ")))";
  }
  // Outside an approval, a card without a waiting price row passes because the left join leaves
  // its ONAYTIPI NULL, and a waiting one passes only if this user has to decide on it. AND binds
  // tighter than OR, so the last two conditions belong together.
  if (r.workplaces) {
    if (!r.workflow)
      sql +=
          " WHERE (AWORKFLOW.ONAYTIPI IS NULL) OR (AWORKFLOW.ONAYTIPI='A') OR "
          " AWORKFLOW.ONAYTIPI IN ('U','I') AND AWORKFLOW.INCKEYNO IN " +
          WaitingForUser(r.user);
    else
      sql += " WHERE " + r.workflow_table + ".ONAYTIPI IN ('U','I') AND " + r.workflow_table +
             ".INCKEYNO IN " + WaitingForUser(r.user);
  }
  if (!r.order.isEmpty()) sql += " ORDER BY " + r.order;
  return sql;
}

// The magnitude is rounded and the sign put back, so negative values mirror positive ones: with a
// step of 5, 7.5 gives 10 and -7.5 gives -10. Multiplying by a step such as 0.05 can leave a small
// binary residue, which is why the result goes through RoundDecimal.
double RoundOlderPrice(double value, double step) {
  if (step <= 0) return value;
  const double steps = std::trunc(std::abs(value) / step + 0.5);
  return RoundDecimal(8, std::copysign(steps * step, value));
}

// When a stock code is given, the price_code argument is ignored and the code is read from the
// card; an unknown card is refused. An empty code is open to everybody and needs no further query.
bool PriceCodeRights::Allowed(const QString& price_code, const QString& stock_code) {
  QString code = price_code;
  if (!stock_code.isEmpty()) {
    const TXQuery card(SQLWithNoLock("SELECT FIYATKODU FROM STSABIT WHERE STOK_KODU = $0"), stock_code);
    if (!card.Found()) return false;
    code = card["FIYATKODU"].AsString();
  }
  code = code.trimmed();
  if (code.isEmpty()) return true;
  // Refusals are remembered as well as permissions, so a change in the group's members is not seen
  // until a new object is used.
  if (const auto known = known_.find(code); known != known_.end()) return known->second;
  // A code that is missing from STOKFIATKOD is refused, and the second query is then not run at
  // all.
  const TXQuery group(SQLWithNoLock("SELECT SORUMLUGRUP FROM STOKFIATKOD WHERE FIYATKODU = $0"), code);
  const bool allowed =
      group.Found() &&
      TXQuery(SQLWithNoLock("SELECT 1 FROM STOKSORUMGRUP WHERE KULLID = #0 AND SORUMLUGRUP = $1"),
              Session().Kavrel_User, group["SORUMLUGRUP"].AsString())
          .Found();
  known_[code] = allowed;
  return allowed;
}
