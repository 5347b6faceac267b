#include "services/workflow/decision_settings.h"

#include "core/baselib/switches.h"
#include "core/session/session.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"

namespace {

// The older setting GONDERIMSEKLI.
enum OldMailKind { kToEveryStep, kToLastStep };

// Both types are stored as their ordinal less one.
template <typename Type>
Type FromStored(int stored, Type last, Type fallback) {
  return stored >= -1 && stored < last ? static_cast<Type>(stored + 1) : fallback;
}

QString KeyCondition(const QString& path, const QString& status, int user) {
  return FormatSQL("#0 AND MASPATHCODE = $1 AND MASUSERCODE = #2 AND STATUS = $3", Session().WhereXValue(),
                   path, user, status);
}

void Insert(const QString& branch, const TOperationalBehavior& settings) {
  const QString key =
      FormatSQL("#0, $1, #2, $3", branch, settings.MasPathCode, settings.MasUsercode, settings.Status);
  ExecuteSQL(
      "INSERT INTO WORKPATHOPERATOR (SUBE_KODU, MASPATHCODE, MASUSERCODE, STATUS, DELEGATIONTYPE, "
      "DELEGATEDUSER, EMAIL, EMAILTYPE, EMAILRECEIVER, EMAILDESIGN, EMAILDESIGNID) "
      "VALUES (#0, #1, #2, $3, #4, #5, $6, $7)",
      key, settings.DelegationType - 1, settings.DelegatedUser, YesNoLetter(settings.Email),
      settings.EmailType - 1, settings.EmailReceiver, YesNoLetter(settings.EmailDesign),
      settings.EmailDesignID);
}

void InsertForBothDecisions(const TDataSet& path, int user, bool email, TWFMailType type) {
  for (const char* status : {"O", "R"})
    Insert(path["SUBE_KODU"].AsString(), {.MasPathCode = path["PATHKODU"].AsString(),
                                          .MasUsercode = user,
                                          .Status = status,
                                          .Email = email,
                                          .EmailType = type});
}

void UpgradePath(const TDataSet& path) {
  const bool email = path["C_YEDEK1"].IsYes();
  const bool last_only = path["GONDERIMSEKLI"].AsInteger() == kToLastStep;
  InsertForBothDecisions(path, kWholePath, email, last_only ? wfmailLast : wfmailEveryone);

  const QString steps = FormatSQL("FROM TBLWORKPATHTRA WHERE SUBE_KODU = #0 AND PATHKODU = $1",
                                  path["SUBE_KODU"].AsInteger(), path["PATHKODU"].AsString());
  const int last_order = QueryInt("SELECT MAX(SIRA) " + steps);
  for (const auto& step : TXQuery("SELECT KULLANICINO, SIRA " + steps)) {
    const bool mails = email && (!last_only || step["SIRA"].AsInteger() == last_order);
    InsertForBothDecisions(path, step["KULLANICINO"].AsInteger(), mails,
                           mails && last_only ? wfmailLast : wfmailEveryone);
  }
}

}  // namespace

TOperationalBehavior TOperationalBehavior::Read(const QString& path, const QString& status, int user) {
  TOperationalBehavior settings{.MasPathCode = path, .MasUsercode = user, .Status = status};
  const TXQuery row("SELECT * FROM TBLWORKPATHOPERATOR WHERE " + KeyCondition(path, status, user));
  if (!row.Found()) return settings;
  settings.DelegationType =
      FromStored(row["DELEGATIONTYPE"].AsInteger(), wfDelegateToDefine, wfDelegateToNext);
  settings.DelegatedUser = row["DELEGATEDUSER"].AsInteger();
  settings.Email = row["EMAIL"].IsYes();
  settings.EmailType = FromStored(row["EMAILTYPE"].AsInteger(), wfmailRecordOwner, wfmailNext);
  settings.EmailReceiver = row["EMAILRECEIVER"].AsInteger();
  settings.EmailDesign = row["EMAILDESIGN"].IsYes();
  settings.EmailDesignID = row["EMAILDESIGNID"].AsString();
  return settings;
}

void TOperationalBehavior::WriteObjectToDB() const {
  Transaction transaction;
  ExecuteSQL("DELETE FROM WORKPATHOPERATOR WHERE " + KeyCondition(MasPathCode, Status, MasUsercode));
  Insert(Session().GetValueState(), *this);
  transaction.Commit();
}

void UpgradeDecisionSettings() {
  if (QueryExists("SELECT * FROM TBLWORKPATHOPERATOR")) return;
  Transaction transaction;
  for (const auto& path : TXQuery("SELECT * FROM TBLWORKPATH")) UpgradePath(path);
  transaction.Commit();
}
