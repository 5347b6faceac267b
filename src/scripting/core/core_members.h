#pragma once

#include <QDateTime>
#include <QJSValue>
#include <QPointer>

#include "scripting/engine/automation_object.h"

class TBasisClass;

// Conversions, messages, windows and files.
class KavrelCoreWin32 : public TSessionAutomationObject {
  Q_OBJECT

 public:
  using TSessionAutomationObject::TSessionAutomationObject;

  Q_INVOKABLE double KavStrToFloat(const QString& text);
  Q_INVOKABLE QString KavFloatToStr(double value);
  Q_INVOKABLE int KavStrToInt(const QString& text);
  // The fill character comes as its code: 48 is "0".
  Q_INVOKABLE QString KarekterDoldur(const QString& text, int width, int fill);
  Q_INVOKABLE int ShowKavrelMesaj(const QString& text, int kind);
  Q_INVOKABLE QString AnaUygulamaSurumu();
  Q_INVOKABLE double TamSayi(double value, int decimals);
  Q_INVOKABLE bool OnayliSurumKontrol(int major, int minor, int release);
  Q_INVOKABLE void URLAc(const QString& address);
  // There is no voice output here.
  Q_INVOKABLE void KavrelIleSeslendir(int) {}
  Q_INVOKABLE void RaiseKavrelException(const QString& text);
  Q_INVOKABLE void Delay(int milliseconds);
  Q_INVOKABLE void ProcessMes();
  Q_INVOKABLE QJSValue GetNewStrList();
  Q_INVOKABLE bool KrediKartNoDogrula(const QString& number);
  Q_INVOKABLE QString OzelParamDegerOku(const QString& group, const QString& key);
  Q_INVOKABLE QString YaziIlePara(double amount, int decimals);
  Q_INVOKABLE QString YaziIleParaIng(double amount, bool with_fraction, int decimals);
  // A handle is the id of a live window (WindowId); a message to another one does nothing.
  Q_INVOKABLE bool WinPostMessage(int handle, int message, int wparam, int lparam);
  Q_INVOKABLE int WinSendMessage(int handle, int message, int wparam, int lparam);
  Q_INVOKABLE bool OzelParamVarMi(const QString& group, const QString& key);
  Q_INVOKABLE void OpenKavrelForm(int module, int program, QObject* values);
  Q_INVOKABLE void OpenFile(const QString& file);
  Q_INVOKABLE QString OpenFolder(const QString& filter);
};

// SQL texts for the session's database, and new queries.
class KavrelCoreDB : public TSessionAutomationObject {
  Q_OBJECT

 public:
  using TSessionAutomationObject::TSessionAutomationObject;

  Q_INVOKABLE QString DBDateStr(const QVariant& date);
  Q_INVOKABLE QString DBFloatStr(double value);
  Q_INVOKABLE QString Trnk(const QString& text);
  Q_INVOKABLE QString DBNull();
  Q_INVOKABLE QString DBNullConstant();
  Q_INVOKABLE QString CrossDBTableName(const QString& database, const QString& table);
  Q_INVOKABLE bool OperationLog(const QString& code, const QString& text);
  Q_INVOKABLE QJSValue GetNewQuery();
};

class KavrelCoreDate : public TSessionAutomationObject {
  Q_OBJECT

 public:
  using TSessionAutomationObject::TSessionAutomationObject;

  Q_INVOKABLE QDateTime MaliBaslangicTarihi(int month);
  Q_INVOKABLE QDateTime MaliBitisTarihi(int month);
  Q_INVOKABLE int AyinSonGunu(const QVariant& date);
  // The minutes from the second to the first.
  Q_INVOKABLE int DakikaBul(const QVariant& first, const QVariant& second);
  Q_INVOKABLE QDateTime SistemTarihi();
  Q_INVOKABLE QDateTime SistemSaati();
  Q_INVOKABLE int Gun(const QVariant& date);
  Q_INVOKABLE int Ay(const QVariant& date);
  Q_INVOKABLE int Yil(const QVariant& date);
};

// Dates in the Persian calendar.
class KavrelCoreLocalizationConvert : public TAutomationObject {
  Q_OBJECT

 public:
  using TAutomationObject::TAutomationObject;

  Q_INVOKABLE QString StrDateToStrFarsi(const QString& date_text);
  Q_INVOKABLE QDateTime StrFarsiToDate(const QString& farsi_text);
  Q_INVOKABLE bool CanBeFarsiDate(const QString& text);
  Q_INVOKABLE QString DateToLocalStr(const QVariant& date);
  Q_INVOKABLE int DateToDBMonth(const QVariant& date);
  Q_INVOKABLE int DBMonthToFarsiMonth(int month);
  Q_INVOKABLE int FarsiMonthToDBMonth(int month);
  Q_INVOKABLE int FarsiDateToDBMonth(const QString& farsi_text);
};

// Mails through the company's mail library; a bulk session keeps the library loaded from mail to mail.
class KavrelCoreEMail : public TSessionAutomationObject {
  Q_OBJECT

 public:
  using TSessionAutomationObject::TSessionAutomationObject;
  ~KavrelCoreEMail() override;

  Q_INVOKABLE void TopluEpostaIcinOturumAc();
  Q_INVOKABLE void TopluEpostaIcinOturumKapat();
  Q_INVOKABLE bool EPostaGonder(const QString& to, const QString& cc, const QString& subject,
                                const QString& attachments, const QString& body);

 private:
  bool session_opened_ = false;
};

// The grid of the tax-return form, which answers the messages 3117 to 3119. Without one it does nothing.
class KavrelCoreBeyanname : public TSessionAutomationObject {
  Q_OBJECT

 public:
  KavrelCoreBeyanname(IStackGlobal stack_global, QObject* form);

  Q_INVOKABLE QString GridDegerOku(const QString& cell, int first, int second);
  Q_INVOKABLE void GridDegerYaz(const QString& cell, int first, int second, const QString& value);
  Q_INVOKABLE double MuhasebeHesapBakiye(QObject* accounts, int period_kind, int balance_kind);
  Q_INVOKABLE void SetBeyannameFormInstance(QObject* form) { form_ = form; }

 private:
  QPointer<QObject> form_;
};

// What the tax-return form gets and answers in its messages.
struct TBynScriptGridRequest {
  QString Cell;
  int First = 0;
  int Second = 0;
  QString Value;
};
struct TBynScriptMuhHesapBakiyesiRecord {
  QStringList HesapKoduListesi;
  int DonemTipi = 0;
  int BakiyeTipi = 0;
  double Sonuc = 0;
};
inline constexpr int kTaxReturnWriteCell = 3117;
inline constexpr int kTaxReturnReadCell = 3118;
inline constexpr int kTaxReturnAccountBalance = 3119;
