/*
 * Writes work order statuses, builds and splits text keys, renders SQL literals and lists, and
 * manages the temporary key table and the reservations of a document. IsEmriStatusKontrol gets a
 * status letter from a database function and passes it to IsEmriStatusYaz, which picks the column.
 * Routines with an optional query run on the caller's through Borrowed, or else on one that lives
 * for the call.
 */
#include "production/utilities/production_routines.h"

#include <cmath>
#include <memory>

#include "core/baselib/sql_dialect.h"
#include "core/baselib/warning.h"
#include "database/dataset/xquery.h"

namespace {

constexpr int kMostInsertsABlock = 10000;
constexpr char kSeparator[] = "|#|";
// A list item that should be a number is not one (common texts).
constexpr int kNotANumber = -92601;

// On SQL Server the # makes the table local to the connection; on Oracle it is a permanent table
// that is emptied instead of created.
QString TempTable() { return IsOracle() ? "TBLTEMPTABLE" : "#TBLTEMPTABLE"; }

// The given query, or one of the routine's own.
class Borrowed {
 public:
  explicit Borrowed(TXQuery* given)
      : own_(given ? nullptr : std::make_unique<TXQuery>()), query_(given ? *given : *own_) {}
  TXQuery* operator->() { return &query_; }
  TXQuery& operator*() { return query_; }

 private:
  // Must stay declared before query_: members are initialised in declaration order, and query_ may
  // refer to *own_.
  std::unique_ptr<TXQuery> own_;
  TXQuery& query_;
};

QString Number(const QString& item) {
  bool number = false;
  const double value = item.trimmed().toDouble(&number);
  // An item that is no number would change the statement it enters; it goes in as the number read.
  if (!number || !std::isfinite(value)) RaiseWarning(GetMessageText(kNotANumber, item));
  return QString::number(value, 'g', 17);
}

}  // namespace

void IsEmriStatusYaz(const QString& document, const QString& work_order, const QString& status,
                     TXQuery* given, int kind) {
  Borrowed query(given);
  const QString update =
      "UPDATE ISEMRI SET %1 = " + SQLQuotedStr(status) + " WHERE ISEMRINO = " + SQLQuotedStr(work_order);
  // The checked kind writes only when the document's STOKURS row has I_YEDEK2 at 0. A kind outside
  // the three constants writes nothing.
  if (kind == kStatusProductionEnd) {
    if (query->RecSQL("SELECT I_YEDEK2 FROM STOKURS WHERE URETSON_FISNO=" + SQLQuotedStr(document)) &&
        (*query)["I_YEDEK2"].AsInteger() == 0)
      query->Execute(update.arg("USK_STATUS"));
  } else if (kind == kStatusProductionEndUnchecked) {
    query->Execute(update.arg("USK_STATUS"));
  } else if (kind == kStatusReservation) {
    query->Execute(update.arg("REZERVASYON_STATUS"));
  }
}

void IsEmriStatusKontrol(const QString& document, const QString& work_order, const QString& a,
                         const QString& b, const QString& c, int kind, TXQuery* given) {
  if (work_order.isEmpty()) return;
  const char* letters[] = {"U", "U", "R"};
  const QString letter = kind >= 0 && kind <= 2 ? letters[kind] : "U";
  Borrowed query(given);
  QString sql = "SELECT " + SQLOwnerPrefix() + "ISEMRISTATUSGETIR(" +
                QStringList{SQLQuotedStr(work_order), SQLQuotedStr(a), SQLQuotedStr(b), SQLQuotedStr(c),
                            SQLQuotedStr(letter)}
                    .join(",") +
                ") IsemriStatus ";
  if (IsOracle()) sql += " FROM DUAL";
  query->RecSQL(sql);
  // The letter is taken out before the write, which reuses the same query. I, also the default
  // here, means there is nothing to write.
  const QChar status = (*query)["IsemriStatus"].AsChar(u'I');
  if (status == u'I') return;
  IsEmriStatusYaz(document, work_order, QString(status), &*query, kind);
}

// The key has five parts, and the first of work order, alternative and revision that applies
// decides the last three. Stock "a1" with work order "w5" gives "A1|#||#|W5|#||#|0"; with
// alternative 2 instead it gives "A1|#||#||#||#|2".
QString RotaAnahtari(const QString& stock, const QString& variant, const QString& work_order, int alternative,
                     const QString& revision) {
  const auto part = [](const QString& text) { return DBUpperCase(text).trimmed(); };
  QStringList parts{part(stock), part(variant)};
  if (!work_order.isEmpty())
    parts << part(work_order) << QString() << "0";
  else if (alternative > 0)
    parts << QString() << QString() << QString::number(alternative);
  else
    parts << QString() << part(revision) << "0";
  return parts.join(kSeparator);
}

std::pair<QString, QString> AnahtarAyir(const QString& key) {
  const qsizetype at = key.indexOf(kSeparator);
  if (at < 0) return {key, QString()};
  return {key.left(at), key.mid(at + 3)};
}

// "A|#||#|C|#|4" splits at "#" into "A|", "||", "|C|" and "|4". The bars keep the empty second
// part from being skipped, and are then removed. A key with fewer than four parts throws, as the
// missing number reads as empty text.
std::tuple<QString, QString, QString, int> DortluAnahtarAyir(const QString& key) {
  QStringList pieces = key.split('#', Qt::SkipEmptyParts);
  for (QString& piece : pieces) piece.remove('|');
  bool number = false;
  const int last = pieces.value(3).toInt(&number);
  if (!number) throw Exception("'" + pieces.value(3) + "' is not a valid integer value");
  return {pieces.value(0), pieces.value(1), pieces.value(2), last};
}

// Oracle treats '' as NULL, which equals nothing, so an empty or blank code needs a real character
// there.
QString BosKodSQLDegeri(const QString& code) {
  if (!code.trimmed().isEmpty()) return SQLQuotedStr(code);
  return IsOracle() ? " CHR(0) " : "''";
}

// Expects at least one item, because an empty list gives "()", which is not valid after IN.
QString SQLInListesi(const QStringList& items, bool quoted) {
  QStringList values;
  for (const QString& item : items) values << (quoted ? SQLQuotedStr(item) : Number(item));
  return "(" + values.join(", ") + ")";
}

// A null list just leaves the table empty. Texts go to STRINGVALUE with 0 beside them, numbers to
// FLOATVALUE with '' beside them.
void TempTabloDoldur(const QStringList* items, TXQuery* given, bool numeric) {
  Borrowed query(given);
  if (IsOracle()) {
    query->Execute("DELETE FROM TBLTEMPTABLE");
  } else {
    query->DDLStatement = true;
    query->Execute("IF OBJECT_ID('tempdb..#TBLTEMPTABLE') is not null drop table #TBLTEMPTABLE");
    query->Execute(
        "IF OBJECT_ID('tempdb..#TBLTEMPTABLE') is null create table #TBLTEMPTABLE (\tSTRINGVALUE "
        "\tVARCHAR(35),"
        "STRINGVALUE2 \tVARCHAR(100), FLOATVALUE  DECIMAL(20,8), STRINGVALUE3 VARCHAR(100), INTEGERVALUE INT,"
        "STRINGVALUE4 VARCHAR(35),FLOATVALUE2  DECIMAL(20,8) )");
    query->DDLStatement = false;
  }
  if (!items) return;
  QStringList block{"Begin"};
  int count = 0;
  const auto run = [&] {
    block << "End;";
    query->Execute(block.join('\n'));
    block = {"Begin"};
    count = 0;
  };
  for (const QString& item : *items) {
    block << "INSERT INTO " + TempTable() + " (STRINGVALUE,FLOATVALUE )  VALUES ( " +
                 (numeric ? "''," + Number(item) : SQLQuotedStr(item) + ", 0 ") + " );";
    if (++count > kMostInsertsABlock) run();
  }
  // Sends the rest of the last block. The test avoids an empty Begin/End pair, which the database
  // would refuse.
  if (count > 0) run();
}

void TempTabloSil(TXQuery* query) {
  if (!query || IsOracle()) return;
  query->DDLStatement = true;
  query->Execute("IF OBJECT_ID('tempdb..#TBLTEMPTABLE') is not null drop table #TBLTEMPTABLE");
  query->DDLStatement = false;
}

void IsEmriRezervSil(const QString& document, int line, TXQuery* given) {
  Borrowed query(given);
  // Reads no rows; it is run for the column list, as the delete below needs BELGETIPI. A line of 0
  // or less then covers the whole document.
  query->RecSQL("SELECT * FROM TBLISEMRIREZERVESTOK WHERE 1=2");
  if (!query->FindField("BELGETIPI")) return;
  QStringList lines{" DELETE FROM TBLISEMRIREZERVESTOK WHERE BELGENO = " + SQLQuotedStr(document)};
  if (line > 0) lines << " AND SIRA = " + QString::number(line);
  lines << " AND ( BELGETIPI = " + SQLQuotedStr("D") << " Or " << " REZVTIPI = 0" << " ) ";
  query->Execute(lines.join('\n'));
}
