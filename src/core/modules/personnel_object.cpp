#include "core/modules/personnel_object.h"

#include <mutex>

#include "core/baselib/messages.h"
#include "core/baselib/number_kinds.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/baselib/versions.h"
#include "core/modules/module_lists.h"
#include "core/modules/module_provider.h"
#include "core/modules/shared_parameters.h"
#include "core/support/module_numbers.h"
#include "core/support/name_scrambler.h"
#include "database/dataset/connection_table.h"
#include "database/dataset/xquery.h"
#include "database/driver/connection.h"

constinit thread_local TPG_VClass* CurrentPGVClass = nullptr;

namespace {

constexpr char kProviderName[] = "TPGVSGProvider";
constexpr int kWorkplaceLength = 8;
constexpr int kLastOldLiraYear = 2004;

TPG_VClass*& ModuleSlot() { return CurrentPGVClass; }

using TPGVSGProvider = TModuleSGProvider<TPG_VClass, ModuleSlot>;

// Straight through the driver, which neither traces the statement nor quotes it in an error: a session
// record carries the database key.
void CallProcedure(TKavrelBaseDbConnection& connection, const QString& name, SqlParams values = {}) {
  QStringList literals;
  for (const SqlParam& value : values) literals.append(value.Literal());
  const QString arguments = literals.join(',');
  connection.Driver().Execute(IsOracle() ? "BEGIN " + name +
                                               (literals.isEmpty() ? "" : '(' + arguments + ')') + "; END;"
                                         : ("EXEC " + name + ' ' + arguments).trimmed());
}

void ReadWorkplace(TPG_VClass& session) {
  const TXQuery row("select * from TBLsirket where (ISYERI = $0)", session.IsYeri());
  if (!row.Found()) return;
  session.Sirk_Adi = row["UNVAN"].AsString();
  session.MerkezMi = IsYes(row["MERKEZ"].AsString());
  session.SirketYili = row["SIMDIKIYIL"].AsInteger();
}

void ReadSwitches(const ParameterRow& row, TPG_VClass& session) {
  session.EnterSupport = row.Yes("ENTER_SUPPORT");
  session.MessageBeep = row.Yes("SESLIUYARI");
  session.Proje_Uygulamasi = row.Yes("PROJEUYGULAMASI");
  session.KFDVarMi = row.Yes("FORMBAZIGUVENLIK");
  session.KWIVarMi = row.Yes("YEDEK5");
  session.ScriptSystemEnabled = row.Has("SCRIPTSYSTEM") && row.Text("SCRIPTSYSTEM") == "E";
  session.TamSayiParaBr = row.Has("TAMSAYIPARABR") ? row.Text("TAMSAYIPARABR") : QString();
  session.OndalikParaBr = row.Has("TAMSAYIPARABR") ? row.Text("ONDALIKPARABR") : QString();
  ReadColor(row, "AKTIFRENK", session.FocusColor);
  ReadMailSettings(row, session);
  ReadLookUpType(row, session);
  ReadAccountingSwitches(row, session);
}

// The names of the currency's whole unit and of its fraction.
std::pair<QString, QString> CurrencyUnits(const TPG_VClass& session) {
  const bool has_own_names = IsVersionAtLeast(3, 0, 10);
  if (has_own_names && !session.TamSayiParaBr.trimmed().isEmpty())
    return {session.TamSayiParaBr, session.OndalikParaBr};
  if (has_own_names && session.SirketYili > kLastOldLiraYear + 1 &&
      GetPrgParamBool("PERSONEL", "TAMSAYIPARABR") && GetPrgParamBool("PERSONEL", "ONDALIKPARABR"))
    return {ReadPrgParam("PERSONEL", "TAMSAYIPARABR").trimmed(),
            ReadPrgParam("PERSONEL", "ONDALIKPARABR").trimmed()};
  if (session.YTLSirket()) return {"YTL", "YKr"};
  return {"TL", has_own_names ? "Kr" : ""};
}

// `commercial` stands on the workplace's branch in the commercial company.
void WriteCommercialRecord(const TPG_VClass& session, TXQuery& commercial) {
  QString head_office = commercial["MERKEZMI"].AsString();
  if (IsOracle() && head_office.trimmed().isEmpty()) head_office = "H";
  CallProcedure(
      *commercial.Connection(), "KSP_FRKAVSESGUNCELLE",
      {session.Kavrel_User, ScrambleText(session.Kavrel_User_Name), commercial["ISLETME_KODU"].AsInteger(),
       commercial["SUBE_KODU"].AsInteger(), head_office, YesNoLetter(session.Log_Tutulacak),
       session.GetIleriGuvenlikSistemi(), session.Kavrel_UserGrp, YesNoLetter(session.WorkPlaceVarMi), 0, 0,
       "H", session.DBSecurityKey});
}

}  // namespace

TPG_VClass::TPG_VClass() : TBasisClass(npPersonel) { Attach(); }

TPG_VClass::TPG_VClass(const TFRVMGlobal& host_settings) : TBasisClass(npPersonel, host_settings) {
  Attach();
}

TPG_VClass::~TPG_VClass() {
  if (CurrentPGVClass == this) CurrentPGVClass = nullptr;
}

void TPG_VClass::Attach() {
  static std::once_flag registered;
  std::call_once(registered, [] { RegisterSGProvider(kProviderName, std::make_shared<TPGVSGProvider>()); });
  CurrentPGVClass = this;
}

QString TPG_VClass::GetSGProviderClassName() const { return kProviderName; }

void TPG_VClass::SetIsYeri(const QString& code) {
  if (code == workplace_) return;
  workplace_ = code.left(kWorkplaceLength);
  TblWhrFNValue = workplace_;
}

void TPG_VClass::InitKDSVals(int year, int month_flag) {
  KDSVal = {0, 2, 2, 2, 2, 8, 5, 5, 2};
  if (year <= kLastOldLiraYear && month_flag != kNewLiraFlag) KDSVal[kdstTutar] = KDSVal[kdstFiyat] = 0;
  SirketYili = month_flag == kNewLiraFlag ? year : kLastOldLiraYear;
}

QString TPG_VClass::GetSessInitPckInstructionSet(QVariantMap& parameters) const {
  const QString inherited = TBasisClass::GetSessInitPckInstructionSet(parameters);
  if (DataBaseType != dtOracle || DBEncSifre.isEmpty()) return inherited;
  parameters["X"] = DBEncSifre;
  // Error -6550 only says that the schema has no such procedure.
  return inherited + QStringList{"Begin",
                                 "  setsifre(:X);",
                                 "EXCEPTION",
                                 "  WHEN OTHERS THEN",
                                 "    if SQLCODE='-6550' then",
                                 "      Null;",
                                 "    End if;",
                                 "End;"}
                         .join(kLineBreak);
}

void TPG_VClass::ParamDoldur() {
  param_loaded_ = false;
  DefaultDBValues = {"ISYERI=" + workplace_, "ISLETME_KODU=" + QString::number(Isletme_Kodu)};
  ReadWorkplace(*this);
  PrgParam.LoadPrgItems();
  SetEnt_Kayit_Tar(Today());

  const auto row = ParameterRow::Read(FormatSQL("Select * from tblkodprm where (ISYERI = $0)", workplace_));
  if (row.Found()) ReadSwitches(row, *this);
  std::tie(TamSayiParaBr, OndalikParaBr) = CurrencyUnits(*this);
  SetIleriGuvenlikSistemi(FirstLetterUpper(row.Text("ILERIGUVENLIKSISTEMI"), u'H'));
  // This row, and not the column LOGTUT of the one above, has the last word on the change log.
  ReadLogRow(*this);
  ReadSmsSwitch(*this);
  IslTipBazHesKodDegisim = false;
  param_loaded_ = true;
}

void TPG_VClass::FillKWIPrograms() {
  TBasisClass::FillKWIPrograms();
  LoadKWIPrograms(*this,
                  FormatSQL("SELECT * FROM KWIBAGLANTI WHERE ISYERI = $0 ORDER BY ISYERI DESC", workplace_),
                  UnscrambleText);
}

void TPG_VClass::KavSessionAyarla(bool guncelle, bool ticari_ayar) {
  try {
    if (ticari_ayar) SetCommercialRecord(guncelle);
    if (guncelle)
      UpdateSessionIsletme(ScrambleText(Kavrel_User_Name), *this, MerkezMi, false);
    else
      DeleteSessionRecord();
  } catch (const Exception& error) {
    ShowError(GetModulMessageText(16849, kStockModule) + kLineBreak + error.Message());
  }
}

void TPG_VClass::SetCommercialRecord(bool guncelle) {
  const TXQuery link(
      "SELECT TBLKODPRM.*,sube_kodu FROM TBLKODPRM,tblsirket WHERE tblkodprm.ISYERI=tblsirket.isyeri and "
      "tblkodprm.ISYERI=$0",
      workplace_);
  const QString database = link["ENTEGRE_DB_NAME"].AsString();
  if (database.trimmed().isEmpty() || GetPrgParamBool("ENTEGRASYON", "KAVAPI")) return;

  TXQuery commercial;
  commercial.SwitchMultiLogin(npDazid, DataBaseType, database, link["ENTEGRE_DB_USERNAME"].AsString(),
                              link["ENTEGRE_DB_PASSWORD"].AsString());
  commercial.OpenForTestConnection();
  commercial_connection_ = guncelle ? commercial.Connection() : nullptr;
  try {
    if (!guncelle)
      CallProcedure(*commercial.Connection(), "KSP_KAVSESSIL");
    else if (commercial.RecSQL("SELECT * FROM TBLSUBELER WHERE SUBE_KODU=#0",
                               {link["SUBE_KODU"].AsInteger()}))
      WriteCommercialRecord(*this, commercial);
  } catch (const Exception&) {
    // Personnel work goes on without a record in the commercial company.
  }
}

QStringList TPG_VClass::LoginTableSQL(bool guncelle) const {
  const QString values = SQLQuotedStr(GetValue()) + ',' + QString::number(Kavrel_User);
  if (DataBaseType == dtOracle) {
    if (!guncelle) return {"DELETE FROM PERLOGIN WHERE PROCESSID=KAVPROCESSID"};
    return {"DELETE FROM PERLOGIN WHERE TARIH < SYSDATE",
            "INSERT INTO PERLOGIN VALUES(KAVPROCESSID," + values + ",SYSDATE)"};
  }
  if (DataBaseType != dtMsSQL) return {};
  if (!guncelle)
    return {
        "IF OBJECT_ID('tempdb..##PERLOGIN') IS NOT NULL\r\nDELETE FROM ##PERLOGIN WHERE "
        "PROCESSID=DBO.KAVPROCESSID()"};
  return {
      "IF OBJECT_ID('tempdb..##PERLOGIN') IS NULL \r\n BEGIN \r\n"
      "  CREATE TABLE ##PERLOGIN(PROCESSID VARCHAR(75),ISYERI VARCHAR(8), USERID SMALLINT)\r\n END;\r\n"
      "DELETE FROM ##PERLOGIN WHERE PROCESSID = DBO.KAVPROCESSID();\r\n"
      "INSERT INTO ##PERLOGIN VALUES(DBO.KAVPROCESSID()," +
      values + ')'};
}

void TPG_VClass::personelLoginInsert(bool guncelle) {
  try {
    for (const QString& statement : LoginTableSQL(guncelle)) ExecuteSQL(statement);
  } catch (const Exception& error) {
    if (!guncelle) throw;
    ShowError(error.Message());
  }
}

void UpdateSessionIsletme(const QString& user_name, const TPG_VClass& session, bool head_office,
                          bool forced) {
  const TXQuery unit("SELECT C_YEDEK3,C_YEDEK4 FROM TBLISLETMELER WHERE ISLETME_KODU = #0",
                     session.Isletme_Kodu);
  CallProcedure(
      *SessionConnection(), "KSP_FRKAVSESGUNCELLE",
      {session.Kavrel_User, user_name, session.IsYeri(), session.Isletme_Kodu,
       YesNoLetter(session.Log_Tutulacak), session.GetIleriGuvenlikSistemi(), session.Kavrel_UserGrp,
       YesNoLetter(session.WorkPlaceVarMi), YesNoLetter(head_office), session.DBSecurityKey,
       forced ? QString("0") : unit["C_YEDEK3"].AsString(), unit["C_YEDEK4"].AsString()});
}

void DeleteSessionRecord() {
  const auto connection = SessionConnection();
  if (!IsOracle()) CallProcedure(*connection, "KSP_PERKAVSESSIL");
  CallProcedure(*connection, "KSP_KAVSESSIL");
}
