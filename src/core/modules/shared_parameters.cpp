#include "core/modules/shared_parameters.h"

#include "core/baselib/versions.h"
#include "core/session/session.h"
#include "core/support/stored_secret.h"
#include "database/dataset/sql_text.h"
#include "database/dataset/xquery.h"
#include "database/driver/query_params.h"
#include "scripting/bridge/program_parameters.h"

// Stored as blue, green and red; a negative value names a system colour.
void ReadColor(const ParameterRow& row, const QString& column, QColor& color) {
  const int stored = row.Integer(column);
  if (stored > 0) color = {stored & 0xFF, (stored >> 8) & 0xFF, (stored >> 16) & 0xFF};
}

void ReadLookUpType(const ParameterRow& row, TBasisClass& session) {
  const QChar letter = row.Letter("HIZLIREHBERKULLAN");
  if (letter == u'D') session.LookUpType = lutLikeDOS;
  if (letter == u'E') session.LookUpType = lutNoSort;
  if (letter == u'H') session.LookUpType = lutDefault;
}

void ReadMailSettings(const ParameterRow& row, TBasisClass& session, const QString& table) {
  session.EPosta_Uygulamasi = row.Yes("EPOSTAVAR");
  session.SMTPServerName = row.Text("SMTPSNAME");
  session.SMTPUserName = row.Text("SMTPUNAME");
  const QString stored = row.Text("SMTPUPWD");
  session.SMTPUserPassword = OpenSecret(stored, "SMTPUPWD");
  if (!table.isEmpty() && !stored.isEmpty() && !IsSealedSecret(stored)) {
    try {
      // Every branch that holds the same password gets a seal of its own: one value for all would tell
      // whoever reads the table that they share it.
      for (TXQuery holders("SELECT SUBE_KODU, SMTPUPWD FROM " + table); !holders.Eof(); holders.Next()) {
        if (holders["SMTPUPWD"].AsString() != stored) continue;
        // Both as parameters: the statement would otherwise carry the plain password to the server's log.
        TKavrelQueryParams params;
        params.Add("SEALED", SealSecret(stored, "SMTPUPWD")).Add("PLAIN", stored);
        TXQuery().ExecStatement(FormatSQL("UPDATE #0 SET SMTPUPWD = :SEALED WHERE SUBE_KODU = #1 AND "
                                          "SMTPUPWD = :PLAIN",
                                          table, holders["SUBE_KODU"].AsInteger()),
                                &params);
      }
    } catch (const std::exception&) {
      // A user who may not write the parameters still signs in; the next who may seals it.
    }
  }
}

bool ReadAccountingSwitches(const ParameterRow& row, TBasisClass& session) {
  const bool has_switches =
      IsVersionAtLeast502() && row.Has("MUHENTEG") && row.Has("MUHCEVRIMICI") && row.Has("MUHTERSKAYIT");
  session.MuhEnteg = has_switches && row.Integer("MUHENTEG") == 1;
  session.MuhCevrimIci = has_switches && row.Integer("MUHCEVRIMICI") == 1;
  session.MuhTersKayit = has_switches && row.Integer("MUHTERSKAYIT") == 1;
  return has_switches;
}

void ReadLogRow(TBasisClass& session) {
  const auto row = ParameterRow::Read(
      FormatSQL("SELECT LOGTUTULSUN, RAPLOGAYAZILSIN, DUZELTESKITUT FROM TBLLOGPARAM #0 WHERE #1",
                NoLockHint(), session.WhereXValue()));
  session.Log_Tutulacak = row.Text("LOGTUTULSUN") == "1";
  session.OldLogRec = row.Text("DUZELTESKITUT") == "1";
  session.RapLogYazilsin = row.Letter("RAPLOGAYAZILSIN") == u'1';
}

void ReadSmsSwitch(TBasisClass& session) {
  session.KavrelSMSAcik = KavPrgParams(piSMS).GetParam("SMSACIK") == "E";
}
