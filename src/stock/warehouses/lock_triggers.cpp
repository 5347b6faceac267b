/*
 * Generates the triggers that refuse a write to a mapped table when a warehouse lock forbids it,
 * and creates or drops them on SQL Server and Oracle. The restriction fragments of the mappings
 * become conditions that tell which operation a written row stands for. A lookup then matches the
 * row's warehouse, stock, user and operation with the stored locks, and a refusal block raises the
 * message. The matching rules, the lock union and the stock messages are shared by both dialects.
 * SQL Server examines all rows of a statement as a set, whereas Oracle runs once per row and
 * carries the values in variables.
 */
#include "stock/warehouses/lock_triggers.h"

#include <QMap>

#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/support/module_numbers.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "platform/base/scope_exit.h"

namespace {

// This table gets special treatment: its triggers can be switched off during bulk work, and its
// conditions may read columns of STOKURS.
constexpr char kMovementTable[] = "TBLSTHAR";

// A refusal text of the lock triggers, as a literal.
QString Q(int number) { return SQLQuotedStr(GetModulMessageText(number, kStockModule)); }

QString Join(const QStringList& lines) { return lines.join(kLineBreak); }

// The column's name without its source.
QString BareName(const QString& column) {
  // The cut is at the first dot: "STOKURS.KOD" gives "KOD", and a name without a dot comes back
  // unchanged.
  const int dot = column.indexOf('.');
  return dot < 0 ? column : column.mid(dot + 1);
}

// The dot alone decides, so a column written as ":NEW.KOD" counts as well; PiecesORA sorts that
// case out itself.
bool IsOutsideSource(const QString& column) { return column.contains('.'); }

bool IsMovementTable(const QString& table) { return table.compare(kMovementTable, Qt::CaseInsensitive) == 0; }

// The restriction columns of a table with the type of their first declaration, in their order.
struct Restrictions {
  // Names keep the spelling and order of their first appearance. Look up their types with
  // toUpper(), as the map is keyed in capitals.
  QStringList columns;
  QMap<QString, QString> types;  // by column, in capitals
};

Restrictions RestrictionsOf(const std::vector<TDepoKilitMapping>& mappings) {
  Restrictions found;
  for (const TDepoKilitMapping& mapping : mappings) {
    for (const auto& restriction : mapping.Kisitlar) {
      // The comparison ignores case but includes the source. "Kod" declared first and "KOD" later
      // give one column with the first type, while "STOKURS.KOD" remains a column of its own.
      const QString key = restriction.KisitKolon.toUpper();
      if (key.isEmpty() || found.types.contains(key)) continue;
      found.columns << restriction.KisitKolon;
      found.types.insert(key, restriction.KisitKolonVeriTip);
    }
  }
  return found;
}

// The six fragments with each restriction column's name replaced by what `value_of` gives; empty when blank.
QString ConditionOf(const TDepoKilitMapping& mapping,
                    const std::function<QString(const QString&)>& value_of) {
  QStringList parts;
  for (const auto& restriction : mapping.Kisitlar) {
    QString part = restriction.Kisit;
    // Fragments carry the bare name, but value_of receives the full one so that it can find the
    // source. For Oracle "KOD = 5" becomes "XKOD = 5"; replace does not search the inserted text
    // again, so the KOD inside XKOD is left alone. A fragment without a column goes in as it
    // stands.
    if (!part.isEmpty() && !restriction.KisitKolon.isEmpty())
      part.replace(BareName(restriction.KisitKolon), value_of(restriction.KisitKolon), Qt::CaseInsensitive);
    parts << part;
  }
  return parts.join(' ').trimmed();
}

// Whichever mapping names them, the last one's, as the generation has always taken them.
std::pair<QString, QString> WarehouseAndStockColumns(const std::vector<TDepoKilitMapping>& mappings) {
  // The list must hold at least one mapping, because back() on an empty vector is undefined.
  const TDepoKilitMapping& last = mappings.back();
  return {last.DepoKolonAd, last.StokKolonAd};
}

void ValidateAll(const std::vector<TDepoKilitMapping>& mappings) {
  for (const TDepoKilitMapping& mapping : mappings) mapping.Validate();
}

// Where the user, the stock and the operation of a candidate must match the row.
QStringList MatchingLines(const QString& user_id, const QString& group_id, const QString& table,
                          const QString& operation) {
  // KULLANICI_TIP 0 compares the user, 1 the group, and 2 fits everyone. The extra -99 row passes
  // the user, stock and operation tests unconditionally, but still needs a mapping of its lock's
  // real operation to this table. A permitting policy therefore restricts only tables that some
  // lock of the warehouse concerns. A written row whose operation is -1, meaning that no condition
  // recognised it, matches locks of any operation mapped to the table.
  return {
      "(",
      "(B.KULLANICI_TIP = 0  AND B.KULLANICI_DEGER = " + user_id + ")",
      "OR (B.KULLANICI_TIP = 1 AND B.KULLANICI_DEGER = " + group_id + ")",
      "OR (B.KULLANICI_TIP = 2) OR (B.CLCISLEM_TIPI = -99)",
      ")",
      "AND",
      "(",
      "(B.STOK_TIP = 0 AND B.STOK_DEGER = ST.STOK_KODU)",
      "OR (B.STOK_TIP = 1 AND B.STOK_DEGER = ST.GRUP_KODU)",
      "OR (B.STOK_TIP = 2 AND B.STOK_DEGER = ST.KOD_1)",
      "OR (B.STOK_TIP = 3 AND B.STOK_DEGER = ST.KOD_2)",
      "OR (B.STOK_TIP = 4 AND B.STOK_DEGER = ST.KOD_3)",
      "OR (B.STOK_TIP = 5 AND B.STOK_DEGER = ST.KOD_4)",
      "OR (B.STOK_TIP = 6 AND B.STOK_DEGER = ST.KOD_5)",
      "OR (B.STOK_TIP = 7 AND B.STOK_DEGER = UG.GRUP_KODU)",
      "OR (B.STOK_TIP = 8) OR (B.CLCISLEM_TIPI = -99)",
      ")",
      "AND D.TABLO_ISMI = " + SQLQuotedStr(table),
      "AND (D.ISLEM_TIPI = " + operation + " OR " + operation + " = -1 OR B.CLCISLEM_TIPI = -99)",
  };
}

// The candidate locks of the warehouse and their verdict: under policy 0 every matching lock forbids; under
// the other a matching one permits, and one more row of each lock (CLCISLEM_TIPI -99) forbids the rest.
const QStringList kVerdictLines = {
    "C.DEPO_KODU,",
    "B.KULLANICI_TIP,",
    "B.KULLANICI_DEGER,",
    "B.STOK_TIP,",
    "B.STOK_DEGER,",
    "CASE WHEN C.KILIT_POLITIKASI = 0 THEN",
    "CASE WHEN D.ISLEM_TIPI IS NOT NULL THEN 1 ELSE 0 END",
    "ELSE",
    "CASE WHEN ((D.ISLEM_TIPI IS NOT NULL) AND B.CLCISLEM_TIPI<>-99) THEN 0 ELSE 1 END",
    "END KILITLI, CLCISLEM_TIPI",
};

QStringList LockUnionLines(const QString& hint) {
  // UNION, unlike UNION ALL, merges equal rows, and this relies on it. Under policy 0 the second
  // half repeats the first, so a lock of operation 5 yields one row. Under another policy it
  // yields two, one with CLCISLEM_TIPI 5 and one with -99.
  return {
      "SELECT DEPO_KODU, KULLANICI_TIP, KULLANICI_DEGER, STOK_TIP, STOK_DEGER, ISLEM_TIPI, ISLEM_TIPI "
      "CLCISLEM_TIPI FROM TBLDEPOKILIT" +
          hint,
      "UNION",
      "SELECT DP.DEPO_KODU, KULLANICI_TIP, KULLANICI_DEGER, STOK_TIP, STOK_DEGER, ISLEM_TIPI, CASE WHEN "
      "S.KILIT_POLITIKASI = 0 THEN DP.ISLEM_TIPI ELSE -99 END CLCISLEM_TIPI FROM TBLDEPOKILIT DP" +
          hint,
      "INNER JOIN STOKDP S ON (DP.DEPO_KODU = S.DEPO_KODU)",
  };
}

QString ProductGroupLink() {
  // The STOKYAPKOD test belongs in the ON clause. In the WHERE clause it would remove stocks
  // without such a link; here they stay, with no product group, and merely fail to match STOK_TIP
  // 7.
  return "LEFT JOIN CONFIGURUNGRUPMAMULBAGLANTI GRP ON (ST.STOK_KODU = GRP.STOKKODU AND (" +
         SQLIsNull("GRP.STOKYAPKOD", ftString) + " = " + SQLEmptyValue(ftString) + "))";
}

// The words of the dialect in which the stock part of a refusal is put together.
struct StockPartDialect {
  QString type_test;  // followed by the type's number
  QString then;
  QString assign;  // followed by the value
  QString value;   // the stock value
  QString concat;
  QString end_statement;
  QString end_if;
};

// Writes one test for each stock type from 0 to 8. For type 3 SQL Server gets "IF @STOK_TIP = 3"
// and then a SET that joins message 3362, the stock value and message 3361, the ending shared by
// types 2 to 6. Type 8 covers all stocks, so its text has no value.
QStringList StockPartLines(const StockPartDialect& d) {
  constexpr std::pair<int, int> kCodes[] = {{2, 3360}, {3, 3362}, {4, 3363}, {5, 3364}, {6, 3365}};
  QStringList lines;
  const auto add = [&](int type, const QString& value) {
    lines << d.type_test + QString::number(type) + d.then << d.assign + value + d.end_statement;
    // T-SQL needs no closing word because its IF governs the single SET after it; PL/SQL needs END
    // IF.
    if (!d.end_if.isEmpty()) lines << d.end_if;
  };
  const QString after = " " + d.concat + " ";
  add(0, d.value + after + Q(3358));
  add(1, d.value + after + Q(3370));
  for (const auto& [type, message] : kCodes) add(type, Q(message) + after + d.value + after + Q(3361));
  add(7, d.value + after + Q(3359));
  add(8, Q(3366));
  return lines;
}

// SQL Server ----------------------------------------------------------------------------------------------

// A restriction column's value in a written row, typed as it was declared.
QString ValueMSSQL(const Restrictions& restrictions, const QString& column, const QString& rows) {
  // A plain column is read from the pseudo table given in rows, and one with a source is taken as
  // written. Nulls are replaced before the cast, since a comparison with null would be neither
  // true nor false and the condition would not match.
  const QString source = IsOutsideSource(column) ? column : rows + "." + column;
  return "CAST(" + SQLIsNull(source, ftString) + " AS " + restrictions.types.value(column.toUpper()) + ")";
}

// The written rows with their warehouse, their stock and their operation.
QString RowsMSSQL(const QString& table, const std::vector<TDepoKilitMapping>& mappings, const QString& rows) {
  const Restrictions restrictions = RestrictionsOf(mappings);
  const auto value_of = [&](const QString& column) { return ValueMSSQL(restrictions, column, rows); };
  QStringList cases;
  // CASE takes the first condition that holds, so the order of the mappings decides when several
  // fit. A mapping with a blank condition adds no branch. With operations 3 and 7, of which only 7
  // has a condition, the result is 7 or -1.
  for (const TDepoKilitMapping& mapping : mappings) {
    const QString condition = ConditionOf(mapping, value_of);
    if (!condition.isEmpty()) cases << "WHEN " + condition + " THEN " + QString::number(mapping.IslemTip);
  }
  const QString operation = cases.isEmpty() ? "-1" : "CASE " + cases.join(' ') + " ELSE -1 END";
  const auto [warehouse, stock] = WarehouseAndStockColumns(mappings);
  QString text = "(SELECT " + rows + "." + warehouse + " CLC_DEPO_KODU, " + rows + "." + stock +
                 " CLC_STOK_KODU, " + operation + " CLC_ISLEM_TIPI FROM " + rows;
  const bool outside = std::ranges::any_of(restrictions.columns, IsOutsideSource);
  // The conditions can name STOKURS columns, which must then be in the FROM clause. The outer join
  // keeps movements that have no production record. The placeholders are filled in this piece
  // alone, so a percent sign in a condition is not mistaken for one.
  if (IsMovementTable(table) && outside)
    text += kLineBreak +
            QString(
                "LEFT OUTER JOIN STOKURS ON (%1.FISNO = STOKURS.URETSON_FISNO AND %1.STHAR_HTUR "
                "IN (%2,%3) AND %1.STHAR_BGTIP IN (%4,%5))")
                .arg(rows, SQLQuotedStr("A"), SQLQuotedStr("C"), SQLQuotedStr("U"), SQLQuotedStr("V"));
  return text + ") A";
}

QStringList CandidatesMSSQL(const QString& table, const std::vector<TDepoKilitMapping>& mappings,
                            const QString& rows) {
  const QString hint = NoLockHint();
  QStringList lines{"SELECT"};
  lines << kVerdictLines;
  // These columns extend the last verdict line and identify the written row, so that permissions
  // can be matched to it later. The stock code must not be null here, because null never equals
  // null and a permission for such a row would go unnoticed.
  lines.last() +=
      ", A.CLC_DEPO_KODU, " + SQLIsNull("A.CLC_STOK_KODU", ftString) + " CLC_STOK_KODU, A.CLC_ISLEM_TIPI";
  // The inner join drops rows whose warehouse is not in STOKDP, so no lock applies to them. Stock
  // and group are joined loosely, so a row with an unknown stock can still meet a lock on all
  // stocks.
  lines << "FROM " + RowsMSSQL(table, mappings, rows)
        << "INNER JOIN STOKDP C ON (A.CLC_DEPO_KODU = C.DEPO_KODU)"
        << "LEFT JOIN STSABIT ST ON (ST.STOK_KODU = A.CLC_STOK_KODU)" << ProductGroupLink()
        << "LEFT JOIN CONFIGURUNGRUP UG ON (UG.INCKEYNO = GRP.URUNGRUBU_ID)" << "LEFT JOIN" << "(";
  lines << LockUnionLines(hint);
  lines << ") B ON (A.CLC_DEPO_KODU = B.DEPO_KODU)"
        << "LEFT JOIN TBLDEPOKILIT_MAPPING D ON (B.ISLEM_TIPI = D.ISLEM_TIPI OR B.ISLEM_TIPI = -1)"
        // Without a session behind the connection only the locks of every user apply.
        << "LEFT JOIN KAVCONTEXT E ON (1=1)" << "WHERE";
  lines << MatchingLines("E.V$KAVUSERID", "E.V$KAVUSERGRPID", table, "A.CLC_ISLEM_TIPI");
  return lines;
}

// The first forbidding candidate of a row that no permission lets through.
QStringList LookupMSSQL(const QString& table, const std::vector<TDepoKilitMapping>& mappings,
                        const QString& rows) {
  // The same candidate query is used twice: AA supplies the forbidding rows, PP the permitting
  // ones. Under a permitting policy, a row with a fitting lock has both a 0 and a -99 verdict, and
  // NOT EXISTS lets it pass. Without a fitting lock only -99 is left and the row is refused.
  // Descending order puts a real lock before -99, so that the message can name it. If nothing
  // forbids, the variables stay null.
  const QString candidates = Join(CandidatesMSSQL(table, mappings, rows));
  return {
      "SELECT",
      "TOP 1 @DEPO_KODU = DEPO_KODU,",
      "@KULLANICI_TIP = KULLANICI_TIP, @KULLANICI_DEGER = KULLANICI_DEGER,",
      "@STOK_TIP = STOK_TIP, @STOK_DEGER = STOK_DEGER, @CLCISLEM_TIPI = CLCISLEM_TIPI",
      "FROM",
      "(",
      candidates,
      ") AA",
      "WHERE AA.KILITLI = 1",
      "AND NOT EXISTS (SELECT 1 FROM (",
      candidates,
      ") PP WHERE PP.KILITLI = 0 AND PP.CLC_DEPO_KODU = AA.CLC_DEPO_KODU AND PP.CLC_STOK_KODU = "
      "AA.CLC_STOK_KODU "
      "AND PP.CLC_ISLEM_TIPI = AA.CLC_ISLEM_TIPI)",
      "ORDER BY AA.CLCISLEM_TIPI DESC",
  };
}

QStringList RefusalMSSQL() {
  // The block acts only when the lookup has filled @DEPO_KODU. User and stock parts are prepared
  // first, because the final message joins them.
  QStringList lines{
      "",
      "IF ISNULL(@DEPO_KODU,'') <> " + SQLQuotedStr(""),
      "BEGIN",
      "IF @KULLANICI_TIP = 0",
      "SET @XHATA_KULLACK = CAST(@KULLANICI_DEGER AS VARCHAR(5)) +" + Q(3355),
      "IF @KULLANICI_TIP = 1",
      "SET @XHATA_KULLACK = CAST(@KULLANICI_DEGER AS VARCHAR(5))+ " + Q(3356),
      "IF @KULLANICI_TIP = 2",
      "SET @XHATA_KULLACK = " + Q(3357),
      "",
  };
  lines << StockPartLines({"IF @STOK_TIP = ", "", "SET @XHATA_STOKACK = ", "@STOK_DEGER", "+", "", ""});
  // A -99 verdict means that no permission was found, so the message names just the warehouse and
  // not the lock's user or stock. RAISERROR with severity 16 reports the error but does not undo
  // the write; the ROLLBACK after it does.
  lines << "" << "IF @CLCISLEM_TIPI = -99" << "SET @XHATAACK = CAST(@DEPO_KODU AS VARCHAR(5)) + " + Q(3372)
        << "ELSE"
        << "SET @XHATAACK = CAST(@DEPO_KODU AS VARCHAR(5)) + " + Q(3367) +
               " + @XHATA_STOKACK + @XHATA_KULLACK + " + Q(3368)
        << "RAISERROR (@XHATAACK, 16, 1)" << "ROLLBACK" << "END";
  return lines;
}

// Oracle --------------------------------------------------------------------------------------------------

struct OraclePieces {
  // One PL/SQL variable per restriction column, declared with the column's type.
  QStringList declarations;
  // Expressions and variables run in parallel, as they become the two sides of a SELECT INTO.
  // Columns of the written row and columns of STOKURS are kept apart because they need separate
  // queries.
  QStringList row_expressions, row_variables, outside_expressions, outside_variables;
  QString chain;
  // The number of IFs opened in the chain, and so the number of END IFs the caller must add.
  int conditions = 0;
};

// Declarations, INTO lists and conditions all take the name from here, so they agree: both "KOD"
// and "STOKURS.KOD" give "XKOD".
QString VariableORA(const QString& column) { return "X" + BareName(column); }

OraclePieces PiecesORA(const std::vector<TDepoKilitMapping>& mappings) {
  OraclePieces pieces;
  const Restrictions restrictions = RestrictionsOf(mappings);
  for (const QString& column : restrictions.columns) {
    pieces.declarations << " " + VariableORA(column) + " " + restrictions.types.value(column.toUpper()) + ";";
    const QString source = IsOutsideSource(column) ? column : ":NEW." + column;
    // "KOD" is read as ":NEW.KOD" from the row, and a column already written with ":NEW." also
    // belongs to the row. Anything else with a source, such as "STOKURS.KOD", is fetched by the
    // separate block.
    const bool outside = IsOutsideSource(column) && !column.startsWith(":NEW.", Qt::CaseInsensitive);
    (outside ? pieces.outside_expressions : pieces.row_expressions) << SQLIsNull(source, ftString).trimmed();
    (outside ? pieces.outside_variables : pieces.row_variables) << VariableORA(column);
  }
  // ELSE IF opens a nested IF in PL/SQL, unlike ELSIF. Two conditions therefore need two END IFs.
  // As in the CASE for SQL Server, the first condition that holds sets the operation.
  for (const TDepoKilitMapping& mapping : mappings) {
    const QString condition = ConditionOf(mapping, VariableORA);
    if (condition.isEmpty()) continue;
    ++pieces.conditions;
    pieces.chain += (pieces.chain.isEmpty() ? QString(" IF ") : kLineBreak + QString(" ELSE IF ")) +
                    condition + " THEN " + kLineBreak +
                    " XISLEM_TIPI :=" + QString::number(mapping.IslemTip) + ";" + kLineBreak;
  }
  return pieces;
}

// SELECT INTO raises an error when it finds no row or several. ROWNUM=1 prevents the second, and
// the handler turns the first into empty variables. The block has its own BEGIN and END so that
// the trigger carries on after the handler.
QStringList OutsideBlockORA(const OraclePieces& pieces, const QString& prefix) {
  if (pieces.outside_variables.isEmpty()) return {};
  const QString variables = pieces.outside_variables.join(",");
  return {
      "BEGIN",
      " SELECT " + pieces.outside_expressions.join(",") + " INTO " + variables,
      "FROM STOKURS",
      "WHERE STOKURS.URETSON_FISNO = " + prefix + ".FISNO",
      QString(
          "AND ((NVL(%1.STHAR_HTUR, CHR(0)) IN (%2,%3)) AND (NVL(%1.STHAR_BGTIP, CHR(0)) IN (%4,%5))) AND "
          "(ROWNUM=1);")
          .arg(prefix, SQLQuotedStr("A"), SQLQuotedStr("C"), SQLQuotedStr("U"), SQLQuotedStr("V")),
      // Each variable separately, which also serves several of them.
      " EXCEPTION WHEN NO_DATA_FOUND THEN " + QStringList(pieces.outside_variables)
                                                  .replaceInStrings(QRegularExpression("$"), " := ''; ")
                                                  .join(""),
      "END;",
  };
}

QStringList LookupORA(const QString& table, const std::vector<TDepoKilitMapping>& mappings,
                      const QString& prefix) {
  // The sort must stay inside and ROWNUM outside, since Oracle numbers rows before it sorts them.
  // The first row is thus a real lock if one matches, otherwise -99, and only then is KILITLI
  // tested. Under a permitting policy a fitting lock of operation 5 comes first with KILITLI 0, so
  // nothing is found and the write passes. Testing KILITLI in the inner query would skip the
  // permission and find -99.
  const auto [warehouse, stock] = WarehouseAndStockColumns(mappings);
  QStringList lines{
      "BEGIN",
      "SELECT DEPO_KODU,KULLANICI_TIP, KULLANICI_DEGER,STOK_TIP, STOK_DEGER, CLCISLEM_TIPI INTO XDEPO_KODU, "
      "XKULLANICI_TIP, XKULLANICI_DEGER, XSTOK_TIP, XSTOK_DEGER, XCLCISLEM_TIPI",
      "FROM",
      "(",
      "SELECT *",
      "FROM (",
      "SELECT",
  };
  lines << kVerdictLines;
  lines << "FROM STOKDP C" << "LEFT JOIN STSABIT ST ON (ST.STOK_KODU = " + prefix + "." + stock + ")"
        << ProductGroupLink() << "LEFT JOIN CONFIGURUNGRUP UG ON (UG.INCKEYNO = GRP.URUNGRUBU_ID)"
        << "LEFT JOIN"
        << "(";
  // The hint is left empty, as the table hint of SQL Server has no place in Oracle's syntax.
  lines << LockUnionLines("");
  lines << ") B ON (" + prefix + "." + warehouse + " = B.DEPO_KODU)"
        << "LEFT JOIN TBLDEPOKILIT_MAPPING D ON (B.ISLEM_TIPI = D.ISLEM_TIPI OR B.ISLEM_TIPI = -1)" << "WHERE"
        << "(C.DEPO_KODU=" + prefix + "." + warehouse + ") AND";
  lines << MatchingLines("SYS_CONTEXT('KAVCONTEXT','KAVUSERID')", "SYS_CONTEXT('KAVCONTEXT','KAVUSERGRPID')",
                         table, "XISLEM_TIPI");
  lines << "ORDER BY B.CLCISLEM_TIPI DESC" << ") T" << "WHERE (ROWNUM=1)" << ") AA"
        << "WHERE AA.KILITLI = 1 AND (ROWNUM=1);" << "EXCEPTION WHEN NO_DATA_FOUND THEN XDEPO_KODU := NULL;"
        << "END;";
  return lines;
}

QStringList RefusalORA() {
  // XDEPO_KODU is null unless the lookup found a forbidding lock, and then the whole block is
  // skipped. RAISE_APPLICATION_ERROR fails the statement that fired the trigger, so its changes
  // are undone.
  QStringList lines{
      "IF XDEPO_KODU IS NOT NULL THEN",
      "IF XKULLANICI_TIP = 0 THEN",
      "XHATA_KULLACK := DBCAST(XKULLANICI_DEGER) ||" + Q(3355) + ";",
      "END IF;",
      "IF XKULLANICI_TIP = 1 THEN",
      "XHATA_KULLACK := DBCAST(XKULLANICI_DEGER) || " + Q(3356) + ";",
      "END IF;",
      "IF XKULLANICI_TIP = 2 THEN",
      "XHATA_KULLACK := " + Q(3357) + ";",
      "END IF;",
  };
  lines << StockPartLines(
      {"IF XSTOK_TIP = ", "  THEN", "XHATA_STOKACK := ", "XSTOK_DEGER", "||", ";", "END IF;"});
  lines << "IF XCLCISLEM_TIPI = -99  THEN" << "XHATAACK := DBCAST(XDEPO_KODU) || " + Q(3372) + ";" << "ELSE"
        << "XHATAACK := DBCAST(XDEPO_KODU) || " + Q(3367) + " || XHATA_STOKACK || XHATA_KULLACK || " +
               Q(3368) + ";"
        << "END IF;" << "RAISE_APPLICATION_ERROR(-20000,XHATAACK);" << "ROLLBACK;" << "END IF;";
  return lines;
}

// Leaves its result in the caller's query, which the caller then reuses for the DROP.
bool TriggerExists(const QString& sql, TXQuery& query) {
  query.RecSQL(TXQuery::SQLWithNoLock(sql));
  return query.Found();
}

}  // namespace

QString DKTriggerTextMSSQL(const QString& table, const std::vector<TDepoKilitMapping>& mappings) {
  QStringList lines{"CREATE TRIGGER " + GetDKTriggerName(table), "ON " + table,
                    "AFTER INSERT, UPDATE, DELETE", "AS"};
  const bool movements = IsMovementTable(table);
  // Bulk rewrites of the movements, such as cost runs, hold this table while they work.
  if (movements) lines << "IF (OBJECT_ID(" + SQLQuotedStr("tempdb..#OMITKDW") + ") IS NULL)" << "BEGIN";
  lines << "" << "DECLARE @INSERTEDCOUNT INT" << "DECLARE @XHATAACK VARCHAR(500)"
        << "DECLARE @XHATA_STOKACK VARCHAR(100)" << "DECLARE @XHATA_KULLACK VARCHAR(100)"
        << "DECLARE @DEPO_KODU SMALLINT" << "DECLARE @KULLANICI_TIP SMALLINT"
        << "DECLARE @KULLANICI_DEGER SMALLINT"
        << "DECLARE @STOK_TIP SMALLINT" << "DECLARE @STOK_DEGER VARCHAR(100)"
        << "DECLARE @CLCISLEM_TIPI SMALLINT"
        << "SET @INSERTEDCOUNT = 0" << "" << "SELECT @INSERTEDCOUNT = COUNT(*) FROM INSERTED";
  // Inserts and updates fill "inserted", so their new values are examined. A delete leaves it
  // empty and is judged by "deleted". A statement that touched no rows finds both empty and
  // passes.
  lines << "IF @INSERTEDCOUNT > 0" << "BEGIN";
  lines << LookupMSSQL(table, mappings, "inserted");
  lines << "END" << "ELSE" << "BEGIN";
  lines << LookupMSSQL(table, mappings, "deleted");
  lines << "END";
  lines << RefusalMSSQL();
  // Closes the BEGIN opened for the bulk work test; both depend on the same flag.
  if (movements) lines << "END";
  return Join(lines);
}

QString DKTriggerTextORA(const QString& table, const std::vector<TDepoKilitMapping>& mappings) {
  const OraclePieces pieces = PiecesORA(mappings);
  QStringList lines{"CREATE OR REPLACE TRIGGER " + GetDKTriggerName(table),
                    "AFTER INSERT OR UPDATE OR DELETE ON " + table,
                    "REFERENCING NEW AS NEW OLD AS OLD",
                    "FOR EACH ROW",
                    "DECLARE",
                    "XHATAACK VARCHAR2(500);",
                    "XHATA_STOKACK VARCHAR2(100);",
                    "XHATA_KULLACK VARCHAR2(100);",
                    "XDEPO_KODU NUMBER(5);",
                    "XKULLANICI_TIP NUMBER(5);",
                    "XKULLANICI_DEGER NUMBER(5);",
                    "XSTOK_TIP NUMBER(5);",
                    "XSTOK_DEGER VARCHAR2(100);",
                    "XISLEM_TIPI NUMBER(5);",
                    "XCLCISLEM_TIPI NUMBER(5);"};
  lines << pieces.declarations;
  // Operation -1 stands until a condition sets another, which matches the ELSE -1 of the SQL
  // Server text.
  lines << "BEGIN" << "XDEPO_KODU := NULL;" << "XISLEM_TIPI := -1;";
  const bool movements = IsMovementTable(table);
  if (movements) lines << "IF (KDW_PACKAGE.OMITKDW<>" + SQLQuotedStr("E") + ") THEN";
  if (!pieces.row_variables.isEmpty() || !pieces.outside_variables.isEmpty()) {
    const QString row_part = pieces.row_expressions.join(",") + " INTO " + pieces.row_variables.join(",");
    QString old_part = row_part;
    // The branch for updates and deletes reads the same columns from the old row, so the text is
    // derived by swapping the prefix. Variables and lookup must use the same prefix within a
    // branch.
    old_part.replace(":NEW", ":OLD", Qt::CaseInsensitive);
    lines << "IF INSERTING THEN";
    if (!pieces.row_variables.isEmpty()) lines << "SELECT " + row_part + " FROM DUAL;";
    if (movements) lines << OutsideBlockORA(pieces, ":NEW");
    lines << "ELSE";
    if (!pieces.row_variables.isEmpty()) lines << "SELECT " + old_part + " FROM DUAL;";
    if (movements) lines << OutsideBlockORA(pieces, ":OLD");
    lines << "END IF;";
  }
  // The variables have to be filled before the chain runs, since its conditions read them. The
  // loop then closes each nested IF.
  if (!pieces.chain.trimmed().isEmpty()) {
    lines << pieces.chain;
    for (int i = 0; i < pieces.conditions; ++i) lines << "END IF;";
  }
  // Both branches fill the same variables, so a single refusal block after them is enough.
  lines << "IF INSERTING THEN";
  lines << LookupORA(table, mappings, ":NEW");
  lines << "ELSE";
  lines << LookupORA(table, mappings, ":OLD");
  lines << "END IF;";
  lines << RefusalORA();
  if (movements) lines << "END IF;";
  lines << "END;";
  return Join(lines);
}

void CreateDKTriggerMSSQL(const QString& table, const std::vector<TDepoKilitMapping>& mappings,
                          TXQuery& query) {
  // Validation and text building come before the transaction, so an exception there leaves the old
  // trigger untouched.
  ValidateAll(mappings);
  const QString text = DKTriggerTextMSSQL(table, mappings);
  query.DDLStatement = true;
  const ScopeExit restore([&query] { query.DDLStatement = false; });
  // SQL Server can roll back DDL, so if the CREATE fails the dropped trigger returns. The drop is
  // needed because a plain CREATE TRIGGER fails when the name exists. Being declared after the
  // restore guard, the transaction ends first, while the query is still in DDL mode.
  Transaction transaction(query);
  DropDKTriggerMSSQL(table, query);
  query.Execute(text);
  transaction.Commit();
}

void CreateDKTriggerORA(const QString& table, const std::vector<TDepoKilitMapping>& mappings,
                        TXQuery& query) {
  // No transaction is opened here, because Oracle commits DDL by itself and could not take it
  // back.
  ValidateAll(mappings);
  const QString text = DKTriggerTextORA(table, mappings);
  query.DDLStatement = true;
  const ScopeExit restore([&query] { query.DDLStatement = false; });
  // CREATE OR REPLACE replaces the old trigger in one step.
  query.Execute(text);
}

void DropDKTriggerMSSQL(const QString& table, TXQuery& query) {
  const QString name = GetDKTriggerName(table);
  // The lookup makes dropping a missing trigger a harmless no-op, which the first creation for a
  // table relies on.
  if (TriggerExists("SELECT * FROM SYSOBJECTS WHERE (NAME = " + SQLQuotedStr(name) +
                        ") AND (TYPE='TR') AND (XTYPE='TR')",
                    query))
    query.Execute("DROP TRIGGER " + name);
}

void DropDKTriggerORA(const QString& table, TXQuery& query) {
  const QString name = GetDKTriggerName(table);
  // The earlier mode is remembered and put back, so a caller that had already switched it on does
  // not lose it.
  const bool was = query.DDLStatement;
  query.DDLStatement = true;
  const ScopeExit restore([&query, was] { query.DDLStatement = was; });
  if (TriggerExists("SELECT TRIGGER_NAME from USER_triggers where  TRIGGER_NAME=" + SQLQuotedStr(name),
                    query))
    query.Execute("DROP TRIGGER " + name);
}
