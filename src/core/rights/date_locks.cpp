#include "core/rights/date_locks.h"

#include <map>

#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/rights/program_rights.h"
#include "core/rights/rights_queries.h"
#include "core/session/data_global.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"

namespace {

namespace msg {
constexpr int kNoInsertRight = -18;
constexpr int kNoUpdateRight = -19;
constexpr int kNoDeleteRight = -20;
constexpr int kNoViewRight = -22;
constexpr int kOutsideDateWindow = -303;
constexpr int kModuleNumber = -6191;
constexpr int kProgramNumber = -6192;
constexpr int kRecordLocked = -6198;
}  // namespace msg

constexpr TDateTime kLastEmptyDate = 2;

struct Need {
  ProgramRight right;
  int refusal;
};

Need NeedOf(LockOperation operation) {
  switch (operation) {
    case LockOperation::kInsert:
      return {kRightInsert, msg::kNoInsertRight};
    case LockOperation::kUpdate:
      return {kRightUpdate, msg::kNoUpdateRight};
    case LockOperation::kDelete:
      return {kRightDelete, msg::kNoDeleteRight};
    default:
      return {kRightView, msg::kNoViewRight};
  }
}

// The user's window of every program, read once in a session.
class TTarihKilidiEngine {
 public:
  static TTarihKilidiEngine& Instance() { return Session().PrgParam.InternalObject<TTarihKilidiEngine>(); }

  TTarihKilidiEngine() {
    for (const auto& row : TXQuery(UserProgramRowsSQL("MODUL_NO, PROGRAM_NO, YEDEK5, YEDEK6")))
      windows_[{row["MODUL_NO"].AsInteger(), row["PROGRAM_NO"].AsInteger()}].Merge(ProgramWindowOf(row));
  }

  DateWindow FindIt(int module, int program) const {
    const auto found = windows_.find({module, program});
    return found == windows_.end() ? DateWindow() : found->second;
  }

 private:
  std::map<std::pair<int, int>, DateWindow> windows_;
};

DateWindow ReadProgramWindow(int module, int program) {
  DateWindow window;
  for (const auto& row : TXQuery(UserProgramRowsSQL("YEDEK5, YEDEK6", module, program)))
    window.Merge(ProgramWindowOf(row));
  return window;
}

DateWindow WindowOf(int module, int program, bool afresh) {
  const DateWindow window =
      afresh ? ReadProgramWindow(module, program) : TTarihKilidiEngine::Instance().FindIt(module, program);
  return window.IsValid() ? window : GetUserLockDates();
}

bool HandOverIsOn() { return Session().KulHakDevir && Session().KavrelPrg == npDazid; }

// Whether the right in the current program has been handed to the user for a period that holds the date.
bool HandOverGrants(ProgramRight right, TDateTime date) {
  if (!HandOverIsOn()) return false;
  const TBasisClass& session = Session();
  for (const auto& row :
       TXQuery("SELECT * FROM KULHAKDEVIRPROGP WHERE #0 AND DEVIRYAPILANKUL_NO = #1 "
               "AND MODUL_NO = #2 AND PROGRAM_NO = #3",
               session.WhereXValue(), session.Kavrel_User, session.Kavrel_Modul, session.Kavrel_Program)) {
    const DateWindow period{row["BASLANGIC_TARIH"].AsDateTime(), row["BITIS_TARIH"].AsDateTime()};
    if (period.Contains(date) && (RightsOf(row) & right)) return true;
  }
  return false;
}

bool HandOverCovers(ProgramRight right, TDateTime date) {
  if (!HandOverIsOn()) return false;
  if (HandOverGrants(right, date)) return true;
  const auto window = GetHandOverLockDates();
  return window && window->Contains(date);
}

QString OutsideWindowText(TDateTime date, const DateWindow& window) {
  return GetMessageText(msg::kOutsideDateWindow) + " (" + DateToStr(date) + ")" + kLineBreak +
         DateToStr(window.start) + "-" + DateToStr(window.end);
}

using Refusal = std::optional<QString>;

Refusal FindRefusal(int module, int program, Need need, const DateLockCheck& check, bool afresh) {
  const bool current = module == kCurrentModule;
  const int rights = current ? GetUserProgramRights(Session().Kavrel_Modul, Session().Kavrel_Program)
                             : GetUserProgramRights(module, program);
  if (!(rights & need.right)) {
    if (!HandOverGrants(need.right, check.date)) return GetMessageText(need.refusal);
  } else if (check.date > kLastEmptyDate && !Session().AdminMi) {
    const DateWindow window = WindowOf(module, program, afresh);
    if (!window.Contains(check.date) && !HandOverCovers(need.right, check.date))
      return OutsideWindowText(check.date, window);
  }
  if (!CanEditLockedData(check.key, LockedDataOpOf(need.right))) return GetMessageText(msg::kRecordLocked);
  return std::nullopt;
}

QString Details(int module, int program) {
  if (module == kCurrentModule) {
    module = Session().Kavrel_Modul;
    program = Session().Kavrel_Program;
  }
  return kLineBreak + GetMessageText(msg::kModuleNumber, module) + kLineBreak +
         GetMessageText(msg::kProgramNumber, program);
}

QString Check(int module, int program, LockOperation operation, const DateLockCheck& check, bool afresh) {
  const Refusal refusal = FindRefusal(module, program, NeedOf(operation), check, afresh);
  if (!refusal) return {};
  // Callers take an empty text for consent, so a missing message must not leave one.
  QString text = refusal->isEmpty() ? "Access denied" : *refusal;
  if (check.details) text += Details(module, program);
  if (check.show) ShowMesaj(text, mkNotice);
  return text;
}

}  // namespace

bool CheckDateLock(int module, int program, LockOperation operation, const DateLockCheck& check) {
  const bool afresh = GetPrgParamBool("GENEL", "TARIH_KILIDI_KONTROLU_ESKI");
  return Check(module, program, operation, check, afresh).isEmpty();
}

QString CheckDateLockMsg(int module, int program, LockOperation operation, const DateLockCheck& check) {
  return Check(module, program, operation, check, true);
}

bool CheckAccountingDateLock(LockOperation operation, double date, bool show) {
  const DateLockCheck check{.date = date, .show = show};
  switch (Session().KavrelPrg) {
    case npDazid:
      return CheckDateLock(ModulNo(nmMuhasebe), 266, operation, check);
    case npPersonel:
      return CheckDateLock(ModulNo(nPerEnt), 9, operation, check);
    case npDemirbas:
      return CheckDateLock(ModulNo(nDemirEnt), 15, operation, check);
    default:
      return false;
  }
}

DateWindow GetRightsLockDates(int module, int program) {
  // A bridge's rights carry no dates.
  if (IsBridgeActive() || !CurrentHakBelir) return {};
  const auto* entry = CurrentHakBelir->Find(module, program);
  return entry ? entry->window : DateWindow();
}

DateWindow GetUserLockDates() { return {Session().KavUser_tKilit_Bas, Session().KavUser_TKilit_Bit}; }

std::optional<DateWindow> GetHandOverLockDates() {
  const TBasisClass& session = Session();
  const TXQuery row(
      "SELECT P.YEDEK5, P.YEDEK6, K.TRH_KILIT_BAS, K.TRH_KILIT_BIT FROM TBLKULLANPROGP P "
      "INNER JOIN KULHAKDEVIR D ON (D.SUBE_KODU = P.SUBE_KODU AND D.DEVIRYAPACAKKUL_NO = P.KULLANICI_NO "
      "AND D.MODUL_NO = P.MODUL_NO AND D.DURUMU = 1) "
      "INNER JOIN KULLANP K ON (K.SUBE_KODU = P.SUBE_KODU AND K.KULLANICI_NO = P.KULLANICI_NO) "
      "WHERE D.SUBE_KODU = #0 AND D.DEVIRYAPILANKUL_NO = #1 AND P.MODUL_NO = #2 AND P.PROGRAM_NO = #3",
      session.GetValueState(), session.Kavrel_User, session.Kavrel_Modul, session.Kavrel_Program);
  if (!row.Found()) return std::nullopt;
  if (const DateWindow window = ProgramWindowOf(row); window.IsValid()) return window;
  return DateWindow{row["TRH_KILIT_BAS"].AsDateTime(), row["TRH_KILIT_BIT"].AsDateTime()};
}

bool CanEditLockedData(const QString& key, TCheckLockedOpr operation) {
  if (key.isEmpty()) return true;
  const TBasisClass& session = Session();
  const TXQuery lock(
      "SELECT INCKEYNO FROM LOCKEDDATAMAS WHERE MODUL_NO = #0 AND PROGRAM_NO = #1 AND KEYDATA = $2 "
      "AND #3 IN (0, #4)",
      session.Kavrel_Modul, session.Kavrel_Program, key, SQLIsNull("KILITLENECEK_ISLEM", ftInteger),
      static_cast<int>(operation));
  return !lock.Found() || QueryExists(
                              "SELECT LOCKEDDATAMAS_ID FROM LOCKEDDATAYETKILILER "
                              "WHERE LOCKEDDATAMAS_ID = #0 AND YETKILI_KULLANICI_NO = #1",
                              lock["INCKEYNO"].AsInteger(), session.Kavrel_User);
}

TCheckLockedOpr LockedDataOpOf(int right) {
  if (right == kRightInsert || right == kRightUpdate) return cloPost;
  return right == kRightDelete ? cloDelete : cloAll;
}
