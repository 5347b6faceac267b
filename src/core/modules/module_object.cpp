#include "core/modules/module_object.h"

#include <QWidget>
#include <mutex>

#include "core/baselib/numbers.h"
#include "core/baselib/siblings.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/modules/commercial_library.h"
#include "core/modules/module_provider.h"
#include "core/support/name_scrambler.h"
#include "database/dataset/connection_table.h"
#include "platform/ui/focus.h"
#include "scripting/bridge/host_bridge.h"

constinit thread_local TG_VClass* CurrentGVClass = nullptr;

namespace {

constexpr char kProviderName[] = "TGVSGProvider";

// Users of this group have a session procedure of their own.
constexpr int kExternalUserGroup = -999;

TG_VClass*& ModuleSlot() { return CurrentGVClass; }

using TGVSGProvider = TModuleSGProvider<TG_VClass, ModuleSlot>;

template <typename Signature>
std::function<Signature> CommercialExport(Export<Signature> entry) {
  return GetDllProc(lkCommercial, Session().Prog_Dir + kCommercialLibrary, entry);
}

QString QuotedLetter(bool yes) { return SQLQuotedStr(YesNoLetter(yes)); }

}  // namespace

TCSKulTip CombineCSKulTip(bool by_date, bool by_branch) {
  if (by_date) return by_branch ? csTSVar : csTarihVar;
  return by_branch ? csSubeVar : csTSYok;
}

TG_VClass::TG_VClass() : TBasisClass(npDazid) { Attach(); }

TG_VClass::TG_VClass(const TFRVMGlobal& session_settings, const TTSVMGlobal& module_settings)
    : TBasisClass(npDazid, session_settings), TTSVMGlobal(module_settings) {
  Attach();
  SetEnt_Kayit_Tar(Today());
}

void TG_VClass::Attach() {
  static std::once_flag registered;
  std::call_once(registered, [] { RegisterSGProvider(kProviderName, std::make_shared<TGVSGProvider>()); });
  KavrelTableNames << "PROGRAM" << "SIRKETLER30";
  CurrentGVClass = this;
}

TG_VClass::~TG_VClass() {
  if (CurrentGVClass == this) CurrentGVClass = nullptr;
}

QString TG_VClass::GetSGProviderClassName() const { return kProviderName; }

int TG_VClass::GetSube_Kodu(int index) const {
  if (index < 0 || index >= Sube_Sayisi())
    throw Exception(QString("List index out of bounds (%1)").arg(index));
  return SubelerListesi[index];
}

QString TG_VClass::WhrIsletmeVal() const { return QString(" (ISLETME_KODU = %1 ) ").arg(Isletme_Kodu); }

double TG_VClass::KdvOranArr(int slot) const { return RoundDecimal(2, Ent_F.kdv_oran[slot]); }

TCSKulTip TG_VClass::CSKulTip() const { return CombineCSKulTip(IsYes(C_Yedek6), !IsYes(C_Yedek7)); }

QString TG_VClass::SessionRecordSQL(bool guncelle) const {
  const bool oracle = DataBaseType == dtOracle;
  if (!guncelle) return oracle ? "BEGIN KSP_KAVSESSIL; END;" : "EXEC KSP_KAVSESSIL";

  const QString name =
      Kavrel_UserGrp == kExternalUserGroup ? "KSP_FRKAVSESGUNCELLE_EX" : "KSP_FRKAVSESGUNCELLE";
  const QStringList arguments{QString::number(Kavrel_User),
                              SQLQuotedStr(oracle ? ScrambleText(Kavrel_User_Name) : Kavrel_User_Name),
                              QString::number(Isletme_Kodu),
                              QString::number(Kavrel_Sube()),
                              QuotedLetter(MerkezMi),
                              QuotedLetter(Log_Tutulacak),
                              SQLQuotedStr(GetIleriGuvenlikSistemi()),
                              QString::number(Kavrel_UserGrp),
                              QuotedLetter(WorkPlaceVarMi),
                              QString::number(CariKulTipi),
                              SubeliMuhasebe ? "1" : "0",
                              QuotedLetter(EsnekYapVarMi),
                              SQLQuotedStr(DBSecurityKey)};
  return oracle ? "BEGIN " + name + "(" + arguments.join(',') + "); END;"
                : "EXEC " + name + " " + arguments.join(',');
}

void TG_VClass::KavSessionAyarla(bool guncelle) {
  if (guncelle && !IsBridgeActive()) record_connection_ = SessionConnection();
  const auto command = TBridgeCommand::GetNewBridgeCommand();
  command->CommandText = SessionRecordSQL(guncelle);
  command->Confidential = guncelle && !DBSecurityKey.isEmpty();
  command->Execute();
  if (!guncelle) record_connection_.reset();
}

void TG_VClass::ChangeLookUpDefinition(QObject* lookup) {
  if (const auto change = CommercialExport(kChangeLookUpDefinition)) change(CreateDataGlobal(), lookup);
}

void TG_VClass::InternalOpenMasterCard(const QString& code) { OpenSabitKart(code); }

int OpenSabitKart(const QString& code) {
  QString card = code.trimmed();
  if (const QWidget* control = card.isEmpty() ? ScreenActiveControl() : nullptr)
    card = control->property("text").toString().trimmed();
  if (card.isEmpty()) return 0;
  const auto open = CommercialExport(kOpenMasterCard);
  return open ? open(CreateDataGlobal(), card) : 0;
}

TG_VClass& GV() {
  if (!CurrentGVClass) throw Exception("This thread has no session of the commercial programs");
  return *CurrentGVClass;
}

bool IsCariKulTipiSubeli() { return GV().CariKulTipi == CktSubeli; }
