/*
 * Builds the SELECT texts that fill the closing form: an account's movements under the user's
 * filter, a document's own movements, the open ones of the other side, and the partners an item
 * was already matched with. All read CAHAR and name their results alike, with CBAKIYE for the rest
 * and BORCTUT or ALACAKTUT for the amount. The pieces are strings joined in a fixed order, each
 * bringing its own leading AND or WHERE. Nothing is executed here.
 */
#include "finance/accounts/special_closing_queries.h"

#include "controls/edits/restriction_text.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/modules/module_object.h"
#include "platform/base/text.h"

namespace {

constexpr int kKeysAGroup = 1000;
// A rest of 0.01 or more is open and anything smaller is closed, which absorbs the tiny
// differences that calculated amounts leave.
constexpr double kStillOpen = 0.01;
// The description of the automatic rows that close exchange differences; they are never matched again.
constexpr int kExchangeDifferenceText = -6974;

QString Quoted(const QString& value) { return SQLQuotedStr(value); }

QString QuotedList(const QStringList& values) {
  QStringList quoted;
  for (const QString& value : values) quoted << Quoted(value);
  return "(" + quoted.join(",") + ")";
}

// Knows only open and closed; callers must leave the condition out for kAllMovements, which would
// otherwise be read as closed.
QString Comparison(ClosingState state) { return state == kOpenMovements ? ">= " : "< "; }

// The open amount in local money, or in the movement's currency on a currency account.
QString Remaining(const QString& column, const QString& closed, bool currency_account) {
  // Even on a currency account, movements with DOVIZ_TURU 0 are in local money and keep using the
  // debit or credit column.
  if (!currency_account) return column + "-" + closed;
  return "CASE WHEN CAHAR.DOVIZ_TURU=0 THEN " + column + "-" + closed + " ELSE DOVIZ_TUTAR-" + closed +
         " END";
}

QString Amount(const QString& column, bool currency_account) {
  if (!currency_account) return column;
  return "CASE WHEN CAHAR.DOVIZ_TURU=0 THEN " + column + " ELSE DOVIZ_TUTAR END";
}

QString InFilter(const QString& column, const QString& value) {
  if (IsValueList(value)) return " AND (" + column + " IN " + QuotedList(ListValues(value)) + ")";
  return " AND (" + column + " = " + Quoted(value) + ")";
}

// The brackets around the two accounts keep the OR from escaping the conditions that follow. The
// CASABIT equality is the join itself for credits, which list the table after a comma; for debits
// it drops movements whose account has no CASABIT row.
QString AccountCondition(const ClosingFilter& filter) {
  QString sql = " AND (CAHAR.CARI_KOD = " + Quoted(filter.account);
  if (!filter.second_account.isEmpty()) sql += " OR CAHAR.CARI_KOD = " + Quoted(filter.second_account);
  return sql + ") AND (CAHAR.CARI_KOD = CASABIT.CARI_KOD)";
}

// Has to come last in the statement, because it ends with the ORDER BY.
QString Filters(const ClosingFilter& filter, bool debit) {
  QString sql;
  if (!filter.report_code2.isEmpty()) sql += " AND CAHAR.RAPOR_KODU2 = " + Quoted(filter.report_code2);
  // "0" asks for local money only. Other values are currency numbers and also require DOVIZLIMI to
  // be 'E', so they cannot share the branch.
  if (filter.currency == "0") {
    sql += " AND (CAHAR.DOVIZ_TURU = 0)";
  } else if (!filter.currency.isEmpty()) {
    QStringList numbers;
    for (const QString& value :
         IsValueList(filter.currency) ? ListValues(filter.currency) : QStringList{filter.currency})
      numbers << QString::number(value.toInt());
    sql += " AND ((CAHAR.DOVIZ_TURU IN " + QuotedList(numbers) + ") AND (DOVIZLIMI = 'E'))";
  }
  if (!filter.project.isEmpty()) sql += InFilter("CAHAR.PROJE_KODU", filter.project);
  if (!filter.salesperson.isEmpty()) sql += InFilter("CAHAR.PLASIYER_KODU", filter.salesperson);
  // Unless MerkezMi is set, a branch sees its own movements and those of accounts assigned to it
  // in I_YEDEK1. A NULL there counts as 0.
  if (IsCariKulTipiSubeli() && !GV().MerkezMi) {
    const QString branch = QString::number(GV().Kavrel_Sube());
    sql += "  And (CAHAR.SUBE_KODU=" + branch + " OR (SELECT " + SQLIsNullFuncName() +
           "(I_YEDEK1,0) FROM CASABITEK WHERE CARI_KOD=CAHAR.CARI_KOD)=" + branch + ")";
  }
  // The debit query also joins FATUIRS, so its date is qualified with the table, as are the
  // columns that ClosingMovementsSql selects for debits.
  const QString date = filter.by_due_date ? "VADE_TARIHI" : (debit ? "CAHAR.TARIH" : "TARIH");
  // A date of 0 means no limit on that side; both limits include the day given.
  if (filter.from > 0) sql += " AND (" + date + " >= " + Quoted(DateToSQLStr(filter.from)) + ")";
  if (filter.to > 0) sql += " AND (" + date + " <= " + Quoted(DateToSQLStr(filter.to)) + ")";
  const QString column = BorcAlacakKolon(debit);
  if (filter.state != kAllMovements) {
    // ABS makes a movement closed beyond its amount count as open too: 100 with 100.50 closed
    // differs by 0.50.
    const QString open = filter.currency_account
                             ? "CASE WHEN CAHAR.DOVIZ_TURU=0 THEN (ABS(" + column +
                                   "-KAPATILMIS_TUTAR)) ELSE (ABS(DOVIZ_TUTAR-KAPATILMIS_TUTAR)) END"
                             : "(ABS(" + column + "-KAPATILMIS_TUTAR))";
    sql += " AND " + open + " " + Comparison(filter.state) + FloatToSQLStr(kStillOpen);
  }
  // The brackets keep an OR inside the restriction from widening the conditions before it.
  if (!filter.restriction.trimmed().isEmpty()) sql += " AND (" + filter.restriction + ")";
  return sql + " ORDER BY " + (filter.order.trimmed().isEmpty() ? "VADE_TARIHI" : filter.order);
}

// Shared by both modal queries so that their rows read alike. It ends right after FROM CAHAR,
// where BakiyeKosulu's WHERE continues. The payment days are worked out from the two dates, with
// DATEDIFF on SQL Server and by subtraction elsewhere.
QString ModalColumns(const QString& column, bool currency_account, const QString& amount_name) {
  return QString(
             "SELECT INC_KEY_NUMBER, TARIH, BELGE_NO, ACIKLAMA, VADE_TARIHI, BORC, ALACAK, KAPATILMIS_TUTAR, "
             "DOVIZ_TURU, DOVIZ_TUTAR, PROJE_KODU, RAPOR_KODU2,PLASIYER_KODU,BAGLANTI_NO, SUBE_KODU, "
             "HAREKET_TURU,ENT_REF_KEY,CARI_KOD CARIKOD, ") +
         (IsMsSQL() ? "DATEDIFF(d,TARIH,VADE_TARIHI) ODEME_GUNU," : "(VADE_TARIHI-TARIH) ODEME_GUNU,") +
         (currency_account ? "CASE WHEN DOVIZ_TURU=0 THEN " + column +
                                 "-KAPATILMIS_TUTAR ELSE DOVIZ_TUTAR-KAPATILMIS_TUTAR END CBAKIYE,CASE WHEN "
                                 "DOVIZ_TURU=0 THEN " +
                                 column + " ELSE DOVIZ_TUTAR END " + amount_name + " "
                           : column + "-KAPATILMIS_TUTAR CBAKIYE," + column + " " + amount_name + " ") +
         "FROM CAHAR ";
}

}  // namespace

QString BorcAlacakKolon(bool debit) { return debit ? "BORC" : "ALACAK"; }

// Supplies the WHERE itself, so callers go on with AND. On a currency account the rest is measured
// in the movement's currency; the last alternative uses the local column for currency movements
// whose DOVIZ_TUTAR is 0, as an open one would otherwise never show a rest.
QString BakiyeKosulu(const QString& account, bool debit, ClosingState state, bool currency_account) {
  const QString column = BorcAlacakKolon(debit);
  QString sql = "WHERE CARI_KOD = " + Quoted(account) + " AND " + column + " > 0 ";
  if (state == kAllMovements) return sql;
  const QString test = Comparison(state) + FloatToSQLStr(kStillOpen);
  if (!currency_account) return sql + "AND ((" + column + " - KAPATILMIS_TUTAR " + test + ") )";
  return sql + "AND (((DOVIZ_TURU = 0) And (" + column + " - KAPATILMIS_TUTAR " + test +
         ")) OR ((DOVIZ_TURU <> 0) And (DOVIZ_TUTAR - KAPATILMIS_TUTAR " + test +
         ")) OR((DOVIZ_TURU <> 0) And (DOVIZ_TUTAR = 0) And (" + column + " - KAPATILMIS_TUTAR " + test +
         ")) )";
}

// Splits the keys so that no IN list holds more than 1000: 2500 keys give lists of 1000, 1000 and
// 500 joined by OR. The outer brackets let the result follow an AND.
QString IncKeyKosulu(const QStringList& keys) {
  QStringList groups;
  for (qsizetype start = 0; start < keys.size(); start += kKeysAGroup) {
    QStringList numbers;
    for (const QString& key : keys.mid(start, kKeysAGroup)) numbers << QString::number(key.toInt());
    groups << "INC_KEY_NUMBER IN (" + numbers.join(",") + ")";
  }
  // No keys must select no rows; leaving the condition out would select the whole account.
  if (groups.isEmpty()) return "(1=0)";
  return "(" + groups.join(" OR ") + ")";
}

bool IsValueList(const QString& value) { return HasLineParenMarks(value); }

// Splits at commas outside quotes and drops the quotes: ('A','B,C') gives A and B,C. A trailing
// comma adds an empty value, while a blank list gives none.
QStringList ListValues(const QString& value) {
  QString list = RemoveLineParenMarks(value).trimmed();
  if (list.startsWith('(') && list.endsWith(')')) list = list.mid(1, list.size() - 2);
  QStringList values;
  QString current;
  bool quoted = false;
  for (qsizetype i = 0; i < list.size(); ++i) {
    const QChar c = list.at(i);
    if (c == '\'') {
      // Two quotes in a row inside a quoted value stand for one, so 'O''N' becomes O'N; the second
      // is skipped lest it end the value.
      if (quoted && i + 1 < list.size() && list.at(i + 1) == '\'') {
        current += c;
        ++i;
      } else {
        quoted = !quoted;
      }
    } else if (c == ',' && !quoted) {
      values << current.trimmed();
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.trimmed().isEmpty() || !values.isEmpty()) values << current.trimmed();
  return values;
}

QString ClosingMovementsSql(const ClosingFilter& filter, bool debit) {
  const QString column = BorcAlacakKolon(debit);
  const QString amount = debit ? "BORCTUT" : "ALACAKTUT";
  const QString own = debit ? "CAHAR." : "";
  QString sql = "SELECT VADE_TARIHI,BELGE_NO,KAPATILMIS_TUTAR,INC_KEY_NUMBER," + own + "ACIKLAMA," + own +
                "TARIH," + own +
                "PROJE_KODU,CAHAR.DOVIZ_TURU,CAHAR.RAPOR_KODU2,CAHAR.PLASIYER_KODU,CAHAR.ODEME_GUNU,"
                "CAHAR.SUBE_KODU," +
                Remaining(column, "KAPATILMIS_TUTAR", filter.currency_account) + " CBAKIYE," +
                Amount(column, filter.currency_account) + " " + amount +
                ",HAREKET_TURU,ENT_REF_KEY,CAHAR.CARI_KOD CARIKOD FROM CAHAR";
  // Debits without an invoice get NULLs from the left join. The blank put in for NULL keeps them,
  // since NULL NOT LIKE is not true in SQL and would drop them.
  if (debit) {
    // Exchange difference invoices are closed by their own rows.
    sql +=
        " LEFT JOIN CASABIT on (CAHAR.CARI_KOD=CASABIT.CARI_KOD) LEFT JOIN FATUIRS ON "
        "(FATUIRS.FATIRS_NO=CAHAR.BELGE_NO AND FATUIRS.CARI_KODU=CAHAR.CARI_KOD AND "
        "FATUIRS.SUBE_KODU=CAHAR.SUBE_KODU AND FATUIRS.FTIRSIP=" +
        SQLSubString("CAHAR.ENT_REF_KEY", 3, 1) + ") WHERE (BORC>0) AND (" + SQLIsNullFuncName() +
        "(FATUIRS.EXTERNALREFID,' ') not like '%fgKurFarkiFat%')";
  } else {
    sql += ",CASABIT WHERE (ALACAK>0)";
  }
  return sql + AccountCondition(filter) + Filters(filter, debit);
}

QString OwnMovementsSql(const QString& account, bool debit, ClosingState state, bool currency_account,
                        const QStringList& keys) {
  // The amount is called BORCTUT whichever side the document is on; CounterpartMovementsSql
  // likewise always uses ALACAKTUT. The names tell own from counterpart here, not debit from
  // credit.
  return ModalColumns(BorcAlacakKolon(debit), currency_account, "BORCTUT") +
         BakiyeKosulu(account, debit, state, currency_account) + " AND " + IncKeyKosulu(keys) +
         " ORDER BY VADE_TARIHI";
}

// Takes the side of the document's own movements and reads the opposite one. Each rule narrows the
// result only when it is filled; an empty list or a contract of 0 sets no limit.
QString CounterpartMovementsSql(const QString& account, bool own_debit, ClosingState state,
                                bool currency_account, const CounterpartRules& rules) {
  QString sql = ModalColumns(BorcAlacakKolon(!own_debit), currency_account, "ALACAKTUT") +
                BakiyeKosulu(account, !own_debit, state, currency_account);
  if (!rules.projects.isEmpty()) {
    // An empty project in the list admits movements without a project. Those may hold NULL, which
    // IN never matches, so it is tested separately.
    if (rules.projects.contains(QString()))
      sql +=
          " AND (PROJE_KODU IN " + QuotedList(rules.projects) + " OR PROJE_KODU IS NULL OR PROJE_KODU = '')";
    else
      sql += " AND PROJE_KODU IN " + QuotedList(rules.projects);
  }
  if (rules.contract > 0) sql += " AND BAGLANTI_NO=" + QString::number(rules.contract);
  if (!rules.currencies.isEmpty()) {
    QStringList numbers;
    for (const int currency : rules.currencies) numbers << QString::number(currency);
    sql += " AND DOVIZ_TURU IN (" + numbers.join(",") + ")";
  }
  return sql + " AND CAHAR.ACIKLAMA<>" + Quoted(GetMessageText(kExchangeDifferenceText)) +
         " ORDER BY VADE_TARIHI";
}

QString ClosedCounterpartsSql(int key, bool debit_row, bool currency_account) {
  // A debit lists the credits that it was matched with, and the other way round.
  const QString column = debit_row ? "ALACAK" : "BORC";
  // The closed amount comes from the match, in the counterpart's column. CBAKIYE is therefore the
  // counterpart's amount less this one match: a credit of 100 matched here with 30 shows 70,
  // whatever other debits took from it.
  const QString closed = debit_row ? "TUTAR_ALACAK" : "TUTAR";
  // The given key is looked up on its own side of OZELHESAP, and the key on the other side of the
  // pair leads to the counterpart in CAHAR.
  return "SELECT VADE_TARIHI,TARIH,BELGE_NO,KAPATILMIS_TUTAR,INC_KEY_NUMBER,ACIKLAMA,PROJE_KODU,"
         "CAHAR.DOVIZ_TURU,CAHAR.RAPOR_KODU2,CAHAR.PLASIYER_KODU,CAHAR.ODEME_GUNU,CAHAR.SUBE_KODU," +
         Remaining(column, closed, currency_account) + " CBAKIYE," + Amount(column, currency_account) + " " +
         (debit_row ? "ALACAKTUT," : "BORCTUT,") + closed +
         " KAPATILMIS,HAREKET_TURU FROM OZELHESAP,CAHAR,CASABIT WHERE " +
         (debit_row ? "BORCNO =" : "ALACAKNO =") + QString::number(key) +
         " AND CAHAR.INC_KEY_NUMBER = " + (debit_row ? "ALACAKNO" : "BORCNO") +
         " AND (CAHAR.CARI_KOD = CASABIT.CARI_KOD)";
}
