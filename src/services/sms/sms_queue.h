#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "platform/base/date_time.h"
#include "services/sms/sms_data.h"

class KavPrgParams;
class SMS3Bridge;
class TBasisClass;
class TXQuery;
class TfrmSMSSending;

enum TMessageStatuses { msGonderildi, msGonderilemedi, msKavrelte };

struct SMSStatus {
  QString SessionId;
  int OrderNo = 0;
  QString SentDate;
  TMessageStatuses StatusType = msKavrelte;
  QString Status;
  QString Reason;
};
using SMSStatuses = std::vector<SMSStatus>;

enum TSMSPackageType { SMSPostpaid, SMSPrepaid };

struct TSMSPackage {
  qint64 PackageID = -1;
  QString UserName;
  QString VendorCode;
  TSMSPackageType PackageType = SMSPostpaid;
};
using ArrayOfSMSPackage = std::vector<TSMSPackage>;
using ArrayOfString = QStringList;

// One batch of SMS messages: written to SMSMAS and SMSTRA, handed to the service one by one, every answer
// logged in SMSLOG; later the delivery status of a period is read back into SMSTRA. The account comes from
// the SMS parameters of the session's branch. Nothing goes out when the service refuses the login.
class SMSKopru {
 public:
  // Two_Way_SMS has no effect.
  SMSKopru(int KavMdlNo, int KavPrgNo, const QString& Referans, bool Two_Way_SMS = false);
  ~SMSKopru();

  // A new batch with the account of the settings; it is sent later than now when SDate is after today.
  QString yeniMesajOturumu(TDateTime SDate, TDateTime DDate);
  // The same with the caller's account; msisdn is not kept.
  QString yeniMesajOturumu(TDateTime SDate, TDateTime DDate, qint64 PackID, const QString& SmsUserName,
                           const QString& Password, const QString& VendorCode, const QString& Originator,
                           const QString& msisdn);
  void MesajOturumuAyarla(const QString& KavSessionId);
  void MesajOturumuAyarla(const QString& KavSessionId, qint64 PackID, const QString& SmsUserName,
                          const QString& Password, const QString& VendorCode, const QString& Originator);

  // Adds nothing without a text or a number. A number longer than 10 characters keeps its last 10.
  void MesajEkle(const QString& Content, const QString& Dest, int OrderNo, const QString& Kod,
                 const QString& Ilgili, QChar pUserType);
  void ReferansEkle(const QString& ReferansAnahtar, const QString& ReferansDeger);
  // With VTKaydet the batch is written to the queue tables first, in the caller's transaction when
  // InTransaction, else in one of its own; ShowFrm shows the progress.
  void MesajlariGonder(bool InTransaction, bool VTKaydet, bool ShowFrm);
  int KontorSayisiAl();
  void MesajDurumSorgulaEx(TDateTime SDate, TDateTime EDate);

  // The service offers none of these here: they give empty results.
  SMSStatuses MesajDurumSorgula(TDateTime, TDateTime) { return {}; }
  ArrayOfSMSPackage GetPackages() { return {}; }
  ArrayOfString GetOriginators(const QString&, const QString&, const QString&) { return {}; }
  QString BilgileriGuncelle(const QString&, const QString&, const QString&, const QString&) { return {}; }
  static QString sifreyiCoz(const QString& Icerik) { return Icerik; }

  // The messages that the service has answered leave the batch; all of them with all.
  void DropSentMessages(bool all);

  const QString& Hata() const { return FError; }
  const QString& SessionID() const { return FSessionID; }
  const QString& ReferansYapi() const { return FReferansYapi; }
  const QString& ClientTransID() const { return FClientTransID; }
  const QString& SendDate() const { return FSendDate; }
  const TSMSBucket* Bucket() const { return FBucket.get(); }
  const TSMSResponseDataList* Replies() const { return FSMSRespDataList.get(); }

  std::function<void(SMSKopru& sender, int UpdatedMessageCount, int TotalMessageCount)> OnUpdatingMessage;

  void OnSMSResponseReceived(TSMSResponseData& reply);
  void OnSMSSessionPrepared(const QString& NewSessionId) { FQuroSessionId = NewSessionId; }

 private:
  void StartBatch();
  void WriteQueueRows();
  TXQuery& Prepared(const QString& statement, const QString& table, const QString& sequence);

  int FPackageSize = 1;
  std::unique_ptr<KavPrgParams> FSMSParams;
  int FKavMdlNo;
  int FKavPrgNo;
  QString FRefKod;
  QString FReferansYapi;
  QString FError;
  std::unique_ptr<TXQuery> FQuery;
  TBasisClass* FBasisClass;
  std::unique_ptr<SMS3Bridge> FSMS3Bridge;
  std::unique_ptr<TSMSBucket> FBucket;
  QString FCustomerID;
  QString FSessionID;
  QString FClientTransID;
  qint64 FSelectedPackageID = -1;
  QString FOriginator;
  QString FSmsUserName;
  QString FSmsPassword;
  QString FVendorCode;
  QString FSendDate;
  int FUpdatePackSize = 5;
  std::unique_ptr<TSMSResponseDataList> FSMSRespDataList;
  QString FQuroSessionId;
  QString FMSISDN;
  QString step_;
};

// The password of the SMS account as the parameters keep it, deciphered.
QString DecipherSmsPassword(const QString& stored);
QString EncipherSmsPassword(const QString& password);
