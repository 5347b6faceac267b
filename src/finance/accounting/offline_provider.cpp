/*
 * Stages a document's accounting lines as rows of MUHAGEC and retires or reverses what an earlier
 * posting left. The reverse and delete steps change nothing in the database: they queue update
 * text in old_item_sql_ and rows in old_list_, and set process_old_. DoPostNew has to follow them;
 * it runs the queue and then stages the new lines within one transaction. A log message also goes
 * through DoPostNew, by way of log_sql_. The queues are emptied when DoPostNew ends, so they serve
 * one posting.
 */
#include "finance/accounting/offline_provider.h"

#include <optional>

#include "core/baselib/number_kinds.h"
#include "core/baselib/numbers.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/warning.h"
#include "core/session/session.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "platform/base/date_time.h"

namespace {

// The signed amount that takes a voucher line back, by its kind and side.
double ReversalAmount(const QString& kind, const QString& side, double amount) {
  // A KA line of 100 on side 1 gives 100, and on the other side -100; a KB line gives -100 and
  // 100. Whatever is not side 1 counts as the other side.
  static const QStringList kDebitPositive{"KA", "CB", "SB"};
  static const QStringList kDebitNegative{"KB", "CA", "SA", "DD"};
  const bool debit = side == "1";
  if (kDebitPositive.contains(kind)) return debit ? amount : -amount;
  if (kDebitNegative.contains(kind)) return debit ? -amount : amount;
  // The row of such a kind is still staged, with zero, because DoPostNew writes old_list_ without
  // the zero check of PostLines.
  return 0;
}

}  // namespace

TOfflineARProvider::TOfflineARProvider(const PackAccountData& settings, bool in_transaction,
                                       bool exact_search_for_key, bool with_log, bool from_table,
                                       std::unique_ptr<Connect_Rec> connect_info)
    : TVelmorARProvider(settings, in_transaction, exact_search_for_key, with_log, from_table,
                        std::move(connect_info)) {
  table_name_ = "MUHAGEC";
  ReadCurrencySettings();
}

// Callers append this to their own SQL, hence the leading space. Without exact search the key is a
// prefix, so K1 also finds K10.
QString TOfflineARProvider::Where(const QString& key) const {
  return ExactSearchForEnRefKey() ? " Where EntegRefKey = " + SQLQuotedStr(key)
                                  : " Where EntegRefKey Like " + SQLQuotedStr(key + '%');
}

// The text in `time` enters the statement unchanged, so callers pass a finished SQL literal. When
// no live row exists, nothing is queued and the result is false.
bool TOfflineARProvider::QueueSupersede(const QString& key, const QString& time) {
  const QString where = Where(key);
  const QString branch = IsGeneralVoucherKey(key) ? " And Sube_Kodu =" + Session().GetValue() : QString();
  TMuhXQuery query(GetConnectInfo());
  query.SetLog(WithLog());
  if (!query.RecSQLLocked("select guid from muhagec" + where +
                              " and ((kayittipi=1) or (kayittipi=2) or (kayittipi=5))" + branch,
                          "tblmuhagec", where))
    return false;
  // Kept as text until DoPostNew, so the old rows are retired in the transaction that stages their
  // replacements. The types and the branch condition have to match the select above, or the result
  // would speak of other rows than the update changes.
  old_item_sql_.append("UPDATE MUHAGEC  Set KayitTipi =3, DUZELTMETARIHI = " + time +
                       " ,DUZELTMEYAPANKUL = " + SQLQuotedStr(Session().Kavrel_User_Name.left(12)) + where +
                       " And (KayitTipi In(1,2,5) )" +
                       (branch.isEmpty() ? QString() : " And Sube_Kodu = " + Session().GetValue()));
  return true;
}

void TOfflineARProvider::DoReverseOld(const QString& key) {
  IsInverse = true;
  process_old_ = false;
  if (QueueSupersede(key, DateTimeToSQLLiteral(true, Now()))) {
    old_found_ = true;
    process_old_ = true;
  }
  const QString where = Where(key);
  TMuhXQuery query(GetConnectInfo());
  // The highest sequence number marks the latest posting of the key. If that posting holds only T
  // rows, the kind staged below as reversals, nothing is reversed again.
  query.RecSQL("Select * from muhfis " + where + " and islemsirano=(select max(islemsirano) from muhfis" +
               where + ")  and kayitsekli=" + SQLQuotedStr("D") + " ORDER BY SIRA");
  for (; !query.Eof(); query.Next()) {
    old_found_ = true;
    process_old_ = true;
    Enteg_rec row = InitApiRecord();
    row.MGecDK = query["MGECDK"].AsString();
    row.GUID = query["GUID"].AsString();
    row.KayitSekli = u'T';
    row.IslemSiraNo = query["ISLEMSIRANO"].AsInteger() + 1;
    row.Ks_Kod = QString("00");
    row.Kull_Id = Session().Kavrel_User;
    row.Tarih = query["TARIH"].AsDateTime();
    row.Kod = query["HES_KOD"].AsString();
    row.Aciklama = query["ACIKLAMA"].AsString();
    row.Miktar = query["MIKTAR"].AsFloat();
    row.Tutar = ReversalAmount(query["MGECDK"].AsString(), query["BA"].AsString(), query["TUTAR"].AsFloat());
    row.EvrakTarihi = query["EVRAKTARIHI"].AsDateTime();
    row.EntegrefKey = key;
    row.KayitTipi = 2;
    row.Doviz_Tipi = query["DOVIZTIP"].AsInteger();
    row.DovTut = query["DOVIZTUT"].AsFloat();
    if (const QString code = query["UPDATEKODU"].AsString(); !code.isEmpty()) row.Update_kodu = code.at(0);
    if (const QString method = query["YONTEM"].AsString(); !method.isEmpty()) row.yontem = method.at(0);
    row.modulchoice = QString();
    row.proje_kodu = query["PROJE_KODU"].AsString();
    old_list_.push_back(row);
  }
}

// Live staged rows settle the matter: they are queued for supersede and the vouchers are not read.
// Otherwise one row of type 5 stands for the document, described by the first voucher line found.
void TOfflineARProvider::DoDeleteOld(const QString& key) {
  process_old_ = false;
  IsInverse = false;
  if (QueueSupersede(key, SQLQuotedStr(DateToSQLStr(Today())))) {
    old_found_ = true;
    process_old_ = true;
    return;
  }
  TMuhXQuery query(GetConnectInfo());
  if (!query.RecSQL("Select fisno,aciklama,entegrefkey from muhfis" + Where(key))) return;
  old_found_ = true;
  process_old_ = true;
  Enteg_rec row = InitApiRecord();
  row.KayitTipi = 5;
  row.MGecDK = QString("DD");
  row.Ks_Kod = QString("00");
  row.Tarih = row.EvrakTarihi = Today();
  row.Aciklama = query["FISNO"].AsString() + " / " + query["ACIKLAMA"].AsString();
  row.EntegrefKey = query["ENTEGREFKEY"].AsString();
  row.Kull_Id = Session().Kavrel_User;
  old_list_.push_back(row);
  // Set here so that PostLines puts the new lines under the GUID of the existing vouchers instead
  // of searching MUHAGEC for one.
  ar_guid_ = FindGuidByEntegRef(row.EntegrefKey, "MUHFIS");
}

void TOfflineARProvider::DoProcessLog(const QString& branch, const QString& message) {
  ProcessLog = true;
  if (message.isEmpty()) return;
  const QStringList values{QString::number(branch.trimmed().toInt()),
                           SQLQuotedStr("DD"),
                           SQLQuotedStr("00"),
                           SQLQuotedStr(DateToSQLStr(Today())),
                           SQLQuotedStr(message.left(50)),
                           QString::number(Session().Kavrel_User),
                           SQLQuotedStr(DateToSQLStr(Today())),
                           SQLQuotedStr(QString()),
                           "5",
                           SQLQuotedStr(Session().Kavrel_Menu_Baslik.left(30)),
                           SQLQuotedStr("E"),
                           DateTimeToSQLLiteral(true, Now()),
                           SQLQuotedStr(Session().Kavrel_User_Name.left(12)),
                           SQLQuotedStr(QString()),
                           "0"};
  log_sql_ =
      "INSERT INTO MUHAGEC (sube_kodu, MGECDK, KS_KOD, TARIH, ACIKLAMA, KULL_ID, EVRAKTARIHI, ENTEGREFKEY, "
      "KAYITTIPI, MODULCHOICE, YONTEM, KAYITTARIHI,KAYITYAPANKUL,ONAYTIPI,ONAYNUM) VALUES (" +
      values.join(',') + ")";
  // The log row stands for the document; it is written at once, as the next posting would write it.
  DoPostNew(branch);
}

// Takes a copy, so normalizing does not reach the caller's record. temp_branch_ must be set
// beforehand, which DoPostNew does as its first step.
void TOfflineARProvider::WriteStagingLine(Enteg_rec row) {
  NormalizeAccItem(row);
  row.Sube_Kodu = GetConnectInfo() ? temp_branch_ : Session().GetValue();
  StageLine(row);
}

int TOfflineARProvider::StagedMaxSequence(const QString& guid) {
  TMuhXQuery query(GetConnectInfo());
  query.RecSQL("SELECT MAX(ISLEMSIRANO)  FROM MUHAGEC WHERE GUID=" + SQLQuotedStr(guid));
  return query.Field(0).AsInteger();
}

// A log row ends the posting early; otherwise old rows go before new lines. On failure an own
// transaction stays uncommitted and the error is left in last_error_; a caller that holds the
// transaction is also told through RaiseWarning.
void TOfflineARProvider::DoPostNew(const QString& branch) {
  temp_branch_ = branch;
  branch_code_ = branch;
  struct Finished {
    TOfflineARProvider& provider;
    ~Finished() {
      provider.old_item_sql_.clear();
      provider.log_sql_.clear();
      provider.ar_guid_.clear();
      provider.old_list_.clear();
      provider.process_old_ = false;
      provider.ProcessLog = false;
    }
  } finished{*this};
  std::optional<Transaction> own;
  try {
    if (!InTransaction()) BeginOwnTransaction(own);
    TMuhXQuery query(GetConnectInfo());
    query.SetLog(WithLog());
    if (!GetConnectInfo()) query.SetIsItWorkPlace(true);
    if (ProcessLog && !log_sql_.isEmpty()) {
      query.Execute(log_sql_);
      if (own) own->Commit();
      return;
    }
    if (IsProcessingOld()) {
      // These updates must run before rows are written. They match types 1, 2 and 5 by key, so
      // afterwards they would also retire the fresh reversal rows of type 2.
      for (const QString& statement : old_item_sql_) query.Execute(statement);
      for (Enteg_rec& row : old_list_) {
        if (old_found_) {
          WriteStagingLine(row);
        } else if (lines_.empty()) {
          row.KayitTipi = 5;
          WriteStagingLine(row);
        } else {
          row.KayitTipi = 4;
        }
      }
    }
    PostLines();
    if (own) own->Commit();
  } catch (const std::exception& error) {
    last_error_ = QString::fromUtf8(error.what());
    if (InTransaction()) RaiseWarning(last_error_);
  }
}

void TOfflineARProvider::PostLines() {
  bool first = true;
  // Whether rows of this posting are staged already is asked once, at its first line, and holds for the
  // posting: one document's lines are of one kind.
  std::optional<bool> staged;
  for (Enteg_rec line : lines_) {
    // The lines share one GUID: the one DoDeleteOld found, else the one staged under the key, else
    // a new one.
    if (first && ar_guid_.isEmpty()) ar_guid_ = FindGuidByEntegRef(line.EntegrefKey, "MUHAGEC");
    if (ar_guid_.isEmpty()) ar_guid_ = NewGuidText();
    const int sequence = StagedMaxSequence(ar_guid_);
    if (line.KayitTipi == 5) {
      NormalizeAccItem(line);
      WriteStagingLine(line);
      first = false;
      continue;
    }
    if (line.Tutar == 0 && line.DovTut == 0) continue;
    if (Session().KavrelPrg == npDazid) {
      TKDSVal decimals{};
      decimals[kdstTutar] = 2;
      decimals[kdstDovTutar] = 2;
      GetDecimalValues(Session().Kavrel_User, 13, 1, decimals);
      line.Tutar = RoundDecimal(decimals[kdstTutar], line.Tutar);
      line.DovTut = RoundDecimal(decimals[kdstDovTutar], line.DovTut);
    }
    bool given = false;
    const QString type = CommonOperationType(given);
    if (given) line.RefKod = type;
    ApplyOperationTypeAccount(line);
    line.GUID = ar_guid_;
    line.IslemSiraNo = sequence;
    line.KayitSekli = u'D';
    const QString where = guid_exist_ ? " Where GUID=" + SQLQuotedStr(ar_guid_) : Where(line.EntegrefKey);
    TMuhXQuery query(GetConnectInfo());
    // The type depends on where the document already is. A first posting gets 1. A document found
    // in the vouchers gets 4, or 2 when reversing. One that is only staged and is being posted
    // again gets 2, since its superseded rows still carry the GUID.
    if (query.RecSQL("Select Guid From MuhFis " + where)) {
      line.KayitTipi = IsInverse ? 2 : 4;
    } else {
      // Asked again after a line has been staged, the query would find this posting's own row and
      // turn a 4 into a 2.
      if (!staged)
        staged = query.RecSQL("Select Entegrefkey From Muhagec Where GUID=" + SQLQuotedStr(line.GUID));
      if (IsProcessingOld())
        line.KayitTipi = IsInverse || *staged || (line.KayitTipi == 2 && old_found_) ? 2 : 4;
      else
        line.KayitTipi = 1;
    }
    first = false;
    NormalizeAccItem(line);
    WriteStagingLine(line);
  }
}
