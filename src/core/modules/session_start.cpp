#include "core/modules/session_start.h"

#include "core/baselib/sql_dialect.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "core/rights/rights_queries.h"
#include "core/support/name_scrambler.h"
#include "database/dataset/connection_table.h"
#include "database/dataset/xquery.h"
#include "database/driver/connection.h"
#include "platform/base/text.h"

namespace {

// Texts of the user-administration module.
namespace msg {
constexpr int kUnknownBranch = 9001;
constexpr int kUnknownUser = 9002;
}  // namespace msg

constexpr int kWholeModule = -1;

void EnterBranch(TG_VClass& session, int branch) {
  const TXQuery row(
      "SELECT S.ISLETME_KODU, S.MERKEZMI, I.ADI FROM TBLSUBELER S "
      "INNER JOIN TBLISLETMELER I ON (I.ISLETME_KODU = S.ISLETME_KODU) "
      "WHERE S.SUBE_KODU = #0 AND S.SUBE_KODU > -1 AND S.AKTIF = 'E' AND I.AKTIF = 'E'",
      branch);
  if (!row.Found()) RaiseWarning(GetModulMessageText(msg::kUnknownBranch, ModulNo(nmKullanici), branch));
  session.SetKavrel_Sube(branch);
  session.Isletme_Kodu = row["ISLETME_KODU"].AsInteger();
  session.Isletme_Adi = row["ADI"].AsString();
  session.MerkezMi = row["MERKEZMI"].IsYes();
}

void EnterUser(TG_VClass& session, const QString& name) {
  for (const auto& row :
       TXQuery("SELECT * FROM TBLKULLANP WHERE #0 AND KULLANICI_NO > -1", session.WhereXValue())) {
    const QString stored_name = UnscrambleText(row["KULLANICI_ISIM"].AsString());
    if (!SameTurkish(stored_name, name)) continue;
    session.Kavrel_User = row["KULLANICI_NO"].AsInteger();
    session.Kavrel_User_Name = stored_name;
    session.Kavrel_UserGrp = row["GRUPKODU"].AsInteger();
    session.AdminMi = row["ADMINMI"].IsYes();
    session.KavUser_tKilit_Bas = row["TRH_KILIT_BAS"].AsDateTime();
    session.KavUser_TKilit_Bit = row["TRH_KILIT_BIT"].AsDateTime();
    return;
  }
  RaiseWarning(GetModulMessageText(msg::kUnknownUser, ModulNo(nmKullanici), name, session.Kavrel_Sube()));
}

}  // namespace

TModulRights StartSession(TG_VClass& session, const QString& user_name, int branch) {
  const auto connection = SessionConnection();
  EnterBranch(session, branch);
  EnterUser(session, user_name);
  session.ParamDoldur();
  // A connection takes its row-security context as it opens, and this one opened before the user was known.
  connection->Close();

  if (session.Sirk_Adi.isEmpty()) session.Sirk_Adi = GetCurrentCompanyName();
  session.KavSessionAyarla(true);
  if (session.KWIVarMi) session.FillKWIPrograms();
  return LoadModulRights();
}

TModulRights LoadModulRights() {
  TModulRights rights;
  for (const auto& row : TXQuery(UserProgramRowsSQL("*"))) {
    const int module = row["MODUL_NO"].AsInteger();
    rights.Grant(module, row["PROGRAM_NO"].AsInteger(), RightsOf(row), ProgramWindowOf(row));
    rights.Grant(module, kWholeModule, RightsOf(row));
  }
  return rights;
}
