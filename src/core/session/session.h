#pragma once

#include <QColor>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QVariant>
#include <array>
#include <functional>
#include <memory>

#include "core/support/module_numbers.h"
#include "platform/base/date_time.h"
#include "scripting/bridge/bridge_global.h"

class TIslemHesKodlari;
class TKWIPrgObj;
class TReportList;

enum TOperatingSystem { osWindows, osLinux, osUnix, osReserved1, osReserved2 };
enum TLookUpType { lutDefault, lutNoSort, lutLikeDOS };

// The database key of each program family; that of npKavrel is the suite-wide one.
using TKavDBKeys = std::array<QString, 10>;

// The decimals of each number display kind; see number_kinds.h.
using TKDSVal = std::array<qint16, 9>;

// The state of the process manager.
struct TKPMInternal {
  int KPMModNo = 0;
  bool KPMActive = false;
  QPointer<QObject> KPMModHandle;
  int KPMExecModNo = 0;
  int KPMExecProgNo = 0;
  bool CanRunKPM = false;
  QPointer<QObject> ExecutorHandle;
};

// Who is working, in which company, language and program. The settings that the suite's libraries share
// (user, database, switches) are those of TFRVMGlobal. Worker threads only read it.
class TBasisClass : public TFRVMGlobal, public TKPMInternal {
 public:
  // Both read the registry and the command line, and make this the calling thread's session. The second
  // starts from the host's settings, which the registry then leaves alone.
  explicit TBasisClass(TKavrelProgram family = npDazid);
  TBasisClass(TKavrelProgram family, const TFRVMGlobal& host_settings);
  virtual ~TBasisClass();
  TBasisClass(const TBasisClass&) = delete;
  TBasisClass& operator=(const TBasisClass&) = delete;

  // The running module and program; write them through the setters, which honour the lock.
  int Kavrel_Modul = 0;
  int Kavrel_Program = 0;
  QString Kavrel_Menu_Baslik;
  // What the accounting integration takes as the reference code of the vouchers written next: "SF" a sales
  // invoice, "AF" a purchase invoice, "AI" and "SI" their returns.
  QString EntegRefKodu;
  void SetKavrel_Modul(int module);
  void SetKavrel_Program(int program);
  void LockModProgNumbers() { numbers_locked_ = true; }
  void UnLockModProgNumbers() { numbers_locked_ = false; }
  // Lets the host name a program; true when it has.
  std::function<bool(int program, QString& name)> OnProgName;

  // The database.
  QString FormatDate;
  QChar FormatFloat = '.';
  // The suite-wide tables, which live in the system database.
  QStringList KavrelTableNames;
  // "COLUMN=value" for the branch and the business unit.
  QStringList DefaultDBValues;
  TKavDBKeys KavDBKeys;
  // On Oracle the name is the schema user's.
  void SetDataBaseName(const QString& name);
  QString CalcDBPassword(TDataBaseType type, const QString& user_name, const QString& password) const;
  QString CalcNPDBPassWord(TDataBaseType type, TKavrelProgram family, const QString& password,
                           const QString& user_name) const;
  // What the family runs on each new connection, and the parameters of those statements.
  virtual QString GetSessInitPckInstructionSet(QVariantMap& parameters) const;
  // The XML record that tells the database who runs a statement.
  QString GetExecutedSQLInfo(bool log_tutulacak) const;
  // The same in the name of another program than the current one.
  QString GetExecutedSQLInfo(bool log_tutulacak, int module, int program, const QString& library_name,
                             const QString& caption) const;

  // The restriction to the session's branch: " (SUBE_KODU = 3) ".
  QString WhereXValue() const;
  // Its column, its value as text, and its value as an SQL literal.
  QString GetTblWhrFN() const;
  QString GetValue() const;
  QString GetValueState() const;

  // The advanced security level as a letter: "H" for none, else its digit.
  QChar GetIleriGuvenlikSistemi() const;
  void SetIleriGuvenlikSistemi(QChar level);
  // Column-based and row-based security.
  bool KolBazGuenlik() const;
  bool SatBazGuvenlik() const;
  bool ScriptDesignSystem() const;
  // Whether the company's year is one of the new lira.
  bool YTLSirket() const;
  bool Ver302() const;

  // The date under which accounting integration records are entered.
  TDateTime Ent_Kayit_Tar();
  void SetEnt_Kayit_Tar(TDateTime date);
  TDateTime Internal_Ent_Kayit_Tar = 0;
  // Told by how many days that date was moved elsewhere.
  std::function<void(int days)> OnAutoEntTarDegis;

  // Folders end in a separator; pass paths made of them through platform/system/paths.h.
  QString RootProgDir;
  QString Prog_Dir;
  QString OrtakProgDir() const { return RootProgDir + "Ortak\\"; }
  QString Ortak64ProgDir() const { return OrtakProgDir(); }
  QString YardimProgDir() const { return RootProgDir + "Yardim\\"; }
  QString DilProgDir() const { return RootProgDir + "Diller\\"; }
  QString DosmiraDir() const { return RootProgDir + "Dosmira\\"; }
  QString DBGuvenlikDir() const { return RootProgDir + "VTGuvenlik\\"; }

  // The installation and the machine.
  const TKavrelProgram KavrelPrg;
  const bool VMGlobalActive;
  const QString KavrelKey;
  const QString FormInfoKey;
  const TOperatingSystem OperatingSystem = osWindows;
  QString LoginName;
  QString ClientName;
  QString ServiceID;
  bool IsTerminalServer = false;
  bool KavrelDebug = false;
  bool SingleMachine = false;
  bool PrivateProg = false;
  bool GeocodeSystem = false;
  bool GVZSesSistemiAcik = false;

  // The desktop.
  QPointer<QObject> MainFormHandle;
  QColor FocusColor;
  QColor FormColor;
  TLookUpType LookUpType = lutDefault;
  // Enter moves to the next field.
  bool EnterSupport = false;
  bool MessageBeep = false;
  bool RightToLeft = false;
  static void DoRightToLeft();

  // The extra modules that the installation is licensed for, by number; the host fills them.
  QSet<int> EkModuller;
  bool Get_EkModulVarMi(int module) const { return EkModuller.contains(module); }

  // Lists that are null until they are filled.
  std::shared_ptr<TKWIPrgObj> KWIProgramObj;
  std::shared_ptr<TIslemHesKodlari> IslemHesapKodlari;
  std::shared_ptr<TReportList> ReportList;
  virtual void FillKWIPrograms();
  virtual void FillIslemHesKodlari();
  void PrepareReportList();

  // What a family's module object may supply.
  virtual QString GetSGProviderClassName() const;
  virtual const TKDSVal* GetKDSValPtr() const { return nullptr; }
  virtual void ChangeLookUpDefinition(QObject* /*lookup*/) {}
  virtual void InternalOpenMasterCard(const QString& /*code*/) {}

 protected:
  virtual QString GetOwnTblWhrFN() const { return {}; }

 private:
  void InitSession();

  bool numbers_locked_ = false;
};

// The calling thread's session; null on a thread that was given none.
extern constinit thread_local TBasisClass* CurrentBasisClass;

// The same, throwing when there is none.
TBasisClass& Session();

// "MSSQL", "Oracle" or "AS400", as the registry and the command line spell the type.
QString DataBaseTypeName(TDataBaseType type);
