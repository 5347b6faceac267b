#include "core/baselib/rights_request.h"

#include "core/baselib/host_library.h"
#include "core/baselib/messages.h"
#include "core/baselib/servers.h"
#include "core/baselib/versions.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"

namespace {

constexpr int kRequestPending = -6727;
constexpr int kAskToRequest = -6728;
constexpr int kModuleLine = -6191;
constexpr int kProgramLine = -6192;

constexpr char kWaiting[] = "B";

}  // namespace

bool IsYetkiTalepActive() {
  const TBasisClass* session = CurrentBasisClass;
  return session && session->YetkiTalepSistemi && session->KavrelPrg == npDazid && !session->AdminMi &&
         session->KavrelApplicationType == natDefaultApp && IsVersionAtLeast(9, 0, 34);
}

bool HasPendingRightsRequest(int module, int program) {
  return QueryExists(
      "SELECT TALEPSORGU FROM KULLANHAKTALEP" + NoLockHint() +
          "WHERE TALEPEDENKULLANICI = #0 AND MODUL_NO = #1 AND PROGRAM_NO = #2 AND DURUM = $3 AND #4",
      GetSSOUserId(), module, program, kWaiting, Session().WhereXValue());
}

bool RequestProgramRight(int module, int program, RightsRequestOptions options) {
  if (!IsYetkiTalepActive()) return false;
  if (options.check_pending && HasPendingRightsRequest(module, program)) {
    if (options.show_pending)
      ShowError(GetMessageText(kRequestPending) + kLineBreak + GetMessageText(kModuleLine, module) +
                kLineBreak + GetMessageText(kProgramLine, program));
    return false;
  }
  return (!options.ask || AskYesNo(kAskToRequest)) && OrvelShowRequestRight(module, program);
}
