#include "core/session/session.h"

#include <QGuiApplication>
#include <atomic>
#include <cmath>
#include <tuple>

#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/baselib/texts.h"
#include "core/baselib/versions.h"
#include "core/rights/program_registry.h"
#include "core/session/session_lists.h"
#include "core/session/session_setup.h"
#include "core/session/stack_global.h"
#include "core/support/report_list.h"
#include "database/dataset/connection_table.h"
#include "platform/base/exception.h"
#include "platform/base/format.h"
#include "platform/base/scope_exit.h"
#include "platform/system/paths.h"

constinit thread_local TBasisClass* CurrentBasisClass = nullptr;

namespace {

constexpr QRgb kFocusColor = 0x1D5BBF;
constexpr QRgb kFormColor = 0xF0F0F0;

constexpr int kNoSecurity = -1;
constexpr int kRowSecurity = 1;
constexpr int kColumnSecurity = 2;
constexpr int kRowAndColumnSecurity = 3;

constexpr int kLastOldLiraYear = 2004;

// The program parameter through which the libraries of a session share the entry date.
constexpr char kEntryDateKey[] = "{$INTERNALENTKEY}";

int DaysBeforeToday(TDateTime date) { return static_cast<int>(std::trunc(Today() - date)); }

QStringList SuiteWideTables() {
  return {"DOVIZ",      "KUR",         "MODUL",        "TABLO",          "KAVTBLS",    "KAVFLDS",
          "KAVYAPI",    "RAPSVDIR",    "OZELREHBER",   "FATALAN",        "TAKVIMMAS",  "TAKVIMTRA",
          "KAVRELJOB",  "KAVSQLMAKRO", "EMAILBASLIK",  "ULKESABIT",      "SEHIRSABIT", "ILCESABIT",
          "PRGOZELPRM", "YTLDOVIZ",    "KWINESNELERI", "KAVRELREGISTRY", "SSOUSER",    "TBLRESTSERVICEPORTS"};
}

QString CDataElement(const QString& name, const QString& value) {
  QString text = value.trimmed();
  if (text.isEmpty()) text = " ";
  return '<' + name + "><![CDATA[" + text.replace("]]>", "]]]]><![CDATA[>") + "]]></" + name + '>';
}

}  // namespace

TBasisClass& Session() {
  if (!CurrentBasisClass) throw Exception("This thread has no session");
  return *CurrentBasisClass;
}

QString DataBaseTypeName(TDataBaseType type) {
  static constexpr std::array kNames = {"MSSQL", "", "Oracle", "AS400"};
  return kNames.at(type);
}

TBasisClass::TBasisClass(TKavrelProgram family)
    : KavrelPrg(family),
      VMGlobalActive(false),
      KavrelKey(RegistryRootOf(family)),
      FormInfoKey(KavrelKey + "\\FormInfo") {
  InitSession();
}

TBasisClass::TBasisClass(TKavrelProgram family, const TFRVMGlobal& host_settings)
    : TFRVMGlobal(host_settings),
      KavrelPrg(family),
      VMGlobalActive(true),
      KavrelKey(RegistryRootOf(family)),
      FormInfoKey(KavrelKey + "\\FormInfo") {
  InitSession();
}

TBasisClass::~TBasisClass() {
  ReleaseSessionConnections();
  if (CurrentBasisClass == this) CurrentBasisClass = nullptr;
}

void TBasisClass::InitSession() {
  FocusColor = kFocusColor;
  FormColor = kFormColor;
  KavrelApplicationType = natDefaultApp;
  KavrelTableNames = SuiteWideTables();
  ReadRegistrySettings(*this);
  ReadCommandLineValues(*this);
  ReadMachineInfo(*this);
  LoadDBSecurityKeys(*this);
  if (RightToLeft) DoRightToLeft();
  // Last, so that a failure above leaves no dangling session in the slot.
  CurrentBasisClass = this;
}

void TBasisClass::DoRightToLeft() { QGuiApplication::setLayoutDirection(Qt::RightToLeft); }

// Worker threads read the running module and program, for message texts among others, while the user opens
// other programs: an unchanged number is not written again, and a changed one is written whole.
void TBasisClass::SetKavrel_Modul(int module) {
  if (!numbers_locked_ && Kavrel_Modul != module) std::atomic_ref(Kavrel_Modul).store(module);
}

void TBasisClass::SetKavrel_Program(int program) {
  if (!numbers_locked_ && Kavrel_Program != program) std::atomic_ref(Kavrel_Program).store(program);
}

void TBasisClass::SetDataBaseName(const QString& name) {
  if (DataBaseType != dtOracle) {
    DataBaseName = name;
    return;
  }
  DB_UserName = name;
  DB_PassWord = CalcDBPassword(DataBaseType, name, name);
}

QString TBasisClass::CalcDBPassword(TDataBaseType type, const QString& user_name,
                                    const QString& password) const {
  return CalcNPDBPassWord(type, KavrelPrg, password, user_name);
}

// The servers know their users by the password as it was given; no key enters it.
QString TBasisClass::CalcNPDBPassWord(TDataBaseType, TKavrelProgram, const QString& password,
                                      const QString&) const {
  return password;
}

QString TBasisClass::GetSessInitPckInstructionSet(QVariantMap& parameters) const {
  parameters.clear();
  return {};
}

QString TBasisClass::GetExecutedSQLInfo(bool log_tutulacak) const {
  static const QString library_name = ExtractFileName(GetModuleFileNameStr());
  return GetExecutedSQLInfo(log_tutulacak, Kavrel_Modul, Kavrel_Program, library_name, Kavrel_Menu_Baslik);
}

QString TBasisClass::GetExecutedSQLInfo(bool log_tutulacak, int module, int program,
                                        const QString& library_name, const QString& caption) const {
  // Every statement that a dataset sends carries this block, and it seldom changes between two of them.
  struct Info {
    bool log_tutulacak, old_log_rec;
    int module, program, user;
    QString library_name, caption, login, client, text;
    bool operator==(const Info& other) const {
      return std::tie(log_tutulacak, old_log_rec, module, program, user, library_name, caption, login,
                      client) == std::tie(other.log_tutulacak, other.old_log_rec, other.module, other.program,
                                          other.user, other.library_name, other.caption, other.login,
                                          other.client);
    }
  };
  thread_local Info last{};
  Info wanted{log_tutulacak, OldLogRec, module,    program,    Kavrel_User,
              library_name,  caption,   LoginName, ClientName, {}};
  if (wanted == last && !last.text.isEmpty()) return last.text;
  wanted.text = R"(<?xml version="1.0" encoding="iso-8859-9"?><KavQInfo>)" +
                CDataElement("MNo", QString::number(module)) + CDataElement("PNo", QString::number(program)) +
                CDataElement("NKul", QString::number(Kavrel_User)) + CDataElement("LName", LoginName) +
                CDataElement("PCName", ClientName) + CDataElement("Log", YesNoLetter(log_tutulacak)) +
                CDataElement("OldLogRec", YesNoLetter(OldLogRec)) + CDataElement("ExPrgName", library_name) +
                CDataElement("FrmCap", caption) + "</KavQInfo>\r\n";
  last = std::move(wanted);
  return last.text;
}

QString TBasisClass::WhereXValue() const {
  // Most statements carry it, and it follows from the column and the value alone: the text is made again
  // only when one of them (the value's type included) is not what it was the last time.
  struct Restriction {
    QString column;
    QVariant value;
    QString text;
  };
  thread_local Restriction last{};
  QString column = GetTblWhrFN();
  if (last.text.isEmpty() || column != last.column || TblWhrFNValue.typeId() != last.value.typeId() ||
      TblWhrFNValue != last.value) {
    last.text = " (" + column + " = " + GetValueState() + ") ";
    last.column = std::move(column);
    last.value = TblWhrFNValue;
  }
  return last.text;
}

QString TBasisClass::GetTblWhrFN() const { return GetOwnTblWhrFN().trimmed(); }

QString TBasisClass::GetValue() const { return VariantToText(TblWhrFNValue); }

QString TBasisClass::GetValueState() const { return VarToSQLText(TblWhrFNValue); }

QChar TBasisClass::GetIleriGuvenlikSistemi() const {
  return IleriGuvenlikSistemi == kNoSecurity ? QChar('H') : QString::number(IleriGuvenlikSistemi).at(0);
}

void TBasisClass::SetIleriGuvenlikSistemi(QChar level) {
  IleriGuvenlikSistemi = level < ' ' || level == 'H' || level == 'h' ? kNoSecurity : StrToInt(level);
}

bool TBasisClass::KolBazGuenlik() const {
  return IleriGuvenlikSistemi == kColumnSecurity || IleriGuvenlikSistemi == kRowAndColumnSecurity;
}

bool TBasisClass::SatBazGuvenlik() const {
  return IleriGuvenlikSistemi == kRowSecurity || IleriGuvenlikSistemi == kRowAndColumnSecurity;
}

bool TBasisClass::ScriptDesignSystem() const { return AdminMi && ScriptSystemEnabled; }

bool TBasisClass::YTLSirket() const { return SirketYili > kLastOldLiraYear; }

bool TBasisClass::Ver302() const { return OnayliVer >= TOnayliVer{3, 0, 2}; }

TDateTime TBasisClass::Ent_Kayit_Tar() {
  if (!OnAutoEntTarDegis) return Internal_Ent_Kayit_Tar;

  // Taken away meanwhile, so that the handler may read the date itself.
  const auto handler = std::exchange(OnAutoEntTarDegis, nullptr);
  const ScopeExit restore([&] { OnAutoEntTarDegis = handler; });
  const int own_days = DaysBeforeToday(Internal_Ent_Kayit_Tar);
  const int shared_days = StrToIntDef(PrgParam.Get_Value(kEntryDateKey), own_days);
  if (shared_days != own_days) handler(shared_days - own_days);
  return Internal_Ent_Kayit_Tar;
}

void TBasisClass::SetEnt_Kayit_Tar(TDateTime date) {
  PrgParam.Set_Value(kEntryDateKey, QString::number(DaysBeforeToday(date)));
  Internal_Ent_Kayit_Tar = date;
}

void TBasisClass::FillKWIPrograms() {
  if (!KWIProgramObj) KWIProgramObj = std::make_shared<TKWIPrgObj>(KWIPaketNo());
}

void TBasisClass::FillIslemHesKodlari() {
  if (!IslemHesapKodlari) IslemHesapKodlari = std::make_shared<TIslemHesKodlari>();
}

void TBasisClass::PrepareReportList() {
  if (!ReportList) ReportList = std::make_shared<TReportList>();
}

QString TBasisClass::GetSGProviderClassName() const { return kBasisSGProviderName; }
