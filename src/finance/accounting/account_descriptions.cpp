/*
 * Calls two functions of the lookup library that are found at run time, and copes with a library
 * that lacks them. The picker hands over the session's database and login and leaves the choice in
 * LastLookupValue.
 */
#include "finance/accounting/account_descriptions.h"

#include "controls/lookups/lookup.h"
#include "core/baselib/host_library.h"
#include "core/baselib/siblings.h"
#include "core/session/session.h"

bool CariMuhasebeRehberAc() {
  const auto choose = GetDllProc(lkLookup, GetTorvanDBDllPath(), kCariMuhasebeRehber);
  if (!choose) return false;
  const TBasisClass& session = Session();
  QString chosen;
  const bool answered = choose(chosen, CreateDataGlobal(), session.DataBaseName, session.DataBaseType,
                               session.DB_UserName, session.DB_PassWord);
  // Stored whatever the answer was and cut to 256 characters, so callers must go by the returned
  // value.
  LastLookupValue() = chosen.left(256);
  return answered;
}

// Finds the describer anew on each call; a loop over records should find it once and use the other
// overload.
void GetCariMuhAciklama(int kind, const TDataSet& record, const QString& default_text, QString& description) {
  GetCariMuhAciklama(AccountDescriber(), kind, record, default_text, description);
}

AccountDescriberFn AccountDescriber() {
  return GetDllProc(lkLookup, GetTorvanDBDllPath(), kGetCariMuhAciklama);
}

void GetCariMuhAciklama(const AccountDescriberFn& describe, int kind, const TDataSet& record,
                        const QString& default_text, QString& description) {
  if (describe)
    describe(CreateDataGlobal(), Session().Kavrel_Modul, Session().Kavrel_Program, kind, record, description);
  // The description is not cleared before the call, so callers should pass it in empty for the
  // default to apply.
  if (description.isEmpty()) description = default_text;
}
