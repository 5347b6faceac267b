/*
 * Copies one price list into another with prices computed from the entries of a quick change, and
 * sets up the QuickChange those entries belong to. Each entry is split into a column and an
 * expression, and these two parallel lists feed both the insert and the update. The stocks already
 * in the new list are collected once and divide the work: the insert leaves them out, the update
 * touches them alone. The stock restriction and the six-part code mask narrow the copy further.
 */
#include "stock/pricing/screens/price_list_copy.h"

#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"

namespace {

constexpr int kBadDate = -93603;  // the date is not valid

constexpr const char* kRestrictionColumns[] = {
    "STOK_KODU",     "URETICI_KODU", "STOK_ADI",      "GRUP_KODU",     "KOD_1",        "KOD_2",
    "SATICI_KODU",   "OLCU_BR1",     "OLCU_BR2",      "PAY_1",         "PAYDA_1",      "OLCU_BR3",
    "PAY2",          "PAYDA2",       "FIAT_BIRIMI",   "AZAMI_STOK",    "ASGARI_STOK",  "TEMIN_SURESI",
    "KUL_MIK",       "RISK_SURESI",  "ZAMAN_BIRIMI",  "SATIS_FIAT1",   "SATIS_FIAT2",  "SATIS_FIAT3",
    "SATIS_FIAT4",   "ALIS_FIAT1",   "SAT_DOV_TIP",   "DOV_ALIS_FIAT", "DOV_MAL_FIAT", "DOV_SATIS_FIAT",
    "MUH_DETAYKODU", "KDV_ORANI",    "ALIS_KDV_KODU", "KOD_3",         "KOD_4",        "KOD_5"};
// The captions pair with kRestrictionColumns by position, 36 in each, so a column added or moved
// there needs the same change here.
constexpr int kRestrictionCaptions[] = {506,  519, 507, 521, 522, 523, 518, 580,  581,  583,  584,  582,
                                        585,  586, 516, 533, 534, 535, 526, 536,  537,  1113, 1114, 1115,
                                        1116, 676, 603, 715, 874, 716, 520, 1198, 1197, 1889, 1751, 1753};
// In the order of PriceListCopyRequest::mask; Mask pairs the two by index.
constexpr const char* kMaskColumns[] = {"GRUP_KODU", "KOD_1", "KOD_2", "KOD_3", "KOD_4", "KOD_5"};

QString Quoted(TDateTime date) { return SQLQuotedStr(DateToSQLStr(date)); }
QString Quoted(QChar letter) { return SQLQuotedStr(QString(letter)); }

bool ValidDate(TDateTime date) { return ValidCopyDate(date); }

// A blank group means rows whose group is null, which an equals test would never match. The
// trailing space is needed because the caller continues directly with "and bastar=".
QString GroupIs(const QString& group) {
  return group.trimmed().isEmpty() ? QString("and (fiyatgrubu is null) ")
                                   : "and fiyatgrubu=" + SQLQuotedStr(group.trimmed()) + " ";
}

// The stocks of the restrictions that the branch keeps, by their all-warehouse row.
QString StockCondition(const QuickChange& change) {
  const QString branch = QString::number(GV().Kavrel_Sube());
  const QString own = "((SUBE_KODU=" + branch + ") OR (SUBE_KODU=-1)) AND (DEPO_KODU=0)";
  if (change.Restricted())
    return "STOKKODU IN (Select Stok_kodu from STOKANA WHERE " + change.WhereText() + " AND " + own + ") ";
  return "STOKKODU IN (Select Stok_kodu from STOKANA WHERE " + own + ") ";
}

// Gives an empty string when no mask part is filled, and callers read that as "no join with
// STSABIT". Otherwise the join text is followed by one bracketed test for each filled part: with
// only the second part set to 05 it adds " AND (KOD_1 = '05')".
QString Mask(const PriceListCopyRequest& r, const QString& join) {
  QString mask;
  for (int i = 0; i < 6; ++i)
    if (!r.mask[i].trimmed().isEmpty())
      mask += QString(" AND (") + kMaskColumns[i] + " = " + SQLQuotedStr(r.mask[i].trimmed()) + ")";
  return mask.isEmpty() ? QString() : join + mask;
}

}  // namespace

// A date of 0, meaning none, fails here, as does any value up to and including 2.
bool ValidCopyDate(TDateTime date) { return date > 2; }

QuickChange PriceListQuickChange() {
  QuickChange change;
  change.table = "TBLSTOKFIAT";
  change.primary = "INCKEYNO";
  change.restriction_table = "STOKANA";
  QStringList columns, captions;
  for (const char* column : kRestrictionColumns) columns << column;
  for (const int caption : kRestrictionCaptions) captions << GetMessageText(caption);
  // Both selects end in WHERE 1=2 and so return columns without rows. The captions must be in the
  // order of the selected columns.
  change.ReadFields("SELECT " + columns.join(",") + " FROM STOKANA WHERE 1=2", captions,
                    "SELECT FIYAT1, FIYAT2, FIYAT3, FIYAT4 FROM STOKFIATEKR WHERE 1=2",
                    {GetMessageText(511), GetMessageText(512), GetMessageText(513), GetMessageText(514)});
  return change;
}

bool HizliFiyatListesiDegistir(const QuickChange& change, const PriceListCopyRequest& r) {
  if (!ValidDate(r.new_start) || !ValidDate(r.old_start)) throw EKavrelWarning(GetMessageText(kBadDate));
  QStringList fields, expressions;
  for (const QuickChangeEntry& entry : change.changes) {
    // The item is cut at its first " = ": "FIYAT1 = FIYAT2*2" gives the field FIYAT1 and the
    // expression FIYAT2*2. Entries without an item are skipped in both lists, so the indexes stay
    // in step.
    const QString item = change.SetItem(entry);
    if (item.isEmpty()) continue;
    fields << item.section(" = ", 0, 0);
    expressions << item.section(" = ", 1);
  }
  if (fields.isEmpty()) return false;
  const QString stocks = StockCondition(change);
  const QString m1 = Mask(r, "(STOKFIATEKR.STOKKODU = STSABIT.STOK_KODU)");
  const QString m2 = Mask(r, " (TBLSTOKFIAT.STOKKODU = STSABIT.STOK_KODU) ");
  const QString new_group = r.new_group.trimmed();
  const QString group_condition =
      new_group.isEmpty() ? QString(" FIYATGRUBU IS NULL ") : "FIYATGRUBU = " + SQLQuotedStr(new_group);
  // Begins with the value of the side, not with its column, so each use has to write "A_S = " in
  // front.
  const QString new_list =
      Quoted(r.new_side) + " AND " + group_condition + " AND BASTAR = " + Quoted(r.new_start);

  Transaction transaction;
  if (r.delete_first) {
    // The rows of the new list at its date make way for the copy.
    QString sql = "DELETE FROM TBLSTOKFIAT WHERE A_S = " + new_list + " AND " + stocks;
    // The delete takes the mask through a subselect instead of a join, hence the empty join text;
    // m2 serves just to tell whether a mask is set.
    if (!m2.isEmpty()) sql += " AND STOKKODU IN (SELECT STOK_KODU FROM STSABIT WHERE 1=1" + Mask(r, "") + ")";
    ExecuteSQL(sql);
  }

  QStringList existing;
  const QString existing_sql = m1.isEmpty()
                                   ? "SELECT STOKKODU FROM STOKFIATEKR WHERE  A_S = " + new_list
                                   : "SELECT STOKKODU FROM STOKFIATEKR  INNER JOIN STSABIT STSABIT ON (" +
                                         m1 + ") WHERE  A_S = " + new_list;
  // Must run between the delete and the insert: earlier it would list rows about to go, later it
  // would also list the rows just copied.
  for (const auto& row : TXQuery(existing_sql)) existing << SQLQuotedStr(row["STOKKODU"].AsString());
  // Left empty when the new list has no rows, since "IN ()" is not valid SQL; the exclusion and
  // the update are then both skipped.
  const QString in_new = existing.isEmpty() ? QString() : "(" + existing.join(",") + ")";

  // Column names and select values grow side by side from here on, so whatever is added to one
  // needs its partner at the same place in the other.
  QString columns = "insert into TBLSTOKFIAT (FIYATDOVIZTIPI,KAYITKULLID,KAYITTAR,stokkodu";
  QString values =
      "select FIYATDOVIZTIPI," + QString::number(Session().Kavrel_User) + "," + Quoted(Today()) + ",stokkodu";
  if (!new_group.isEmpty()) {
    columns += ",fiyatgrubu";
    values += "," + SQLQuotedStr(new_group);
  }
  columns += ",a_s,bastar";
  values += "," + Quoted(r.new_side) + "," + Quoted(r.new_start);
  // An end date that is not valid counts as none and leaves BITTAR out; it raises no warning,
  // unlike the two start dates.
  if (ValidDate(r.new_end)) {
    columns += ",bittar";
    values += "," + Quoted(r.new_end);
  }
  for (int i = 0; i < fields.size(); ++i) {
    columns += "," + fields[i];
    values += "," + expressions[i];
  }
  QString copy = columns + ")\n" + values + " from stokfiatEKR ";
  if (!m1.isEmpty()) copy += " INNER JOIN STSABIT STSABIT ON (" + m1 + ")";
  // With current set, the row of each stock is found by the key that the database function returns
  // for the old date, so it may have started earlier. Otherwise the row must start exactly on
  // old_start.
  if (r.current)
    copy += " where inckeyno = " + SQLOwnerPrefix() + "GUNCELFIYATSATIRGETIR (STOKKODU," +
            Quoted(r.old_start) + "," + Quoted(r.old_side) + "," + SQLQuotedStr(r.old_group.trimmed()) + "," +
            SQLQuotedStr("H") + ")";
  else
    copy += " where a_s= " + Quoted(r.old_side) + GroupIs(r.old_group) + "and bastar=" + Quoted(r.old_start);
  copy += " and " + stocks;
  if (!in_new.isEmpty()) copy += " and STOKKODU NOT IN " + in_new;
  ExecuteSQL(copy);

  if (!in_new.isEmpty()) {
    QStringList items;
    // The expressions now read the stock's own row in the new list, whereas in the insert they
    // read the row of the old one. Without a valid new end date the BITTAR already there stays.
    for (int i = 0; i < fields.size(); ++i) items << fields[i] + " = " + expressions[i];
    if (ValidDate(r.new_end)) items << "BITTAR = " + Quoted(r.new_end);
    ExecuteSQL("UPDATE TBLSTOKFIAT SET " + items.join(",") + " WHERE  A_S = " + new_list +
               " and STOKKODU IN " + in_new + " AND " + stocks);
  }
  transaction.Commit();
  return true;
}
