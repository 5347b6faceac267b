/*
 * Finds a document's earlier journal posting and snapshots or mirrors it, picks the voucher that
 * new lines may join, and numbers and writes new voucher headers. The constructor reads the
 * accounting parameters once, and the flags it sets shape the WHERE clauses and the numbering
 * further down. The steps share members: bfisno_ is the current voucher number, bsira_ the line
 * counter, ar_guid_ the posting's identifier and islemsira_ its operation number.
 * FindGuidByEntegRef has to run before Cond, because it settles whether rows are matched by GUID
 * or by key. Months pass through ToDBMonth and FromDBMonth on their way to and from SQL,
 * deleted_month_ excepted.
 */
#include "finance/accounting/online_provider.h"

#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/baselib/versions.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "core/session/session.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/xquery.h"
#include "finance/accounting/account_names.h"
#include "platform/base/date_time.h"

namespace {

// The module whose message texts supply the header's description and user label.
constexpr int kPostingModule = 13;
constexpr int kUserLabel = 1215;

// Gives the message number of a header's description. A kind outside the table gets the text of
// "DD": "KB" gives 1208, "XX" gives 1214.
int HeaderDescription(const QString& kind) {
  static const QHash<QString, int> kTexts{{"KB", 1208}, {"KA", 1209}, {"CB", 1210}, {"CA", 1211},
                                          {"SB", 1212}, {"SA", 1213}, {"DD", 1214}};
  return kTexts.value(kind, 1214);
}

// Pads on the left with zeros, so "3" at width 5 becomes "00003". A text longer than the width is
// not cut, so the caller must pass one that fits.
QString Padded(const QString& text, int width) { return text.trimmed().rightJustified(width, u'0'); }
QString Padded(int value, int width) { return QString::number(value).rightJustified(width, u'0'); }

// On SQL Server the hint lets the read pass other sessions' locks, at the price of seeing rows
// that are not yet committed. Other databases get the bare table name.
QString NoLock(const QString& table) { return IsMsSQL() ? table + " WITH (NOLOCK)" : table; }

// A branch code goes into statements unquoted: it must be a number.
QString BranchNumber(const QString& branch) {
  bool number = false;
  const int value = branch.trimmed().toInt(&number);
  if (!number) RaiseWarning(GetMessageText(-92500, QString("SUBE_KODU"), branch));
  // The parsed value is written back rather than the text, so " 007 " enters the statement as 7.
  return QString::number(value);
}

}  // namespace

// The result goes into the header's FISTIP column. Only the two cash kinds have a type of their
// own; "CB", "SA" or "DD" all give "M".
QString VoucherType(const QString& kind) {
  if (kind == "KB") return "T";
  if (kind == "KA") return "E";
  return "M";
}

TOnlineARProvider::TOnlineARProvider(const PackAccountData& settings, bool in_transaction,
                                     bool exact_search_for_key, bool with_log, bool from_table,
                                     std::unique_ptr<Connect_Rec> connect_info)
    : TVelmorARProvider(settings, in_transaction, exact_search_for_key, with_log, from_table,
                        std::move(connect_info)) {
  table_name_ = "MUHFIS";
  ReadCurrencySettings();
  parameters_ = std::make_unique<TMuhXQuery>(GetConnectInfo());
  // The outer joins keep the parameter row even when a rounding account is absent from the chart
  // of accounts; an inner join would then lose every setting read below.
  parameters_->RecSQL("SELECT PRM.*,M1.HS_ADI BYUVHESISIM, M2.HS_ADI AYUVHESISIM FROM " +
                      NoLock("MUHAPRM PRM") + " LEFT OUTER JOIN " + NoLock("TBLMUPLAN M1") +
                      " ON (M1.HESAP_KODU = PRM.YUVHESAPKODU) " + " LEFT OUTER JOIN " +
                      NoLock("TBLMUPLAN M2") + " ON (M2.HESAP_KODU = PRM.AYUVHESAPKODU) ");
  // A flag counts as on only when its column is exactly "E"; an empty or different value switches
  // it off.
  const auto yes = [this](const char* column) { return (*parameters_)[column].AsString() == "E"; };
  debit_rounding_name_ = (*parameters_)["BYUVHESISIM"].AsString();
  credit_rounding_name_ = (*parameters_)["AYUVHESISIM"].AsString();
  gun_bazinda_ = yes("GUNBAZAKTARIM");
  // The base class keeps its own copy of this flag, which ToJson reports, so both have to be set
  // together.
  Gunbaz = gun_bazinda_;
  gun_fis_no_ = yes("GUNBAZFISNO");
  sube_bazinda_ = yes("YEDEK3");
  kul_bazinda_ = yes("KULBAZAKTARIM");
  islemtip_bazinda_ = yes("ISLEMTIPIBAZAKTARIM");
  if (GetPrgParamBool("MUHASEBE", "EDEFTERFATURAAYNIFIS")) {
    edefter_fatura_bazinda_ = true;
    // The parameter holds the days and the document limit, split by a semicolon: "5;100" gives
    // periods of 5 days and 100 documents a voucher. A missing second part reads as 0, and
    // FindEDefterVoucher then accepts no voucher, as no count lies below 0.
    const QString value = ReadPrgParam("MUHASEBE", "EDEFTERFATURAAYNIFIS");
    edefter_days_ = value.section(';', 0, 0).trimmed().toInt();
    edefter_count_ = value.section(';', 1, 1).trimmed().toInt();
  }
  silinen_belge_sistemi_ =
      Session().KavrelPrg == npDazid && IsVersionAtLeast(9, 0, 33) && CanRestoreDeleted(12, 4);
}

// Defined here because the header only forward-declares TXQuery, and the unique_ptr needs the
// complete type to destroy it.
TOnlineARProvider::~TOnlineARProvider() = default;

// Reads guid_exist_ and ar_guid_, so FindGuidByEntegRef must have run for the same key. Without a
// GUID the key is a LIKE pattern: an underscore in it matches any character, and unless the search
// is exact the key also matches as a prefix.
QString TOnlineARProvider::Cond(const QString& key) const {
  if (guid_exist_) return " GUID=" + SQLQuotedStr(ar_guid_);
  return " ENTEGREFKEY LIKE " + SQLQuotedStr(ExactSearchForEnRefKey() ? key : key + '%');
}

// Builds the reversal in old_list_ and writes nothing to MUHFIS. Each line of the last operation
// is copied with its side swapped and its amounts unchanged.
void TOnlineARProvider::DoReverseOld(const QString& key) {
  ar_guid_ = FindGuidByEntegRef(key, "MUHFIS");
  old_found_ = true;
  bsira_ = 0;
  IsInverse = true;
  const QString cond = Cond(key);
  TMuhXQuery query(GetConnectInfo());
  // The reversal becomes the operation after the last one: with a highest ISLEMSIRANO of 3 its
  // lines carry 4. Because of the GROUP BY an unmatched condition returns no row, and islemsira_
  // keeps its value.
  if (query.RecSQL("SELECT MAX(ISLEMSIRANO),TARIH FROM MUHFIS WHERE " + cond + " GROUP BY TARIH"))
    islemsira_ = query.Field(0).AsInteger() + 1;
  // The subquery takes the last operation of any kind, the outer filter only "D" lines. If the
  // last operation was itself a reversal, whose lines are marked "T" below, nothing matches and it
  // is not reversed again.
  if (!query.RecSQL("SELECT * FROM MUHFIS WHERE " + cond + " AND KAYITSEKLI=" + SQLQuotedStr("D") +
                    " AND ISLEMSIRANO=(SELECT MAX(ISLEMSIRANO) FROM MUHFIS WHERE " + cond + ")" +
                    " ORDER BY SIRA"))
    return;
  // With this switch the reversal is dated today and falls in today's month and year; without it,
  // it stays in the period of the original line.
  const bool today = GetPrgParamBool("MUH", "TERSKAYITAYRIFIS");
  for (; !query.Eof(); query.Next()) {
    MuhFis_rec line;
    if (today) {
      line.TARIH = Today();
      line.AY_KODU = LocalMonthOf(line.TARIH);
      line.YIL_KODU = ToQDate(line.TARIH).year();
    } else {
      line.TARIH = query["TARIH"].AsDateTime();
      line.AY_KODU = FromDBMonth(query["AY_KODU"].AsInteger());
      line.YIL_KODU = query["YIL_KODU"].AsInteger();
    }
    line.MGECDK = query["MGECDK"].AsString();
    line.ISLEMTIPI = query["ISLEMTIPI"].AsString();
    line.HES_KOD = query["HES_KOD"].AsString();
    line.ACIKLAMA = query["ACIKLAMA"].AsString();
    line.TUTAR = query["TUTAR"].AsFloat();
    line.MIKTAR = query["MIKTAR"].AsFloat();
    line.REF_KOD = query["REF_KOD"].AsString();
    line.DOVIZTIP = query["DOVIZTIP"].AsInteger();
    line.DOVIZTUT = query["DOVIZTUT"].AsFloat();
    line.EVRAKTARIHI = query["EVRAKTARIHI"].AsDateTime();
    line.HESAPISMI = query["HESAPISMI"].AsString();
    line.ENTEGREFKEY = query["ENTEGREFKEY"].AsString();
    line.PROJE_KODU = query["PROJE_KODU"].AsString();
    line.SUBE_KODU = query["SUBE_KODU"].AsInteger();
    line.GUID = query["GUID"].AsString();
    if (const QString code = query["UPDATEKODU"].AsString(); !code.isEmpty()) line.UPDATEKODU = code.at(0);
    if (const QString method = query["YONTEM"].AsString(); !method.isEmpty()) line.YONTEM = method.at(0);
    // Swaps the sides: "1" is debit, as the totals in DoDeleteOld show, and becomes 2; anything
    // else becomes 1.
    line.BA = query["BA"].AsString() == "1" ? u'2' : u'1';
    line.KAYITSEKLI = u'T';
    line.ISLEMSIRANO = islemsira_;
    // With no number yet, a line looks up the voucher to join, and that lookup sets bsira_. Once a
    // number is held, the lines count on from there: in a voucher whose last line is 7, the first
    // reversed line gets 8 and the next 9.
    if (!bfisno_.isEmpty()) {
      line.SIRA = ++bsira_;
    } else {
      bfisno_ = FindDayVoucher(line.MGECDK, {}, key, {}, line.ISLEMTIPI, line.TARIH);
      line.SIRA = bsira_;
    }
    line.FISNO = bfisno_;
    old_list_.push_back(line);
  }
}

// Issues no DELETE itself. It records where the earlier posting stands, who made it and what its
// voucher held, so that later steps can work from these members.
void TOnlineARProvider::DoDeleteOld(const QString& key) {
  ar_guid_ = FindGuidByEntegRef(key, "MUHFIS");
  old_found_ = true;
  gun_baz_kayit_ = false;
  IsInverse = false;
  // Cleared first, so that a key without rows does not leave the previous document's period, user
  // and totals behind.
  bay_kodu_ = bgun_kodu_ = byil_kodu_ = 0;
  old_kull_id_ = -10;
  old_islem_tipi_.clear();
  sil_borc_top_ = sil_alacak_top_ = 0;

  QString cond = Cond(key);
  if (!guid_exist_) {
    // A general voucher key is narrowed by the session's value, so that rows of another branch
    // under a matching key stay out. A GUID needs no such narrowing.
    if (IsGeneralVoucherKey(key)) cond += " And Sube_Kodu = " + Session().GetValue();
    if (!key.trimmed().isEmpty() && !sil_enref_list_.contains(key)) sil_enref_list_.append(key);
  }
  TMuhXQuery query(GetConnectInfo());
  if (!query.RecSQL("SELECT DISTINCT FISNO,AY_KODU,TARIH,KULL_ID,ISLEMTIPI,YIL_KODU FROM MUHFIS WHERE " +
                    cond))
    return;
  const TDateTime date = query["TARIH"].AsDateTime();
  guid_trh_ = fis_tarih_ = date;
  // The first date seen for a key is kept; processing the same key again does not overwrite it.
  if (!sil_enref_dates_.contains(key)) sil_enref_dates_.insert(key, date);
  bfisno_ = query["FISNO"].AsString();
  bay_kodu_ = FromDBMonth(query["AY_KODU"].AsInteger());
  bgun_kodu_ = LocalDayOf(date);
  byil_kodu_ = ToQDate(date).year();
  old_kull_id_ = query["KULL_ID"].AsInteger();
  old_islem_tipi_ = query["ISLEMTIPI"].AsString();
  const QString voucher = bfisno_;
  const int month = bay_kodu_, year = query["YIL_KODU"].AsInteger();
  deleted_voucher_ = voucher;
  deleted_year_ = year;
  // Kept in the database's form, while bay_kodu_ holds the converted month. Passing this value
  // through ToDBMonth would convert it twice.
  deleted_month_ = query["AY_KODU"].AsInteger();

  // The snapshot covers the whole voucher, selected by number, month and year, and so includes the
  // lines that other documents put into it.
  if (silinen_belge_sistemi_) {
    TMuhXQuery header(GetConnectInfo());
    QString sql = "SELECT * FROM MUHMAS WHERE AY_KODU = " + QString::number(ToDBMonth(month)) +
                  " AND YIL_KODU = " + QString::number(year) + " AND MAS_FISNO=" + SQLQuotedStr(voucher);
    if (AccountData().SubeliMuh) sql += " And " + Session().WhereXValue();
    if (header.RecSQL(sql)) {
      mas_acik1_ = header["MASACIK1"].AsString();
      fis_tip_ = header["FISTIP"].AsString();
      TMuhXQuery lines(GetConnectInfo());
      lines.RecSQL("SELECT * FROM MUHFIS WHERE (FISNO=" + SQLQuotedStr(voucher) + ") AND (AY_KODU=" +
                   QString::number(ToDBMonth(month)) + ") AND (YIL_KODU = " + QString::number(year) + ")");
      StartDeletedVoucherJson(header, lines, deleted_snapshot_);
      for (; !lines.Eof(); lines.Next()) {
        AddDeletedVoucherLine(deleted_snapshot_, lines);
        (lines["BA"].AsString() == "1" ? sil_borc_top_ : sil_alacak_top_) += lines["TUTAR"].AsFloat();
      }
    }
  }
  TMuhXQuery others(GetConnectInfo());
  // Asks whether the voucher also holds lines of other postings. Rows without a GUID need their
  // own test, because comparing NULL with <> is never true in SQL and would leave them out.
  if (others.RecSQL("SELECT FISNO,AY_KODU,TARIH,YIL_KODU FROM MUHFIS WHERE ((GUID<>" +
                    SQLQuotedStr(ar_guid_) +
                    ") OR (GUID IS NULL)) AND AY_KODU=" + QString::number(ToDBMonth(month)) +
                    " AND YIL_KODU=" + QString::number(year) + " AND FISNO=" + SQLQuotedStr(voucher))) {
    gun_baz_kayit_ = true;
    const TDateTime shared = others["TARIH"].AsDateTime();
    bay_kodu_ = FromDBMonth(others["AY_KODU"].AsInteger());
    bgun_kodu_ = LocalDayOf(shared);
    byil_kodu_ = others["YIL_KODU"].AsInteger();
  }
  // A deleted posting starts again at operation 1, whereas a reversal goes on from the highest
  // number.
  islemsira_ = 1;
}

// Answers the highest voucher number of the day that passes all the filters, or an empty string if
// there is none. In the second case bsira_ is left unchanged.
QString TOnlineARProvider::FindDayVoucher(const QString& kind, const QString& voucher, const QString& prefix,
                                          const QString& description, const QString& operation_type,
                                          TDateTime date) {
  const QString day = SQLQuotedStr(DateToSQLStr(date));
  bool cross_branch = false;
  TMuhXQuery query(GetConnectInfo());
  // If a flagged DEKOTRA entry of the day has lines in another branch than its own, the day's
  // vouchers cross branches, and the branch filter below has to be dropped to find them.
  if (kind != "DD" && query.RecSQL("SELECT YEDEK9 FROM DEKOTRA   WHERE TARIH= " + day +
                                   " AND SUBEGIRILECEK=" + SQLQuotedStr("E")))
    cross_branch = query.RecSQL(
        "SELECT MUHFIS.SUBE_KODU FROM MUHFIS,DEKOTRA  WHERE MUHFIS.TARIH=DEKOTRA.TARIH  AND "
        "MUHFIS.ENTEGREFKEY=DEKOTRA.ENTEGREFKEY  AND MUHFIS.TARIH=" +
        day + " AND MUHFIS.SUBE_KODU<>DEKOTRA.SUBE_KODU ");
  // The inner query picks the voucher under the filters; the outer one takes the highest line
  // number over all its lines of that day. Filtering the outer query too could return a line
  // number already in use.
  QString sql = "SELECT FISNO ,MAX(SIRA) SIRA FROM " + NoLock("MUHFIS") +
                " WHERE FISNO=" + "(SELECT MAX(FISNO) FISNO FROM " + NoLock("MUHFIS") +
                " WHERE TARIH= " + day;
  if (!cross_branch && AccountData().SubeliMuh)
    sql += branch_code_.isEmpty() ? " And " + Session().WhereXValue()
                                  : " And Sube_Kodu=" + BranchNumber(branch_code_);
  if (sube_bazinda_) sql += " AND FISNO LIKE " + SQLQuotedStr(Padded(branch_code_, 5) + '%');
  // Cash vouchers are also recognised by their description when a line has no kind.
  if (kind == "KA" || kind == "KB") {
    sql += " AND ((MGECDK=" + SQLQuotedStr(kind) + ") OR (MGECDK IS NULL AND ACIKLAMA LIKE " +
           SQLQuotedStr("GÜNLÜK KASA%") + "))";
  } else if (kind != "DD" && description.contains("TALEP FISI") && gun_bazinda_) {
    sql +=
        " AND ((MGECDK=" + SQLQuotedStr(kind) + ") AND (ACIKLAMA LIKE " + SQLQuotedStr("%TALEP FISI") + "))";
  } else {
    sql += " AND MGECDK=" + SQLQuotedStr(kind);
  }
  // Under daily posting the personnel program looks for its own key prefix and ignores the one
  // passed in; "DD" lines are exempt.
  if (Session().KavrelPrg == npPersonel && gun_bazinda_ && kind != "DD")
    sql += " AND ( ENTEGREFKEY LIKE " + SQLQuotedStr("KPP%") + ")";
  else if (!prefix.isEmpty())
    sql += " AND ( ENTEGREFKEY LIKE " + SQLQuotedStr(prefix + '%') + ")";
  // A given number turns the search into a check whether that voucher still fits the filters.
  if (!voucher.isEmpty()) sql += " AND FISNO=" + SQLQuotedStr(voucher);
  if (kul_bazinda_) sql += " AND KULL_ID=" + QString::number(Session().Kavrel_User);
  if (islemtip_bazinda_) sql += " AND ISLEMTIPI=" + SQLQuotedStr(operation_type);
  sql += ") AND TARIH= " + day + " GROUP BY FISNO";
  if (!query.RecSQL(sql)) return {};
  // The next free line number: a highest SIRA of 12 gives 13.
  bsira_ = query["SIRA"].AsInteger() + 1;
  const QString found = query["FISNO"].AsString();
  return voucher.isEmpty() ? found : voucher;
}

// Finds an invoice voucher for the part of the month the date falls in, and returns an empty
// string when there is none or it is full, so that a new one is needed.
QString TOnlineARProvider::FindEDefterVoucher(const QString& voucher, const QString& operation_type,
                                              TDateTime date) {
  const QDate day = ToQDate(date);
  // A setting of 0 would divide by zero below; raised to 1, it makes every day its own period.
  const int period_days = qMax(1, edefter_days_);
  // Rounds up to the period's index. With 5 days, the 12th gives (12 + 4) / 5 = 3, so the period
  // runs from the 11th to the 15th. With 10 days, the 31st gives index 4, and the end is cut from
  // 40 to the month's last day.
  const int index = (day.day() + period_days - 1) / period_days;
  const int first = index == 1 ? 1 : (index - 1) * period_days + 1;
  const int last = qMin(index * period_days, day.daysInMonth());
  QString sql = "SELECT MAX(FISNO) FISNO,MAX(SIRA) SIRA FROM " + NoLock("MUHFIS") + " WHERE TARIH BETWEEN " +
                SQLQuotedStr(DateToSQLStr(FromQDate(QDate(day.year(), day.month(), first)))) + " AND " +
                SQLQuotedStr(DateToSQLStr(FromQDate(QDate(day.year(), day.month(), last))));
  if (AccountData().SubeliMuh)
    sql += branch_code_.isEmpty() ? " And " + Session().WhereXValue()
                                  : " And Sube_Kodu=" + BranchNumber(branch_code_);
  if (sube_bazinda_) sql += " AND FISNO LIKE " + SQLQuotedStr(Padded(branch_code_, 5) + '%');
  // The underscores are LIKE wildcards, so the third pattern accepts any five characters between
  // "11$" and "FT".
  sql += " AND ((ENTEGREFKEY LIKE" + SQLQuotedStr("011%") + ")OR(ENTEGREFKEY LIKE" + SQLQuotedStr("012%") +
         ") OR (ENTEGREFKEY LIKE" + SQLQuotedStr("11$_____FT%") + "))";
  if (!voucher.isEmpty()) sql += "AND FISNO=" + SQLQuotedStr(voucher);
  if (kul_bazinda_) sql += " AND KULL_ID=" + QString::number(Session().Kavrel_User);
  if (islemtip_bazinda_) sql += " AND ISLEMTIPI=" + SQLQuotedStr(operation_type);
  TMuhXQuery query(GetConnectInfo());
  // The aggregate answers a row even where no invoice line of the period is left: the given voucher, which
  // the document's earlier lines have just left, is then the one to count.
  if (!query.RecSQL(sql)) return {};
  const QString found = query["FISNO"].AsString();
  const QString candidate = found.isEmpty() ? voucher : found;
  // Counts documents, not lines, and over the whole voucher rather than only the rows matched
  // above, since the limit applies to all that the voucher holds.
  query.RecSQL(TXQuery::SQLWithNoLock(
      "SELECT COUNT(DISTINCT(ENTEGREFKEY)),MAX(SIRA) SIRA FROM MUHFIS WHERE YIL_KODU=" +
      QString::number(day.year()) + " AND AY_KODU=" + QString::number(ToDBMonth(day.month())) +
      " AND FISNO=" + SQLQuotedStr(candidate)));
  // Here bsira_ becomes the highest line number in use, while FindDayVoucher leaves the one after
  // it.
  bsira_ = query["SIRA"].AsInteger();
  // With a limit of 100, a voucher of 99 documents is still offered and one of 100 is not.
  return query.Field(0).AsInteger() < edefter_count_ ? candidate : QString();
}

// A voucher without a header counts as open. The month is the converted one, not the database's.
bool TOnlineARProvider::IsVoucherClosed(const QString& voucher, int month, int year) {
  TMuhXQuery query(GetConnectInfo());
  return query.RecSQL("SELECT YEDEK7 FROM MUHMAS WHERE MAS_FISNO=" + SQLQuotedStr(voucher) + " AND AY_KODU=" +
                      QString::number(ToDBMonth(month)) + " AND YIL_KODU=" + QString::number(year)) &&
         query.Field(0).AsString() == "E";
}

void TOnlineARProvider::DeleteEmptyHeader(const QString& voucher, int year, int month) {
  const QString period =
      " AND YIL_KODU=" + QString::number(year) + " AND AY_KODU=" + QString::number(ToDBMonth(month));
  try {
    TMuhXQuery query(GetConnectInfo());
    query.SetLog(WithLog());
    // The count sits inside the DELETE, so the test and the removal are one statement, and a
    // header that still has lines stays.
    query.Execute("DELETE FROM MUHMAS WHERE MAS_FISNO=" + SQLQuotedStr(voucher) + period +
                  " AND ((SELECT COUNT(*) FROM " + NoLock("MUHFIS") +
                  " WHERE FISNO=" + SQLQuotedStr(voucher) + period + ")=0)");
    // Set only when a row really went. A header that had lines leaves the flag as it was.
    if (query.RowsAffected() > 0) muh_mas_silindi_ = true;
  } catch (const std::exception& error) {
    RaiseWarning(QString::fromUtf8(error.what()));
  }
}

// When branches are not kept apart, all of them draw from the head office's series, whatever
// branch is posting.
QString TOnlineARProvider::BranchOfNumbers() const {
  if (AccountData().SubeliMuh || sube_bazinda_) return BranchNumber(branch_code_);
  return QString::number(AccountData().MerkezKodu);
}

// The number lies above every number of its series in the month: the read locks the headers, so that two
// postings at once take two numbers, and a number taken meanwhile is stepped over.
void TOnlineARProvider::NextVoucherNumber(int year, int month, int day) {
  // A number already held is kept, so a caller that wants a new one must clear bfisno_ first.
  // Reversal mode in the session always takes a new number.
  if (!bfisno_.isEmpty() && !Session().MuhTersKayit) return;
  const QString series_branch = BranchOfNumbers();
  const QString branch5 = Padded(series_branch, 5);
  const QString period =
      " WHERE YIL_KODU=" + QString::number(year) + " AND AY_KODU = " + QString::number(ToDBMonth(month));
  QString series, sql, first;
  // Numbering by day puts the date into the series: branch 3 on 5 March has the series 000030305
  // and starts at 000030305000001. Otherwise the date digits are zeros and the month starts at
  // 000030000000001.
  if (gun_fis_no_) {
    series = branch5 + Padded(month, 2) + Padded(day, 2);
    sql = "SELECT Max(MAS_FISNO)  FROM MUHMAS" + period + " AND MAS_FISNO LIKE " + SQLQuotedStr(series + '%');
    if (AccountData().SubeliMuh) sql += " And Sube_Kodu=" + series_branch;
    if (sube_bazinda_) sql += " AND MAS_FISNO LIKE " + SQLQuotedStr(branch5 + '%');
    first = series + "000000";
  } else {
    series = branch5;
    sql = "select max(mas_fisno) from muhmas " + period;
    if (Session().KavrelPrg == npPersonel || AccountData().SubeliMuh)
      sql += " And Sube_Kodu=" + BranchNumber(branch_code_);
    if (sube_bazinda_) sql += " AND MAS_FISNO LIKE " + SQLQuotedStr(branch5 + '%');
    first = branch5 + "0000" + "000000";
  }
  TMuhXQuery query(GetConnectInfo());
  query.RecSQLLocked(sql, "TBLMUHMAS", period);
  const QString highest = query.Field(0).AsString().trimmed();
  // With no header in the period the start value ends in zeros, so adding 1 gives the first number
  // of the series.
  qint64 next = ShortStrToInt64(highest.isEmpty() ? first : highest) + 1;
  // This read has no branch filter, so it also sees numbers of the series held under another
  // branch. If the first read ends in 07 and this one in 09, the next number ends in 10.
  query.RecSQL("SELECT MAX(MAS_FISNO) FROM TBLMUHMAS" + period + " AND MAS_FISNO LIKE " +
               SQLQuotedStr(series + '%'));
  if (const QString held = query.Field(0).AsString().trimmed(); !held.isEmpty())
    next = qMax(next, ShortStrToInt64(held) + 1);
  bfisno_ = PaddedInt64ShortStr(next);
  // Remembers the period along with the number, because CreateVoucherHeader needs both to remove
  // the header if it stays empty.
  voucher_year_ = year;
  voucher_month_ = month;
}

bool TOnlineARProvider::VoucherNumberTaken(int year, int month) {
  // The header's key is the month and the number, whatever the branch.
  TMuhXQuery query(GetConnectInfo());
  return query.RecSQL(TXQuery::SQLWithNoLock(
      "SELECT MAS_FISNO FROM TBLMUHMAS WHERE YIL_KODU=" + QString::number(year) +
      " AND AY_KODU=" + QString::number(ToDBMonth(month)) + " AND MAS_FISNO=" + SQLQuotedStr(bfisno_)));
}

// Opens a new voucher and leaves its number in bfisno_. The order matters: drop the unused
// previous header, take a free number, make sure of the posting's GUID, then insert.
void TOnlineARProvider::CreateVoucherHeader(const QString& kind, const QString& key, int year, int day,
                                            int month) {
  const bool direct_control =
      GetPrgParamBool("MUHASEBE", "DOGRUDANAKTARIMDENETLE") && IsVersionAtLeast(5, 0, 12);
  const QString description = GetModulMessageText(HeaderDescription(kind), kPostingModule);
  const QString user_text = AccountData().User_Sor == u'E' ? GetModulMessageText(kUserLabel, kPostingModule) +
                                                                 QString::number(Session().Kavrel_User)
                                                           : QString();
  // muh_fis_var_ is false from the moment a header is inserted, so here it means that the previous
  // header got no lines. This must come before bfisno_ is cleared, or its number would be lost.
  if (!muh_fis_var_ && !bfisno_.isEmpty() && voucher_year_ > 0)
    DeleteEmptyHeader(bfisno_, voucher_year_, voucher_month_);
  // Without this NextVoucherNumber would return at once and keep the old number.
  bfisno_.clear();
  NextVoucherNumber(year, month, day);
  while (VoucherNumberTaken(year, month)) bfisno_ = PaddedInt64ShortStr(ShortStrToInt64(bfisno_) + 1);
  // An earlier posting's GUID is reused while old records are processed, which keeps both under
  // one identifier. Only a newly made GUID advances the operation number.
  if (ar_guid_.isEmpty()) {
    if (IsProcessingOld()) ar_guid_ = FindGuidByEntegRef(key, "MUHFIS");
    if (ar_guid_.isEmpty()) {
      ar_guid_ = NewGuidText();
      ++islemsira_;
    }
  }
  QString columns =
      "INSERT INTO MUHMAS "
      "(AY_KODU,MAS_FISNO,MASACIK1,MASACIK2,RES_YEVM_NO,FISTIP,YEDEK2,UPDATE_KODU,VERSIYON,"
      "SUBE_KODU,YEDEK8,KAYITYAPANKUL,KAYITTARIHI,MASACIK3,YIL_KODU";
  // The values follow the column list by position, so a column added to one has to be added to the
  // other at the same place.
  QStringList values{QString::number(ToDBMonth(month)),
                     SQLQuotedStr(bfisno_),
                     SQLQuotedStr(description),
                     "Null",
                     "0",
                     SQLQuotedStr(VoucherType(kind)),
                     "Null",
                     "Null",
                     SQLQuotedStr("5.0@0"),
                     BranchNumber(branch_code_),
                     "0",
                     SQLQuotedStr(Session().Kavrel_User_Name.left(12)),
                     DateTimeToSQLLiteral(true, Now()),
                     SQLQuotedStr(user_text),
                     QString::number(year)};
  // "H" marks the voucher as not closed; IsVoucherClosed looks for "E" in this column.
  if (direct_control) {
    columns += ",YEDEK7";
    values.append("'H'");
  }
  TMuhXQuery query(GetConnectInfo());
  query.SetLog(WithLog());
  query.Execute(columns + ") VALUES (" + values.join(',') + ")");
  master_exist_ = true;
  muh_fis_var_ = false;
  voucher_year_ = year;
  voucher_month_ = month;
}

// If the cash code is not found in the branch, currency and account keep what the caller put in,
// so they need sensible values beforehand.
void TOnlineARProvider::GetKasaMuhKodu(const QString& code, int& currency, QString& account,
                                       const QString& branch) {
  TMuhXQuery query(GetConnectInfo());
  if (query.RecSQL(TXQuery::SQLWithNoLock(
          "select muh_kod,doviztipi from kasamas where (ksmas_kod=" + SQLQuotedStr(code) +
          ") and (Sube_kodu=" + BranchNumber(branch) + ")"))) {
    account = query.Field(0).AsString();
    currency = query.Field(1).AsInteger();
  }
}
