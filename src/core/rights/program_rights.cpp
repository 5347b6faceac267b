/*
 * Answers what the current user may do with a program. The view and edit bits come from the host's
 * rights table, while the accounting, printing and Excel rights are letters read from the database
 * on each call. Administrators skip some of these checks, but not all.
 */
#include "core/rights/program_rights.h"

#include "core/baselib/switches.h"
#include "core/rights/rights_queries.h"
#include "core/session/data_global.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "scripting/bridge/host_bridge.h"

namespace {

// The user's own row comes after the group's, and so decides.
QString RightLetter(const QString& column, int module, int program, const QString& without_rows = {}) {
  const QStringList letters = QueryStrings(UserProgramRowsSQL(column, module, program));
  return letters.isEmpty() ? without_rows : letters.last();
}

// For a user the row's letter counts, then the caller's default; the company switch is not
// consulted. An administrator gets "E" while the switch is on; otherwise the rows decide, with "H"
// when there are none.
QString AccountingRight(const QString& column, bool company_switch, int module, int program,
                        const QString& letter) {
  if (!Session().AdminMi) return RightLetter(column, module, program, letter);
  return company_switch ? "E" : RightLetter(column, module, program, "H");
}

}  // namespace

int GetUserProgramRights(int module, int program) {
  if (Session().AdminMi || module == -1) return kAllRights;
  // The host bridge takes precedence over the local table. A program that neither source knows
  // gives 0, no rights.
  if (CurrentVMGlobal) return CurrentVMGlobal->ProgramRights(module, program).value_or(0);
  const auto* entry = CurrentHakBelir ? CurrentHakBelir->Find(module, program) : nullptr;
  return entry ? entry->rights : 0;
}

QString GetMuhCevrimRight(int module, int program, const QString& letter) {
  return AccountingRight("YEDEK3", Session().MuhCevrimIci, module, program, letter);
}

QString GetMuhTersKayitRight(int module, int program, const QString& letter) {
  return AccountingRight("YEDEK4", Session().MuhTersKayit, module, program, letter);
}

bool HasMuhTersKayitRight(int module, int program) {
  const QString letter = GetMuhTersKayitRight(module, program);
  // "V" leaves the decision to the company switch.
  return letter == "E" || (letter == "V" && Session().MuhTersKayit);
}

bool HasFisBasimRight(int module, int program) { return RightLetter("FIS_BASIM", module, program) == "E"; }

bool HasExcelExportRight(int module, int program) {
  if (Session().AdminMi || Session().KavrelPrg != npDazid) return true;
  return IsYes(RightLetter("EXCEL_AKTARIM", module, program));
}
