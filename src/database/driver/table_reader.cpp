/*
 * Walks a table in sort order, reading it in packets and finding its way by the key values of the
 * current row. Open builds the sort keys and reads the first packet; ReadPacket turns a condition
 * into a statement, runs it and lands on its first row through ArriveAt, which notes that row's
 * key values in place_. Step moves inside the packet while it can, and otherwise asks for the rows
 * beyond place_. Literals follow the column kinds of the last packet, so a key search needs an
 * earlier Open.
 */
#include "database/driver/table_reader.h"

#include "core/baselib/sql_dialect.h"
#include "database/driver/statement_text.h"
#include "platform/base/text.h"
#include "platform/base/variant.h"

namespace {

// Cuts up to the first dot: "T.CODE" gives "CODE". Without a dot indexOf gives -1, and the whole
// name stays.
QString WithoutTable(const QString& name) { return name.mid(name.indexOf(u'.') + 1); }

// To the millisecond: a key rounded to less would skip or repeat the rows around it.
QString DateTimeLiteral(TDateTime value, TDataBaseType type) {
  const QDateTime moment = ToQDateTime(value);
  const auto quoted = [&](const char* format) { return SQLQuotedStr(moment.toString(format)); };
  if (type == dtMsSQL) return quoted("yyyyMMdd HH:mm:ss.zzz");
  if (moment.time().msec() == 0) return quoted("yyyy-MM-dd HH:mm:ss");
  return "TO_TIMESTAMP(" + quoted("yyyy-MM-dd HH:mm:ss.zzz") + ",'YYYY-MM-DD HH24:MI:SS.FF3')";
}

// An empty literal stands for NULL, which "=" would never match.
QString Equality(const QString& name, const QString& literal) {
  return literal.isEmpty() ? name + " IS NULL" : name + " = " + literal;
}

// NULL counts as the lowest value here, and the ORDER BY must agree. Nothing lies below NULL,
// hence the false condition "0 = 1"; above it lies whatever is not NULL.
QString Beyond(const QString& name, const QString& literal, bool greater) {
  if (literal.isEmpty()) return greater ? name + " IS NOT NULL" : "0 = 1";
  return greater ? "(" + name + " > " + literal + " AND " + name + " IS NOT NULL)"
                 : "(" + name + " < " + literal + " OR " + name + " IS NULL)";
}

}  // namespace

void TIntSQLQuery::CheckSettings() const {
  if (TableName.trimmed().isEmpty()) throw EKavrelDataBaseException("Table name must be set");
  if (IndexFieldNames.trimmed().isEmpty()) throw EKavrelDataBaseException("Index field names must be set");
  if (MaxRecord < -1) throw EKavrelDataBaseException("MaxRecord value must be -1 or greater");
}

void TIntSQLQuery::Open(std::shared_ptr<TKavrelBaseDbConnection> connection) {
  Close();
  CheckSettings();
  connection_ = std::move(connection);
  MakeSortKeys();
  ReadPacket(PacketStart::kEdge, false, {});
}

// A table is opened again after every row posted, with the same keys and order as before.
void TIntSQLQuery::MakeSortKeys() {
  // Both checks are needed: the flag tells of new order fields, the comparison of a changed
  // IndexFieldNames.
  if (!sort_keys_stale_ && keys_of_ == IndexFieldNames) return;
  keys_of_ = IndexFieldNames;
  sort_keys_stale_ = false;
  index_fields_.clear();
  for (const QString& item : IndexFieldNames.split(u';')) {
    const QStringList words = item.split(u' ', Qt::SkipEmptyParts);
    // A second word other than ASC means descending: "A;B DESC" gives A ascending and B
    // descending.
    if (!words.isEmpty()) index_fields_.push_back({words[0], words.size() > 1 && !SameText(words[1], "ASC")});
  }
  // The caller's order comes first and the index fields follow as tie-breakers. Without them, rows
  // with equal order values could be skipped where one packet ends and the next begins.
  sort_keys_ = order_fields_;
  for (const SortKey& key : index_fields_) {
    const auto is_same = [&](const SortKey& other) {
      return SameText(WithoutTable(other.name), WithoutTable(key.name));
    };
    if (std::ranges::none_of(sort_keys_, is_same)) sort_keys_.push_back(key);
  }
}

void TIntSQLQuery::Close() {
  connection_.reset();
  packet_ = {};
  place_.clear();
  found_ = false;
}

// Sort keys are rebuilt when MakeSortKeys next runs, as in Open. A direction missing from the
// shorter list reads as empty, and so as ascending.
void TIntSQLQuery::SetOrderFields(const QStringList& field_names, const QStringList& directions) {
  sort_keys_stale_ = true;
  order_fields_.clear();
  for (qsizetype i = 0; i < field_names.size(); ++i)
    if (const QString name = WithoutTable(field_names[i].trimmed()); !name.isEmpty())
      order_fields_.push_back({name, SameText(directions.value(i).trimmed(), "DESC")});
}

bool TIntSQLQuery::Fetch(TFetchOperation operation) {
  if (operation == foFirst || operation == foLast) return MoveToEdge(operation == foLast);
  if (operation == foNext || operation == foPrior) return Step(operation == foPrior);
  return found_;
}

bool TIntSQLQuery::MoveToEdge(bool reversed) {
  // A packet read from this edge still begins with the edge row, so no statement is sent. For the
  // last row the order is reversed, which makes it row 0.
  if (start_ == PacketStart::kEdge && reversed_ == reversed) return ArriveAt(0);
  ReadPacket(PacketStart::kEdge, reversed, {});
  return found_;
}

bool TIntSQLQuery::Step(bool reversed) {
  // ArriveAt leaves place_ alone when it finds no row, so after running past the end a step back
  // still starts from the last row found. It is empty only if no row was reached since opening.
  if (place_.isEmpty()) return found_ = false;
  // A key search's packet holds just the matching rows, and one read the other way runs backwards,
  // so neither can tell the next row.
  if (found_ && reversed_ == reversed && start_ != PacketStart::kKeySearch) {
    const int count = packet_.rows.RowCount();
    // A full packet may have more rows behind it, a shorter one ends the table. With MaxRecord 100
    // and 40 rows, stepping from row 39 fails without a query; with 100 rows, stepping from row 99
    // seeks.
    const bool may_be_cut = MaxRecord > 0 && count >= MaxRecord;
    if (row_ + 1 < count || !may_be_cut) return ArriveAt(row_ + 1);
  }
  ReadPacket(PacketStart::kSeek, reversed, SeekCondition(reversed));
  return found_;
}

QString TIntSQLQuery::KeyCondition(const QVariantList& values) const {
  QStringList terms;
  // Fewer values than index fields match on the leading fields, and surplus values are ignored.
  for (size_t i = 0; i < index_fields_.size() && std::cmp_less(i, values.size()); ++i) {
    const SortKey& key = index_fields_[i];
    terms << Equality(key.name, Literal(key, KeyValue(key, values[i])));
  }
  return terms.join(" AND ");
}

bool TIntSQLQuery::FindKey(const QVariantList& values) {
  // With a partial key several rows may match, so the order is needed to land on the first of
  // them; a full key goes without the sort.
  const bool is_exact = std::cmp_greater_equal(values.size(), index_fields_.size());
  ReadPacket(PacketStart::kKeySearch, false, KeyCondition(values), !is_exact);
  return found_;
}

// Leaves the packet and the current place as they are. Filter and extra_condition_ still apply, so
// a row that they exclude counts as absent.
bool TIntSQLQuery::HasKey(const QVariantList& values) const {
  const QString sql = SelectText(KeyCondition(values), false, false);
  return BaseDbQueryOpen(*connection_, PrepareSQLText(IsItWorkPlace, DataBaseType, UpperOutsideQuotes(sql)))
             .rows.RowCount() > 0;
}

void TIntSQLQuery::ReadPacket(PacketStart start, bool reversed, const QString& condition, bool ordered) {
  QString sql = SelectText(condition, reversed, ordered);
  if (OnGridSQLGenereted) OnGridSQLGenereted(sql);
  // If the query throws, the assignments below are not reached, and the packet, its direction and
  // place_ still describe the previous read.
  packet_ =
      BaseDbQueryOpen(*connection_, PrepareSQLText(IsItWorkPlace, DataBaseType, UpperOutsideQuotes(sql)));
  start_ = start;
  reversed_ = reversed;
  ArriveAt(0);
}

bool TIntSQLQuery::ArriveAt(int row) {
  found_ = row < packet_.rows.RowCount();
  if (!found_) return false;
  row_ = row;
  place_.clear();
  // One value per sort key and in the same order, as SeekCondition pairs them by index. A sort key
  // missing from the selected columns makes ColumnOf throw.
  for (const SortKey& key : sort_keys_) place_ << packet_.rows.Value(row, ColumnOf(key));
  return true;
}

QString TIntSQLQuery::TableText() const {
  if (DataBaseType == dtMsSQL) {
    const QStringView name = QStringView(TableName).trimmed();
    QString text;
    text.reserve(name.size() + 16);
    text += name;
    // NOLOCK reads without waiting for writers' locks, so uncommitted rows can appear.
    text += u" WITH(NOLOCK) ";
    return text;
  }
  QStringList tables;
  for (const QString& table : TableName.split(u','))
    tables << '"' + table.trimmed().replace(u'.', "\".\"") + '"';
  return tables.join(u',');
}

QString TIntSQLQuery::SelectText(const QString& condition, bool reversed, bool ordered) const {
  // Written in one text: a key search builds one for every row that it looks for. Its own words are in
  // capitals, as the text is sent: one in capitals throughout is passed over once on its way.
  const QStringView select_list = QStringView(SelectedFields).trimmed();
  const QString table = TableText();
  const QString limit = MaxRecord < 0 ? QString() : QString::number(MaxRecord);
  QString sql;
  sql.reserve(96 + select_list.size() + table.size() + Filter.size() + condition.size() +
              extra_condition_.size() + 32 * qsizetype(sort_keys_.size()));
  // A packet's limit goes around the statement, written in the same text.
  if (MaxRecord >= 0 && DataBaseType == dtOracle) sql += u"SELECT * FROM (";
  if (MaxRecord >= 0 && DataBaseType == dtMsSQL) {
    sql += u"SET ROWCOUNT ";
    sql += limit;
    sql += u"\r\n";
  }
  sql += u"SELECT ";
  sql += select_list.isEmpty() ? QStringView(u"*") : select_list;
  sql += u" FROM ";
  sql += table;

  bool conditions = false;
  for (const QString* each : {&Filter, &condition, &extra_condition_}) {
    const QStringView text = QStringView(*each).trimmed();
    if (text.isEmpty()) continue;
    // The parentheses keep an OR inside one condition, as SeekCondition writes, from escaping the
    // AND between them.
    sql += QStringView(conditions ? u"\r\nAND (" : u"\r\nWHERE (");
    sql += text;
    sql += u')';
    conditions = true;
  }
  if (conditions) sql += u"\r\n";

  if (ordered) {
    sql += u" ORDER BY ";
    for (size_t i = 0; i < sort_keys_.size(); ++i) {
      const SortKey& key = sort_keys_[i];
      // Reading backwards flips each key, so an ascending one is written DESC and a descending one
      // ASC.
      const bool descending = key.descending != reversed;
      if (i > 0) sql += u", ";
      sql += key.name;
      sql += QStringView(descending ? u" DESC" : u" ASC");
      // Oracle sorts NULL last unless told otherwise, which the seek condition does not expect.
      if (DataBaseType == dtOracle) sql += QStringView(descending ? u" NULLS LAST" : u" NULLS FIRST");
    }
  }

  if (MaxRecord < 0) return sql;
  if (DataBaseType == dtOracle) {
    // Oracle numbers rows before it sorts them in the same SELECT, so the limit has to stand
    // outside the ordered one.
    sql += u") WHERE ROWNUM <= ";
    sql += limit;
  } else if (DataBaseType == dtMsSQL) {
    // ROWCOUNT lasts for the session and would otherwise cut later statements on this connection.
    sql += u"\r\nSET ROWCOUNT 0";
  }
  return sql;
}

QString TIntSQLQuery::SeekCondition(bool reversed) const {
  QStringList terms;
  QString equal_so_far;
  for (size_t i = 0; i < sort_keys_.size(); ++i) {
    const SortKey& key = sort_keys_[i];
    const QString literal = Literal(key, place_[i]);
    // Each term keeps the earlier keys equal and goes beyond the current one. With A ascending at
    // 5 and B descending at 9, reading forwards takes rows where A = 5 and B is below 9 or NULL,
    // or where A > 5.
    terms.prepend("(" + equal_so_far + Beyond(key.name, literal, key.descending == reversed) + ")");
    equal_so_far += Equality(key.name, literal) + " AND ";
  }
  return terms.join(" OR ");
}

int TIntSQLQuery::ColumnOf(const SortKey& key) const {
  const QString name = WithoutTable(key.name);
  for (size_t i = 0; i < packet_.Fields().size(); ++i)
    if (SameText(packet_.Fields()[i].Name, name)) return static_cast<int>(i);
  throw EKavrelDataBaseException("Field '" + name + "' not found");
}

// Empty for NULL.
QString TIntSQLQuery::Literal(const SortKey& key, const QVariant& value) const {
  if (!value.isValid()) return {};
  // The column's kind decides the form, not the value's own type: true in a boolean column becomes
  // 1.
  switch (packet_.rows.Kind(ColumnOf(key))) {
    case CellKind::kInteger:
    case CellKind::kBoolean:
      return QString::number(value.toLongLong());
    case CellKind::kFloat:
      return FloatToSQLStr(value.toDouble());
    case CellKind::kDateTime:
      return DateTimeLiteral(VarToDateTime(value), DataBaseType);
    case CellKind::kText:
    case CellKind::kBytes:
      break;
  }
  return SQLQuotedStr(value.toString());
}

QVariant TIntSQLQuery::KeyValue(const SortKey& key, const QVariant& given) const {
  const CellKind kind = packet_.rows.Kind(ColumnOf(key));
  if (given.typeId() == QMetaType::QString) {
    const QString text = given.toString();
    // These texts stand for NULL, so the condition becomes IS NULL.
    if (text == u"#Null#" || (kind == CellKind::kDateTime && text == DateToStr(kNoDate))) return {};
  }
  const QVariant value = CoerceToKind(given, kind);
  // A date that amounts to no date after conversion is also searched as NULL.
  return kind == CellKind::kDateTime && IsNoDate(VarToDateTime(value)) ? QVariant() : value;
}
