/*
 * Builds and runs one UPDATE over a table from lists of restrictions and change entries.
 * ReadFields fills the field lists first, since the entries refer to fields by index. WhereText
 * and KisitSQLVer turn the restrictions into a selection of keys, SetItem and NumberExpression
 * turn the changes into assignments, and UpdateSql joins the two. Change first tests that computed
 * values fit their columns, then writes the UPDATE and the excluded branches in one transaction.
 * Rounding is done by the server, through the SQL text that QuickRounded returns.
 */
#include "stock/pricing/screens/quick_change.h"

#include <algorithm>
#include <cmath>

#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "database/driver/internal_log.h"
#include "platform/base/text.h"

namespace {

constexpr char kExcludedBranches[] = "HARIC_SUBE";
constexpr int kNotANumber = -93602;  // "%s" is not a number
constexpr int kDoesNotFit = -96176;

// Indexed by QuickComparison, so both must keep the same order.
const char* const kOperators[] = {" = ", " < ", " <= ", " > ", " >= ", " BETWEEN ", " LIKE "};

// `text` is what the list offers and what an entry stores, so it doubles as the lookup key in
// QuickRounded. `value` goes into the SQL as written.
struct Step {
  const char* text;
  const char* value;
  int decimals;  // ROUND's second argument for the nearest value
};
constexpr Step kSteps[] = {{"A-0", "1", 0},          {"B-0.01", "0.01", 2},     {"C-0.1", "0.1", 1},
                           {"D-10", "10", -1},       {"E-100", "100", -2},      {"F-1000", "1000", -3},
                           {"G-10000", "10000", -4}, {"H-100000", "100000", -5}};

// A number as the user typed it, with either separator.
std::optional<double> Number(QString text) {
  // "12,5" and "12.5" both give 12.5. Thousands separators are not understood: "1.250,5" becomes
  // "1.250.5" and is no number, while "1.250" is read as 1.25.
  text = text.trimmed().replace(',', '.');
  bool ok = false;
  const double value = text.toDouble(&ok);
  if (!ok) return std::nullopt;
  return value;
}

// The SQL receives the parsed number written out again, not the typed text, so a comma decimal
// does not end up in the statement.
QString RequireNumber(const QString& text) {
  const std::optional<double> value = Number(text);
  if (!value) throw EKavrelWarning(GetMessageText(kNotANumber, text));
  return FloatToSQLStr(*value);
}

// The smallest magnitude that a number column cannot hold; none for a float or a column it cannot tell.
std::optional<double> ColumnLimit(const QString& table, const QString& column) {
  const QString sql =
      IsOracle() ? "SELECT DATA_TYPE, DATA_PRECISION, DATA_SCALE FROM USER_TAB_COLUMNS WHERE TABLE_NAME = $0 "
                   "AND COLUMN_NAME = $1"
                 : "SELECT DATA_TYPE, NUMERIC_PRECISION, NUMERIC_SCALE FROM INFORMATION_SCHEMA.COLUMNS WHERE "
                   "TABLE_NAME = $0 AND COLUMN_NAME = $1";
  const QString name = AsciiUpper(table.trimmed());
  // The name with TBL in front is tried first, then the name as given: STSABIT is looked for as
  // TBLSTSABIT and then as STSABIT.
  for (const QString& stored : {name.startsWith("TBL") ? name : "TBL" + name, name}) {
    std::optional<TXQuery> found;
    try {
      found.emplace(sql, stored, AsciiUpper(column));
    } catch (const Exception&) {
      return std::nullopt;  // a database that does not describe its columns so is not checked here
    }
    const TXQuery& row = *found;
    if (!row.Found()) continue;
    const QString type = row.Field(0).AsString().toLower();
    if (type == "tinyint") return 256.0;
    if (type == "smallint") return 32768.0;
    if (type == "int" || type == "integer") return 2147483648.0;
    if (type == "bigint") return 9223372036854775807.0;
    // Precision less scale is the count of digits before the decimal point: precision 5 with scale
    // 2 gives 10^3, so 999.99 fits and 1000 does not. A null precision sets no limit.
    if ((type == "decimal" || type == "numeric" || type == "number") && !row.Field(1).IsNull())
      return std::pow(10.0, row.Field(1).AsInteger() - row.Field(2).AsInteger());
    return std::nullopt;
  }
  return std::nullopt;
}

// To a multiple of the step, in the direction asked, without the error of the division showing: down is the
// largest multiple not above the value, up the smallest not below it, so a value on a multiple stays.
// The step is written with decimals, so that a whole value is not divided as an integer.
QString ToMultiple(const QString& expression, QuickRounding rounding, QString step, int decimals) {
  if (!step.contains('.')) step += ".0";
  // Both servers have FLOOR; rounding up is CEILING on SQL Server and CEIL on Oracle.
  const QString function = rounding == qrDown ? "FLOOR" : IsOracle() ? "CEIL" : "CEILING";
  // The inner ROUND repairs a quotient such as 28.9999999999, which FLOOR would take down to 28
  // instead of 29. For 12.34 and step 0.1, 123.4 goes down to 123 and gives 12.3, or up to 124 and
  // gives 12.4. The outer ROUND removes what the multiplication leaves behind the step's decimals;
  // for steps of ten and more it rounds to whole numbers.
  return "ROUND(" + function + "(ROUND((" + expression + ")/" + step + ",6))*" + step + "," +
         QString::number(std::max(decimals, 0)) + ")";
}

}  // namespace

bool IsConstantOnly(TFieldType type) {
  return type == ftString || type == ftBoolean || type == ftDate || type == ftTime || type == ftDateTime;
}

bool IsNumberField(TFieldType type) {
  // Both ranges depend on the order of the TFieldType enumerators: a kind inserted within one of
  // them becomes a number field here.
  return (type >= ftSmallint && type <= ftWord) || (type >= ftFloat && type <= ftBCD);
}

// An unknown type counts as a number, so SetItem demands a numeric constant for it.
bool IsComputedField(TFieldType type) { return IsNumericType(type) || type == ftUnknown; }

QStringList QuickSteps(bool decimals) {
  QStringList steps;
  // Without decimals, the steps 0.01 and 0.1 drop out, being the ones with a positive `decimals`.
  for (const Step& step : kSteps)
    if (decimals || step.decimals <= 0) steps << step.text;
  return steps;
}

QString QuickRounded(const QString& x, QuickRounding rounding, const QString& step) {
  for (const Step& known : kSteps) {
    if (step != known.text) continue;
    // A negative second argument rounds left of the decimal point: "D-10" gives ROUND(x,-1), which
    // makes 1234 into 1230.
    if (rounding == qrNone) return "ROUND(" + x + "," + QString::number(known.decimals) + ")";
    return ToMultiple(x, rounding, known.value, known.decimals);
  }
  // A typed step: its whole part, as the user would count it.
  const qint64 a = qint64(std::trunc(Number(step).value_or(0)));
  // This return also protects the loop below, which would not end with a zero.
  if (a <= 0) return x;
  if (rounding != qrNone) return ToMultiple(x, rounding, QString::number(a), 0);
  qint64 b = a;
  int z = 0;
  // Splits the step into b times a power of ten, so that ROUND's negative digits can do that part.
  // Step 250 becomes b = 25 and z = 1: for 1130, 1130/25 = 45.2 rounds to 50, and 50*25 gives
  // 1250.
  while (b % 10 == 0) {
    b /= 10;
    ++z;
  }
  return "ROUND((" + x + ")/" + QString::number(b) + ".0,-" + QString::number(z) + ")*" + QString::number(b) +
         ".0 ";
}

void QuickChange::ReadFields(const QString& restriction_sql, const QStringList& restriction_captions,
                             const QString& change_sql, const QStringList& change_captions) {
  const auto read = [](const QString& sql, const QStringList& captions) {
    std::vector<QuickField> fields;
    const TXQuery query(sql);
    // The excluded-branches column takes the type of STOK_ADI from the same query, or string when
    // there is no such column. This needs a pass of its own, as STOK_ADI may come after it.
    TFieldType name_type = ftString;
    for (int i = 0; i < query.FieldCount(); ++i)
      if (query.Field(i).FieldName().compare("STOK_ADI", Qt::CaseInsensitive) == 0)
        name_type = query.Field(i).DataType();
    for (int i = 0; i < query.FieldCount(); ++i) {
      const TField& field = query.Field(i);
      const QString name = field.FieldName();
      // Captions belong to columns by position; a column beyond the end of the list shows its own
      // name.
      fields.push_back(
          {name, captions.value(i, name),
           name.compare(kExcludedBranches, Qt::CaseInsensitive) == 0 ? name_type : field.DataType(),
           field.Size()});
    }
    return fields;
  };
  restriction_fields = read(restriction_sql, restriction_captions);
  change_fields = read(change_sql, change_captions);
  // Only names still empty are filled in, so a caller that chooses keys from another table must
  // set these members before the call.
  if (query_table.isEmpty()) query_table = table;
  if (query_primary.isEmpty()) query_primary = primary;
  if (restriction_table.isEmpty()) restriction_table = table;
}

QString QuickChange::RestrictionText(const QuickRestriction& e) const {
  const QuickField& field = restriction_fields.at(e.field);
  const bool between = e.comparison == qcBetween;
  // Restricted and WhereText test for an empty first value without trimming, so a value of blanks
  // gets this far and raises. Treating it as absent would drop the condition and widen the change
  // to more records. BETWEEN needs its second value as well.
  if (e.value1.trimmed().isEmpty() || (between && e.value2.trimmed().isEmpty()))
    throw EKavrelWarning(GetMessageText(kNotANumber, QString()));
  // Numbers are checked and rewritten; other kinds become a literal according to the field's type.
  const auto literal = [&field](const QString& value) {
    if (IsNumberField(field.type)) return RequireNumber(value);
    return SQLValueLiteral(value, field.type, true);
  };
  QString text = QString(e.negated ? "NOT" : "") + " (" + SQLIsNull(field.name, field.type) +
                 kOperators[e.comparison] + literal(e.value1);
  if (between) text += " AND " + literal(e.value2);
  return text + ")";
}

// An entry that was added but never given its values restricts nothing.
bool QuickChange::Restricted() const {
  return std::ranges::any_of(
      restrictions, [](const QuickRestriction& e) { return e.marker == kFieldEntry && !e.value1.isEmpty(); });
}

// Walks the entries once and lets the markers open and close levels. The entries A, kOrOpen, B, C
// joined with And, kClose give A OR (B AND C): B gets no joining word because the marker already
// wrote one.
QString QuickChange::WhereText() const {
  QString where;
  bool first = true;  // no joining word before the first condition of a level
  for (const QuickRestriction& e : restrictions) {
    switch (e.marker) {
      case kOpen:
        where += " (";
        first = true;
        break;
      case kAndOpen:
      case kOrOpen:
      case kNotOpen:
        where += e.marker == kAndOpen ? " AND (" : e.marker == kOrOpen ? " OR (" : " NOT (";
        first = true;
        break;
      // `first` is left as it is: once the group held a condition, the next one is joined to it
      // with And or Or.
      case kClose:
        where += ")";
        break;
      default:
        if (e.value1.isEmpty()) break;
        if (!first) where += e.and_ ? " AND " : " OR ";
        where += RestrictionText(e);
        first = false;
    }
  }
  return where.trimmed();
}

// Used on its own and as the IN list of the UPDATE, the fit test and the excluded branches, so it
// must select the key as its single column.
QString QuickChange::KisitSQLVer() const {
  const QString key = query_primary.isEmpty() ? primary : query_primary;
  QString sql = "SELECT " + key + " FROM " + (query_table.isEmpty() ? table : query_table);
  // Asking Restricted first avoids a WHERE with nothing behind it when the entries have no values
  // yet.
  if (Restricted()) sql += "\nWHERE " + WhereText();
  QStringList order_by;
  for (const auto& [field, ascending] : order)
    order_by << restriction_fields.at(field).name + (ascending ? " ASC" : " DESC");
  if (!order_by.isEmpty()) sql += "\nORDER BY " + order_by.join(",");
  return sql;
}

const QuickField& QuickChange::ChangeField(int index) const { return change_fields.at(index); }

QString QuickChange::LookupTable(int field) const {
  // The own table takes precedence over the restriction table from its first field on.
  if (own_table_from >= 0 && field >= own_table_from) return own_table;
  return restriction_table.isEmpty() ? table : restriction_table;
}

bool QuickChange::IsExcludedBranches(int field) const {
  // Checks the range itself, so an index of -1 simply answers false, whereas ChangeField throws
  // for it.
  return field >= 0 && field < int(change_fields.size()) &&
         change_fields[field].name.compare(kExcludedBranches, Qt::CaseInsensitive) == 0;
}

bool BranchConstantExists(const QString& field, const QString& constant) {
  const QString name = AsciiUpper(field.trimmed());
  // Fields other than the two code columns are accepted without a query.
  if ((name != "SUBE_KODU" && name != "ISLETME_KODU") || constant.trimmed() == "-1") return true;
  const std::optional<double> code = Number(constant);
  if (!code) return false;
  QString sql = "SELECT " + name + " FROM TBLSUBELER WHERE " + name + "=" + QString::number(qint64(*code));
  // Unless the session is the head office of a holding, a branch must also belong to the session's
  // own business unit. A business-unit code is not narrowed this way.
  if (name == "SUBE_KODU" && !(GV().HoldingMi() && GV().MerkezMi))
    sql += " AND ISLETME_KODU=" + QString::number(GV().Isletme_Kodu);
  return TXQuery(sql).Found();
}

QString QuickChange::SetItem(const QuickChangeEntry& e) const {
  const QuickField& field = ChangeField(e.field);
  // The excluded branches are no column to assign; Change writes them as rows of their own.
  if (!e.stored || field.name.compare(kExcludedBranches, Qt::CaseInsensitive) == 0) return {};
  if (!IsComputedField(field.type)) return field.name + " = " + SQLQuotedStr(e.constant);
  return field.name + " = " + NumberExpression(e);
}

QString QuickChange::NumberExpression(const QuickChangeEntry& e) const {
  QString x;
  if (e.calculation == qkConstant) {
    x = RequireNumber(e.constant);
  } else {
    // All calculations but the constant start from another field, so an entry without one is
    // refused.
    if (e.based_on < 0) throw EKavrelWarning(GetMessageText(kNotANumber, QString()));
    const QString base = ChangeField(e.based_on).name;
    const QString value = RequireNumber(e.constant);
    // With 10 as the constant, a base of 200 becomes 200*(1+0.1) = 220, and -10 gives 180. The
    // divisor is written 100.0 because 10/100 between integers would be 0.
    if (e.calculation == qkPercent)
      x = "(" + base + " *(1+(" + value + "/100.0)))";
    else if (e.calculation == qkAdd)
      x = "(" + base + " + " + value + ")";
    else
      x = "(" + base + " * " + value + ")";
  }
  // Rounding applies to plain constants as well as to calculated values.
  return QuickRounded(x, e.rounding, e.step);
}

// Runs the same expression that the UPDATE will use, over the same records. For a limit of 1000, a
// stored 950 raised by 10 percent gives 1045 and the change is refused with the field's caption.
void QuickChange::CheckValuesFit(const QString& where) const {
  for (const QuickChangeEntry& e : changes) {
    const QuickField& field = ChangeField(e.field);
    if (!e.stored || IsExcludedBranches(e.field) || !IsComputedField(field.type)) continue;
    const std::optional<double> limit = ColumnLimit(table, field.name);
    if (!limit) continue;
    const QString expression = NumberExpression(e);
    // Starts as false, so an exception from the query leads to the refusal below. A record whose
    // result is null is not counted, because NOT of an unknown condition is still unknown.
    bool fits = false;
    try {
      fits =
          QueryInt("SELECT COUNT(*) FROM " + table + " " + where + (where.isEmpty() ? " WHERE " : " AND ") +
                   "NOT (ABS(" + expression + ") < " + FloatToSQLStr(*limit) + ")") == 0;
    } catch (const Exception&) {
      // A value that the database cannot even compute does not fit either.
    }
    if (!fits)
      throw EKavrelWarning(GetMessageText(kDoesNotFit, field.caption, QString::number(*limit, 'f', 0)));
  }
}

// The right-hand sides read the values from before the UPDATE, so an entry based on a field that
// another entry changes still uses its old value. Without restrictions there is no WHERE and the
// whole table is changed.
QString QuickChange::UpdateSql() const {
  QStringList items;
  for (const QuickChangeEntry& e : changes)
    if (const QString item = SetItem(e); !item.isEmpty()) items << item;
  // Tested before UPDATE_KODU is added, so that this mark alone does not make an UPDATE.
  if (items.isEmpty()) return {};
  if (table.compare("STSABIT", Qt::CaseInsensitive) == 0) items << " UPDATE_KODU=" + SQLQuotedStr("X");
  QString sql = "UPDATE " + table + " SET " + items.join(",\n");
  if (Restricted()) sql += "\nWHERE " + primary + " IN(" + KisitSQLVer() + ")";
  return sql;
}

bool QuickChange::Change() const {
  WriteInternalLog(table, "Hizli Değişiklik İşlemi başladı");
  const QString update = UpdateSql();
  // Excluded branches alone are enough to go on, even with no field to set.
  if (update.isEmpty() && excluded_branches.isEmpty()) return false;
  if (!update.isEmpty())
    CheckValuesFit(Restricted() ? "WHERE " + primary + " IN(" + KisitSQLVer() + ")" : "");
  // Opened after the fit test, so a refusal comes before any write. The UPDATE and the branch rows
  // share it, and an exception on the way skips the Commit for both.
  Transaction transaction;
  if (!update.isEmpty()) {
    WriteInternalLog(table, update);
    ExecuteSQL(update);
  }
  // With no branch listed, the rows already stored for the records stay untouched.
  if (!excluded_branches.isEmpty()) {
    const QString table_name = SQLQuotedStr("TBL" + table);
    // The branch rows are keyed by stock code, so this part needs a table that has STOK_KODU,
    // whatever its primary key is.
    QString sql = "SELECT STOK_KODU FROM " + table;
    if (Restricted()) sql += " WHERE " + primary + " IN(" + KisitSQLVer() + ")";
    for (const auto& row : TXQuery(sql)) {
      const QString code = SQLQuotedStr(row["STOK_KODU"].AsString());
      // Deleting first makes the listed branches replace the earlier ones instead of adding to
      // them. Three cards and two branches make three deletes and six inserts.
      ExecuteSQL(" DELETE FROM TBLKODHARICHAR WHERE TABLENAME = " + table_name + " AND KOD = " + code);
      for (const QString& branch : excluded_branches)
        ExecuteSQL(" INSERT INTO TBLKODHARICHAR (TABLENAME,KOD,SUBE_KODU) VALUES (" + table_name + "," +
                   code + "," + QString::number(branch.toInt()) + ")");
    }
  }
  transaction.Commit();
  WriteInternalLog(table, "Hızlı değişiklik işlemi bitti.");
  return true;
}
