/*
 * Stages the lines of a posting in the MUHAGEC table and retires the rows staged earlier under the
 * same key. DoProcessOld looks for those rows and prepares the update that marks them;
 * DoProcessNew or DoProcessLog then writes the lines through Stage. Inside the caller's
 * transaction the update runs at once, otherwise it waits in pending_supersede_ so that Stage can
 * run it in the same transaction as the new rows.
 */
#include "finance/accounting/legacy_provider.h"

#include "core/baselib/messages.h"
#include "core/baselib/number_kinds.h"
#include "core/baselib/numbers.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/warning.h"
#include "core/modules/integration_record.h"
#include "core/session/session.h"
#include "core/session/session_lists.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "platform/base/date_time.h"

TLegacyProvider::TLegacyProvider(const PackAccountData& settings, bool in_transaction,
                                 bool exact_search_for_key, bool with_log, bool from_table,
                                 std::unique_ptr<Connect_Rec> connect_info)
    : TBaseARProvider(settings, in_transaction, exact_search_for_key, with_log, from_table,
                      std::move(connect_info)) {
  table_name_ = "MUHAGEC";
}

void TLegacyProvider::DoProcessOld(const QString& key) {
  old_found_ = false;
  pending_supersede_.clear();
  try {
    const QString condition = " Where EntegRefKey" + KeyCondition(key);
    QString branch;
    // For a general voucher key, both the search and the update are limited to the session's
    // branch.
    if (IsGeneralVoucherKey(key)) branch = " And Sube_Kodu =" + Session().GetValue();
    TMuhXQuery query(GetConnectInfo());
    query.SetIsItWorkPlace(true);
    query.SetLog(WithLog());
    query.RecSQLLocked("select entegrefkey from " + StagingTable() + condition +
                           " and ((kayittipi=1) or (kayittipi=2) or (kayittipi=5))" + branch,
                       "tblmuhagec", condition);
    if (!query.Found()) return;
    old_found_ = true;
    // With ForSecondRec set and no branch limit, the earlier rows are reported as found but stay
    // as they are.
    if (!branch.isEmpty() || !ForSecondRec) {
      pending_supersede_ = "update " + StagingTable() + " Set KayitTipi = 3," +
                           " DUZELTMETARIHI = " + DateTimeToSQLLiteral(true, Now()) +
                           " ,DUZELTMEYAPANKUL = " + SQLQuotedStr(Session().Kavrel_User_Name.left(12)) +
                           condition + " And (KayitTipi In(1,2,5) )" + branch;
    }
    if (InTransaction()) Supersede();
  } catch (const std::exception& error) {
    last_error_ = QString::fromUtf8(error.what());
    RaiseWarning(last_error_);
  }
}

void TLegacyProvider::Supersede() {
  if (pending_supersede_.isEmpty()) return;
  // The text is emptied before it runs, so a second call, such as the one in Stage after
  // DoProcessOld already superseded, does nothing.
  const QString statement = std::exchange(pending_supersede_, {});
  TMuhXQuery query(GetConnectInfo());
  query.SetIsItWorkPlace(true);
  query.SetLog(WithLog());
  query.Execute(statement);
}

void TLegacyProvider::PrepareLine(Enteg_rec& line, const QString& branch) const {
  if (QString(line.Sube_Kodu).trimmed().isEmpty()) line.Sube_Kodu = branch;
  if (Session().KavrelPrg == npDazid) {
    TKDSVal decimals{};
    // Two decimals are preset before GetDecimalValues is asked for the user's settings.
    decimals[kdstTutar] = 2;
    decimals[kdstDovTutar] = 2;
    GetDecimalValues(Session().Kavrel_User, 13, 1, decimals);
    line.Tutar = RoundDecimal(decimals[kdstTutar], line.Tutar);
    line.DovTut = RoundDecimal(decimals[kdstDovTutar], line.DovTut);
  }
  // A "DD" line that brings its own RefKod keeps it; any other line takes the common operation
  // type when one is given.
  if (!(line.MGecDK == "DD" && !QString(line.RefKod).isEmpty())) {
    bool given = false;
    const QString type = CommonOperationType(given);
    if (given) line.RefKod = type;
  }
  ApplyOperationTypeAccount(line);
  if (QString(line.modulchoice).isEmpty()) line.modulchoice = Session().Kavrel_Menu_Baslik;
  if (Session().KavrelPrg == npPersonel) {
    line.Belge_Tipi = QString("Ücret Bordrosu İcmali");
    line.Belge_No = QString();
    line.Belge_Tarih = 0;
    line.Odeme_Turu = QString();
  }
}

void TLegacyProvider::Stage(const std::vector<Enteg_rec>& lines, const QString& branch, bool log_rows) {
  // An earlier posting that cannot be superseded, and a line that cannot be made ready (an account that a
  // rule gives but the chart lacks), stop the caller also when the provider keeps its own transaction.
  bool raises = false;
  const auto write = [&] {
    raises = true;
    // Must precede the inserts: the update selects by key and KayitTipi 1, 2 or 5, so it would
    // also mark new rows that match.
    Supersede();
    for (Enteg_rec line : lines) {
      // Lines with both amounts zero are skipped, except those of type 5, which is how log rows
      // get through.
      if (line.KayitTipi != 5 && line.Tutar == 0 && line.DovTut == 0) continue;
      // Log rows are staged as they were rewritten: no rounding, operation type or account rule.
      raises = true;
      if (!log_rows) PrepareLine(line, branch);
      // From here on a failure is warned about by the inner catch, so the outer one must not warn
      // again.
      raises = false;
      try {
        StageLine(line);
      } catch (const std::exception& error) {
        const QString custom = line.CustomErrorDesc;
        last_error_ = custom.isEmpty() ? QString::fromUtf8(error.what()) : custom;
        RaiseWarning(last_error_);
      }
    }
  };
  // In the caller's transaction nothing is caught around the write, so exceptions reach the
  // caller, who decides about the transaction.
  if (InTransaction()) return write();
  try {
    std::optional<Transaction> transaction;
    BeginOwnTransaction(transaction);
    write();
    transaction->Commit();
  } catch (const std::exception& error) {
    if (raises) {
      last_error_ = QString::fromUtf8(error.what());
      RaiseWarning(last_error_);
    }
    // Keeps the text already recorded for a failed line; otherwise the error is stored without a
    // warning.
    if (last_error_.isEmpty()) last_error_ = QString::fromUtf8(error.what());
  }
}

void TLegacyProvider::DoProcessNew(const QString& branch) {
  branch_code_ = branch;
  // A posting without lines still goes on when earlier rows wait to be superseded.
  if (lines_.empty() && pending_supersede_.isEmpty()) return;
  Stage(lines_, branch);
}

void TLegacyProvider::DoProcessLog(const QString& branch, const QString& message) {
  if (lines_.empty() && pending_supersede_.isEmpty()) return;
  std::vector<Enteg_rec> rows = lines_;
  for (Enteg_rec& row : rows) {
    // Stage skips PrepareLine for log rows, so an empty branch has to be filled in here.
    row.Sube_Kodu = QString(row.Sube_Kodu).trimmed().isEmpty() ? branch : QString(row.Sube_Kodu);
    row.KayitTipi = 5;
    row.Aciklama = message.left(50);
    row.MGecDK = QString("DD");
    row.Ks_Kod = QString("00");
    row.yontem = u'E';
    row.Tarih = Today();
  }
  branch_code_ = branch;
  Stage(rows, branch, true);
}
