#include "scripting/core/core_session.h"

#include <functional>

#include "core/session/data_global.h"
#include "core/session/session.h"
#include "platform/base/exception.h"
#include "platform/base/text.h"
#include "scripting/core/core_library.h"
#include "scripting/engine/window_handles.h"

namespace {

using Fact = std::function<QVariant(const TBasisClass&)>;

struct SessionFact {
  const char* name;
  Fact read;
};

// The flags that the tables keep as "E" are booleans in the session already.
const std::vector<SessionFact>& Facts() {
  static const std::vector<SessionFact> facts = {
      {"TerminalServer", [](const TBasisClass& s) { return s.IsTerminalServer; }},
      {"TekMakine", [](const TBasisClass& s) { return s.SingleMachine; }},
      {"KavrelUrunTipi", [](const TBasisClass& s) { return static_cast<int>(s.KavrelPrg); }},
      {"ApplicationId", [](const TBasisClass& s) { return s.ServiceID; }},
      {"ApplicationMainFormId", [](const TBasisClass& s) { return WindowHandle(s.MainFormHandle.data()); }},
      {"ApplicationInstance", [](const TBasisClass&) { return 0; }},
      {"DBType", [](const TBasisClass& s) { return static_cast<int>(s.DataBaseType); }},
      {"DBUser", [](const TBasisClass& s) { return s.DB_UserName; }},
      {"LogicalSegmentName", [](const TBasisClass& s) { return s.GetTblWhrFN(); }},
      {"LogicalSegmentValue", [](const TBasisClass& s) { return s.TblWhrFNValue; }},
      {"KavrelUserId", [](const TBasisClass& s) { return s.Kavrel_User; }},
      {"KavrelUserName", [](const TBasisClass& s) { return s.Kavrel_User_Name; }},
      {"KilitBaslangicTarih", [](const TBasisClass& s) { return ToScriptDate(s.KavUser_tKilit_Bas); }},
      {"KilitBitisTarih", [](const TBasisClass& s) { return ToScriptDate(s.KavUser_TKilit_Bit); }},
      {"AktifMenuBaslik", [](const TBasisClass& s) { return s.Kavrel_Menu_Baslik; }},
      {"AktifKavrelDilNo", [](const TBasisClass& s) { return s.Kavrel_Dil; }},
      {"NTLoginName", [](const TBasisClass& s) { return s.LoginName; }},
      {"LogSystemActive", [](const TBasisClass& s) { return s.Log_Tutulacak; }},
      {"PathForRoot", [](const TBasisClass& s) { return s.RootProgDir; }},
      {"PathForProg", [](const TBasisClass& s) { return s.Prog_Dir; }},
      {"SirketAdi", [](const TBasisClass& s) { return s.Sirk_Adi; }},
      {"ProjeUygulamasiVar", [](const TBasisClass& s) { return s.Proje_Uygulamasi; }},
      {"DovizliMuhasebeVar", [](const TBasisClass& s) { return s.Dovizli_Muhasebe == u'E'; }},
      {"EPostaSistemiVar", [](const TBasisClass& s) { return s.EPosta_Uygulamasi; }},
      {"EnterTusDestegiVar", [](const TBasisClass& s) { return s.EnterSupport; }},
      {"KavrelSeslendirmeVar", [](const TBasisClass& s) { return s.GVZSesSistemiAcik; }},
      {"KavrelSunucuAdi", [](const TBasisClass& s) { return s.ServerName; }},
      {"MusteriNumarasi", [](const TBasisClass& s) { return s.CustomerId; }},
      {"NTClientName", [](const TBasisClass& s) { return s.ClientName; }},
      {"RaporlarLogaYazilsin", [](const TBasisClass& s) { return s.RapLogYazilsin; }},
      {"AdminKullanici", [](const TBasisClass& s) { return s.AdminMi; }},
      {"KavrelGroupId", [](const TBasisClass& s) { return s.Kavrel_UserGrp; }},
      {"SirketYili", [](const TBasisClass& s) { return s.SirketYili; }},
      {"TamParaBr", [](const TBasisClass& s) { return s.TamSayiParaBr; }},
      {"OndalikliParaBr", [](const TBasisClass& s) { return s.OndalikParaBr; }},
      {"DBHostName", [](const TBasisClass& s) { return s.DB_HostName; }},
      {"KavrelScriptSystemActive", [](const TBasisClass& s) { return s.ScriptSystemEnabled; }},
      {"AktifModulNo", [](const TBasisClass& s) { return s.Kavrel_Modul; }},
      {"AktifProgramNo", [](const TBasisClass& s) { return s.Kavrel_Program; }},
      {"EntegrasyonTarihi", [](const TBasisClass& s) { return ToScriptDate(s.Internal_Ent_Kayit_Tar); }},
  };
  return facts;
}

const SessionFact* FindFact(QString name) {
  if (name.startsWith("Get_", Qt::CaseInsensitive)) name = name.mid(4);
  for (const SessionFact& fact : Facts())
    if (SameText(name, fact.name)) return &fact;
  return nullptr;
}

// The session as the suite's libraries take it; scripts only pass it on.
class TDataGlobalObject : public QObject {
 public:
  TBasisDataGlobal data_global = CreateDataGlobal();
};

}  // namespace

KavrelCoreSession::KavrelCoreSession(IStackGlobal stack_global)
    : stack_global_(std::move(stack_global)), session_(&Session()) {}

int KavrelCoreSession::Get_OnayliSurum(int part) {
  return Call([&] {
    const TOnayliVer& version = session_->OnayliVer;
    return part == 0 ? version.Major : part == 1 ? version.Minor : part == 2 ? version.Release : 0;
  });
}

QVariant KavrelCoreSession::GetBasisStackGlobalInterface() {
  return Call([&] {
    SessionScope session(stack_global_);
    return QVariant::fromValue<QObject*>(new TDataGlobalObject);
  });
}

TDynamicScriptObject::Kind KavrelCoreSession::KindOf(const QString& name) const {
  if (!FindFact(name)) return kNone;
  return name.startsWith("Get_", Qt::CaseInsensitive) ? kMethod : kValue;
}

QVariant KavrelCoreSession::Read(const QString& name) { return FindFact(name)->read(*session_); }

void KavrelCoreSession::Write(const QString& name, const QVariant&) {
  throw Exception("The session's " + name + " cannot be written");
}

QVariant KavrelCoreSession::Invoke(const QString& name, const QVariantList&) { return Read(name); }
