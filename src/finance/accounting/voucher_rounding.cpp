/*
 * Balances a voucher whose debits and credits differ by a small amount, converts months between
 * the local calendar and the stored numbering, and records deleted vouchers.
 * BalanceVoucherRounding sums the lines in TBLMUHFIS, checks the difference against the allowed
 * maximum, then adds a rounding line or raises an existing one. For a deletion,
 * StartDeletedVoucherJson begins the snapshot, AddDeletedVoucherLine is called once for each line,
 * and LogDeletedVoucher stores the finished text in SILINENKAYITLAR.
 */
#include "finance/accounting/voucher_rounding.h"

#include <QJsonArray>
#include <algorithm>
#include <cmath>
#include <memory>

#include "controls/grids/query_json.h"
#include "core/baselib/messages.h"
#include "core/baselib/number_kinds.h"
#include "core/baselib/numbers.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "core/session/local_calendar.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "database/driver/driver_query.h"
#include "finance/accounting/provider.h"
#include "platform/base/date_time.h"
#include "platform/base/format.h"

namespace {

constexpr int kAccountingModule = 12;
// These are message numbers that Text looks up in the accounting module, not limits or codes of
// the rounding itself.
constexpr int kTooManyLines = 1865;
constexpr int kMonthLabel = 1866;
constexpr int kVoucherLabel = 1867;
constexpr int kNoRoundingAccount = 1868;
constexpr int kNoLineToIncrease = 1869;
// The largest signed 16-bit number. A voucher whose last line has it cannot take another one.
constexpr int kLargestLineNumber = 32767;

QString Text(int number) { return GetModulMessageText(number, kAccountingModule); }

// The noreturn mark relies on RaiseWarning throwing; callers go on below the call as if the
// refused case could not occur.
[[noreturn]] void RefuseRounding(int first, int month, const QString& voucher) {
  RaiseWarning(Text(first) + '\n' + Text(kMonthLabel) + QString::number(month) + '\n' + Text(kVoucherLabel) +
               voucher);
}

// Takes the local month and converts it here, so callers must not pass one that ToDBMonth has
// already converted.
QString VoucherCondition(const QString& voucher, int year, int month) {
  return "WHERE FISNO = " + SQLQuotedStr(voucher) + " AND YIL_KODU = " + QString::number(year) +
         " AND AY_KODU = " + QString::number(ToDBMonth(month));
}

// Asks for the same module 12 and program 4 that LogDeletedVoucher records, starting from 2
// decimals.
int AmountDecimals() {
  TKDSVal decimals{};
  decimals[kdstTutar] = 2;
  GetDecimalValues(Session().Kavrel_User, 12, 4, decimals);
  return decimals[kdstTutar];
}

// An empty date becomes a bare Null for the statement's text, without quotes.
QString DateValue(const TField& field) {
  const TDateTime value = field.AsDateTime();
  return value > 0 ? SQLValueOrNull(DateToSQLStr(value)) : QString("Null");
}

// The first line of the short side whose account fits the first mask that has one; else the side's first
// line.
int LineToIncrease(TXQuery& work, const TXQuery& parameters, const QString& condition, const QString& side) {
  // The masks are tried from 1 to 10, so a lower number has priority even if a later mask would
  // fit an earlier line.
  const QString first = "SELECT MIN(SIRA) FROM TBLMUHFIS " + condition + " AND BA = " + SQLQuotedStr(side);
  for (int mask = 1; mask <= 10; ++mask) {
    const QString pattern =
        parameters.FieldByName("YUVHESMASKE" + QString::number(mask)).AsString().trimmed();
    if (pattern.isEmpty()) continue;
    // A mask of digits and hyphens, such as 600-01, is compared for equality; 600-% goes through
    // LIKE.
    const QString match = HasLikeChars(pattern) ? " AND HES_KOD LIKE " + SQLQuotedStr(pattern)
                                                : " AND HES_KOD = " + SQLQuotedStr(pattern);
    work.RecSQL(TXQuery::SQLWithNoLock(first + match));
    // MIN over no rows still returns one row, holding NULL, so the value is tested rather than
    // whether a row was found.
    if (work.Field(0).AsInteger() > 0) return work.Field(0).AsInteger();
  }
  // No mask fitted. The result is not positive when the side has no line at all, which the caller
  // refuses.
  work.RecSQL(TXQuery::SQLWithNoLock(first));
  return work.Field(0).AsInteger();
}

}  // namespace

int ToDBMonth(int month) { return IsIranCulture() ? LocalizationConvert::FarsiMonthToDBMonth(month) : month; }

// Numbers outside 1 to 12, such as 0 or 13, come back unchanged instead of going to the calendar
// conversion.
int FromDBMonth(int month) {
  return IsIranCulture() && month >= 1 && month <= 12 ? LocalizationConvert::DBMonthToFarsiMonth(month)
                                                      : month;
}

// Gives the month in the local numbering that ToDBMonth takes, not the stored one.
int LocalMonthOf(TDateTime date) {
  return IsIranCulture() ? StrToInt(LocalizationConvert::GetLocalMonthFromDateTime(date))
                         : ToQDate(date).month();
}

int LocalDayOf(TDateTime date) {
  return IsIranCulture() ? StrToInt(LocalizationConvert::GetLocalDayFromDateTime(date)) : ToQDate(date).day();
}

// Trimming serves the test alone: a text with content is quoted with its outer blanks kept.
QString SQLValueOrNull(const QString& text) {
  return text.trimmed().isEmpty() ? QString("Null") : SQLQuotedStr(text);
}

// Everything but digits and hyphens counts, not just the wildcards: letters or dots in a mask also
// lead to LIKE, which without wildcards matches the text itself.
bool HasLikeChars(const QString& text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) { return !(c.isDigit() || c == u'-'); });
}

// The returned code is also kept in result.Sonuc. Debits of 100.00 against credits of 100.02 give
// a difference of -0.02, so the debit side is short and receives 0.02. With options.execute off,
// the tables stay as they are, but the result tells what would be done.
int BalanceVoucherRounding(const QString& voucher, int year, int month, const QString& branch,
                           QString debit_account_name, QString credit_account_name, TFisYuvRec& result,
                           const TVoucherRoundingOptions& options) {
  // Starts from a fresh result, so nothing of an earlier voucher remains in the caller's record.
  result = TFisYuvRec{.YilKodu = year, .AyKodu = month, .FisNo = voucher};
  const int decimals = AmountDecimals();
  bool number = false;
  // The branch is joined to the statements below without quotes, so it must be a whole number; the
  // converted value itself is not used.
  branch.toInt(&number);
  if (!number) RaiseWarning(GetMessageText(-92500, QString("SUBE_KODU"), branch));

  std::unique_ptr<TXQuery> own_parameters, own_work;
  TXQuery* parameters = options.parameters;
  // With the caller's parameters, the caller's account names are used too; with the function's own
  // query, both names are replaced by those read here.
  if (!parameters) {
    parameters = (own_parameters = std::make_unique<TMuhXQuery>(options.connect_info)).get();
    parameters->RecSQL(
        TXQuery::SQLWithNoLock("SELECT PRM.*,M1.HS_ADI BYUVHESISIM, M2.HS_ADI AYUVHESISIM FROM TBLMUHAPRM PRM"
                               " INNER JOIN TBLSUBELER SB ON (PRM.ISLETME_KODU = SB.ISLETME_KODU ) "
                               " LEFT OUTER JOIN TBLMUPLAN M1 ON (M1.HESAP_KODU = PRM.YUVHESAPKODU) "
                               " LEFT OUTER JOIN TBLMUPLAN M2 ON (M2.HESAP_KODU = PRM.AYUVHESAPKODU) "
                               " WHERE SB.SUBE_KODU = " +
                               branch));
    debit_account_name = parameters->FieldByName("BYUVHESISIM").AsString();
    credit_account_name = parameters->FieldByName("AYUVHESISIM").AsString();
  }
  TXQuery* work =
      options.work ? options.work : (own_work = std::make_unique<TMuhXQuery>(options.connect_info)).get();
  const QString condition = VoucherCondition(voucher, year, month);

  // The old rounding lines go first, then the remaining amounts are rounded, and both must come
  // before the sums; otherwise the earlier correction would be counted as part of the voucher.
  if (options.remove_old_rounding && options.execute) {
    work->Execute("DELETE FROM TBLMUHFIS " + condition + " AND YEDEK6 = 1");
    work->Execute("UPDATE TBLMUHFIS SET TUTAR = ROUND(TUTAR," + QString::number(decimals) + ") " + condition);
  }
  // When nothing is executed, old rounding lines are still in the table and are left out by
  // condition. The test for NULL is needed because NULL <> 1 is not true in SQL, and ordinary
  // lines without a mark would drop out of the sums.
  work->RecSQL(TXQuery::SQLWithNoLock(
      "SELECT SUM(CASE WHEN BA = '1' THEN TUTAR ELSE 0 END) BTOP"
      ",SUM(CASE WHEN BA = '2' THEN TUTAR ELSE 0 END) ATOP"
      ",MAX(SIRA) MSIRA, MIN(SIRA) MINS FROM TBLMUHFIS " +
      condition + (options.execute ? QString() : QString(" AND (YEDEK6 IS NULL OR YEDEK6<>1)"))));
  // The sums return a row even for a voucher without lines; the NULL in MSIRA reveals that case.
  if (!work->Found() || work->FieldByName("MSIRA").IsNull()) return result.Sonuc = kRoundingNothingToDo;
  // Sums of amounts that were rounded to the decimals differ from zero only in their last binary digits.
  const double difference =
      RoundDecimal(decimals, work->FieldByName("BTOP").AsFloat() - work->FieldByName("ATOP").AsFloat());
  // The sign is kept for the caller: positive when the debits are larger.
  result.Fark = difference;
  if (difference == 0) return result.Sonuc = kRoundingNothingToDo;
  // The maximum itself is still accepted: with 0.05 allowed, 0.05 is balanced and 0.06 is returned
  // as too large. The removal of old rounding lines above has been carried out by then.
  if (std::abs(difference) > RoundDecimal(decimals, parameters->FieldByName("MAXYUVTUT").AsFloat()))
    return result.Sonuc = kRoundingTooLarge;
  // Both numbers are read now because LineToIncrease runs further queries on the same work object.
  const int highest = work->FieldByName("MSIRA").AsInteger();
  const int lowest = work->FieldByName("MINS").AsInteger();
  // The side to be raised is the smaller one: "1" when the credits exceed the debits, "2" in the
  // opposite case.
  const QString side = difference <= 0 ? "1" : "2";

  // Method 0 adds a line of its own for the difference; any other value raises an existing line.
  if (parameters->FieldByName("YUVYONTEM").AsInteger() == 0) {
    if (highest == kLargestLineNumber) RefuseRounding(kTooManyLines, month, voucher);
    const int line_number = highest + 1;
    // The voucher's lowest line is the model for the new one: date, reference, project, identifier
    // and, if asked for, the integration key are taken from it.
    TMuhXQuery first(options.connect_info);
    first.RecSQL(TXQuery::SQLWithNoLock("SELECT * FROM TBLMUHFIS " + condition +
                                        " AND SIRA = " + QString::number(lowest)));
    const QString account =
        parameters->FieldByName(difference <= 0 ? "YUVHESAPKODU" : "AYUVHESAPKODU").AsString().left(35);
    const QString name = difference <= 0 ? debit_account_name : credit_account_name;
    if (account.trimmed().isEmpty()) RaiseWarning(Text(kNoRoundingAccount));
    // The order must match the column list of the insert below. Year and month are copied as
    // stored, so the month is not converted again. The "1" after 'E' fills YEDEK6, the mark by
    // which a later run finds and deletes this line.
    const QStringList values{
        first["YIL_KODU"].AsString(),
        first["AY_KODU"].AsString(),
        SQLValueOrNull(first["FISNO"].AsString()),
        QString::number(line_number),
        SQLValueOrNull(account),
        DateValue(first["TARIH"]),
        SQLQuotedStr(side),
        SQLValueOrNull(name.left(100)),
        FloatToSQLStr(std::abs(difference)),
        "0",
        SQLValueOrNull(first["REF_KOD"].AsString().left(15)),
        "Null",
        "0",
        "0",
        "0",
        "0",
        SQLValueOrNull(first["UPDATEKODU"].AsString().left(1)),
        DateValue(first["EVRAKTARIHI"]),
        SQLValueOrNull(name.left(50)),
        SQLValueOrNull(first["YONTEM"].AsString().left(1)),
        SQLValueOrNull(options.copy_integration_key ? first["ENTEGREFKEY"].AsString().left(50) : QString()),
        SQLValueOrNull(Session().Kavrel_User_Name.left(12)),
        DateTimeToSQLLiteral(true, Now()),
        SQLValueOrNull(first["YEDEK5"].AsString()),
        SQLValueOrNull(first["PROJE_KODU"].AsString().left(15)),
        branch,
        "'E'",
        "1",
        SQLValueOrNull(first["GUID"].AsString().left(50)),
        QString::number(first["ISLEMSIRANO"].AsInteger()),
        SQLValueOrNull(first["KAYITSEKLI"].AsString().left(1)),
        SQLValueOrNull(first["MGECDK"].AsString().left(2)),
    };
    const QString insert =
        "INSERT INTO TBLMUHFIS (YIL_KODU,AY_KODU,FISNO,SIRA,HES_KOD,TARIH,BA,ACIKLAMA,TUTAR,MIKTAR,REF_KOD,"
        "ACIKLAMA2,DOVIZTIP,DOVIZTUT,FIRMADOVTIP,FIRMADOVTUT,UPDATEKODU,EVRAKTARIHI,HESAPISMI,YONTEM,"
        "ENTEGREFKEY,KAYITYAPANKUL,KAYITTARIHI, YEDEK5,PROJE_KODU,SUBE_KODU,SUBELI,YEDEK6,GUID,ISLEMSIRANO,"
        "KAYITSEKLI,MGECDK) VALUES (" +
        values.join(',') + ")";
    if (options.execute) work->Execute(insert);
    result.Sira = line_number;
    result.HesKod = account;
    result.HesIsim = name.left(50);
    return result.Sonuc = kRoundingBalanced;
  }

  // The masks are tried on the short side alone, since raising a line there is what closes the
  // gap.
  const int line_number = LineToIncrease(*work, *parameters, condition, side);
  if (line_number <= 0) RefuseRounding(kNoLineToIncrease, month, voucher);
  const QString update = "UPDATE TBLMUHFIS SET TUTAR = TUTAR + " +
                         FloatToSQLStr(RoundDecimal(decimals, std::abs(difference))) + " " + condition +
                         " AND SIRA = " + QString::number(line_number);
  if (options.execute) work->Execute(update);
  // HesKod and HesIsim stay empty on this path; the line number alone tells which line was raised.
  result.Sira = line_number;
  return result.Sonuc = kRoundingBalanced;
}

// Replaces whatever the snapshot held, so it must come before the first AddDeletedVoucherLine. The
// names with dots are plain keys of one flat object, not nested objects.
void StartDeletedVoucherJson(TXQuery& header, TXQuery& lines, QJsonObject& snapshot) {
  snapshot = QueryFieldsToJson(header);
  snapshot["TableName"] = header.TableName;
  snapshot["OprTableName"] = header.OprTableName;
  snapshot["MasterFields"] = header.MasterFields().join('\n');
  snapshot["IsItWorkPlace"] = header.IsItWorkPlace();
  snapshot["SQL.Text"] = header.SQL();
  snapshot["MuhFis.TableName"] = lines.TableName;
  snapshot["MuhFis.OprTableName"] = lines.OprTableName;
  snapshot["MuhFis.MasterFields"] = lines.MasterFields().join('\n');
  snapshot["MuhFis.IsItWorkPlace"] = lines.IsItWorkPlace();
  snapshot["MuhFis.SQL.Text"] = lines.SQL();
  // The empty array is there from the start, so a voucher without lines still has its "Kalem"
  // entry.
  snapshot["Kalem"] = QJsonArray();
}

void AddDeletedVoucherLine(QJsonObject& snapshot, TXQuery& lines) {
  QJsonObject line = QueryFieldsToJson(lines);
  line["INCKEYNOEK"] = QJsonValue::Null;
  // toArray gives a copy, so the extended array has to be put back into the snapshot.
  QJsonArray array = snapshot["Kalem"].toArray();
  array.append(line);
  snapshot["Kalem"] = array;
}

// The month is stored as it is passed, without ToDBMonth, and it goes with the year and voucher
// number into the three key columns.
void LogDeletedVoucher(const QString& json, int year, int month, const QString& voucher, const QString& date,
                       const QString& kind, const QString& description, const QString& debit,
                       const QString& credit) {
  TXQuery query;
  query.OpenForTestConnection();
  // `query` is declared first and so outlives the insert, which runs on a connection made from it.
  TKavrelBaseDbQuery insert(query.CreateNewBlobConnection());
  insert.SetKavrelSQL(
      "INSERT INTO SILINENKAYITLAR(ISLETME_KODU,SUBE_KODU,MODUL_NO,PROGRAM_NO,KEY1,KEY2,KEY3,INFOCOLUMN1,"
      "INFOCOLUMN2,INFOCOLUMN3,INFOCOLUMN4,INFOCOLUMN5,SILINEN_KAYIT,KAYITYAPANKUL,KAYITTARIHI) VALUES( "
      ":ISLETME_KODU,:SUBE_KODU,:MODUL_NO,:PROGRAM_NO,:KEY1,:KEY2,:KEY3,:INFOCOLUMN1,:INFOCOLUMN2,:"
      "INFOCOLUMN3,"
      ":INFOCOLUMN4,:INFOCOLUMN5,:SILINENKAYIT,:KAYITYAPANKUL,:KAYITTARIHI)");
  // The text is stored as raw UTF-16, two bytes for each QChar: 10 characters give 20 bytes.
  // Whatever reads the blob must decode it the same way.
  const QByteArray bytes(reinterpret_cast<const char*>(json.utf16()), json.size() * 2);
  insert.Parameters.Set("ISLETME_KODU", GV().Isletme_Kodu)
      .Set("SUBE_KODU", Session().GetValue().toInt())
      .Set("MODUL_NO", 12)
      .Set("PROGRAM_NO", 4)
      .Set("KEY1", QString::number(month))
      .Set("KEY2", voucher)
      .Set("KEY3", QString::number(year))
      .Set("INFOCOLUMN1", date)
      .Set("INFOCOLUMN2", kind)
      .Set("INFOCOLUMN3", description)
      .Set("INFOCOLUMN4", debit)
      .Set("INFOCOLUMN5", credit)
      .Set("SILINENKAYIT", bytes, ftBlob)
      .Set("KAYITYAPANKUL", Session().Kavrel_User_Name.left(12))
      .Set("KAYITTARIHI", ToQDateTime(Now()), ftDateTime);
  insert.ExecSQL();
}
