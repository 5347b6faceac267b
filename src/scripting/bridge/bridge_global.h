#pragma once

#include <QString>
#include <QVariant>
#include <compare>

#include "scripting/bridge/custom_parameters.h"
#include "scripting/bridge/one_based_array.h"

enum TDataBaseType { dtMsSQL, dtReserved, dtOracle, dtAS400 };
enum TKavrelCulture { ncTurkey, ncEnglish, ncIran, ncRussian, ncAzeri, ncUkrayna, ncEgypt, ncGerman };
enum TKavrelAppEnv { naeWindows, naeWEB, naeConsole };
enum TKavrelApplicationType { natDefaultApp, natKavApiNative, natKavApiRest };

// The version up to which the company database is approved; features are gated on it.
struct TOnayliVer {
  int Major = 0;
  int Minor = 0;
  int Release = 0;

  auto operator<=>(const TOnayliVer&) const = default;
};

// The structure of the chart of accounts.
struct TMuhRec {
  bool Hes_Sev_Sab = false;         // the levels have fixed lengths
  int Hs_Sev = 0;                   // number of levels
  OneBasedArray<int, 8> Seviyeler;  // length of each level
};

// The session settings that the host, the module and scripts share. Switches that the tables keep as
// the letters "E" and "H" are booleans here.
struct TFRVMGlobal {
  // Database
  TDataBaseType DataBaseType = dtMsSQL;
  QString DataBaseName;
  QString DB_HostName;
  QString DB_UserName;
  QString DB_PassWord;
  bool AutoTranslateChar = false;  // the server takes Turkish letters as they are
  QString DBSecurityKey;
  QString DBKavSecurityKey;
  TOnayliVer OnayliVer;

  // Company
  QString Sirk_Adi;
  int SirketYili = 0;
  QVariant TblWhrFNValue;  // value of the column that restricts data to the branch
  QString CustomerId;
  QString TamSayiParaBr;  // name of the currency's whole unit
  QString OndalikParaBr;  // name of its fraction
  TCustomPrm PrgParam;

  // User
  int Kavrel_User = 0;
  QString Kavrel_User_Name;
  int Kavrel_UserGrp = 0;
  bool AdminMi = false;
  double KavUser_tKilit_Bas = 0;  // first and last day with which the user may work
  double KavUser_TKilit_Bit = 0;
  int Kavrel_Dil = 0;
  TKavrelCulture KavrelCulture = ncTurkey;

  // Security
  int IleriGuvenlikSistemi = -1;   // -1 none, 1 by row, 2 by column, 3 both
  bool KulHakDevir = false;        // users may hand their rights over
  bool YetkiTalepSistemi = false;  // users may ask for a missing right
  QString YetkiTalepKullanici;     // who answers those requests

  // Change log
  bool Log_Tutulacak = false;
  bool OldLogRec = false;  // the record as it was is kept too
  bool RapLogYazilsin = false;

  // Accounting
  TMuhRec Muh_Ozel;
  QChar Dovizli_Muhasebe;  // kind of foreign-currency accounting
  bool MuhEnteg = false;
  bool MuhCevrimIci = false;  // online accounting
  bool MuhTersKayit = false;  // reverse entries
  bool KurFarkiIsle = false;  // exchange differences are posted
  bool Otomatik_Islem_Tipi = false;
  bool IslTipBazHesKodDegisim = false;  // accounts change by operation type

  // Optional systems
  bool Proje_Uygulamasi = false;
  bool OzelMaliyet = false;
  bool WorkPlaceVarMi = false;  // workflow approvals
  bool KFDVarMi = false;        // form designer
  bool KWIVarMi = false;        // user-designed programs
  bool ScriptSystemEnabled = false;
  bool KavrelSMSAcik = false;
  int DokumanSistemi = 0;
  bool EPosta_Uygulamasi = false;
  QString SMTPServerName;
  QString SMTPUserName;
  QString SMTPUserPassword;

  // Hosting application
  QString ServerName;
  TKavrelAppEnv KavrelAppEnv = naeWindows;
  TKavrelApplicationType KavrelApplicationType = natDefaultApp;
  int KavrelSubPrg = 0;
  int KavrelPrgId = 0;
};
