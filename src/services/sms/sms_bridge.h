#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "services/sms/sms_data.h"

class RidazuvAzazuvuSoap;

// The connection to the SMS service: login, the messages of a batch, credit, delivery report, logout.
class SMS3Bridge {
 public:
  // The vendor's own installation (its customer id and Windows domain) uses the test endpoint.
  SMS3Bridge();
  ~SMS3Bridge();

  static bool UsesTestEndpoint(const QString& customer_id, const QString& user_domain);

  // SmsMSISDN is not used: the sender line goes with each message.
  void OpenConnection(const QString& SmsUserName, const QString& SmsPassword, const QString& SmsMSISDN = {});
  void CloseConnection();
  // Sends every message of the batch, one request each; the text result is empty.
  QString WriteMessage(const QString& ClientTransID, const TSMSBucket& SMSBucket, const QString& pOriginator,
                       const QString& pSendDate);
  int GetCredit(const QString& pSessionID, const QString& pOriginator, const QString& pMsisdn);
  // Null when the service sent no report.
  std::unique_ptr<TSMSReportDataList> GetVedavaRi(const QString& psessionID, const QString& originator,
                                                  const QString& msisdn, const QString& receiver,
                                                  const QString& queueId, const QString& pstartDate,
                                                  const QString& pendDate);
  // The service gives no single report here.
  std::unique_ptr<TSMSReportData> GetReport(const QString&, const QString&, const QString&, const QString&,
                                            const QString&, const QString&, const QString&) {
    return nullptr;
  }

  const QString& SessionID() const { return FSessionID; }
  const QString& BridgeMSISDN() const { return FBridgeMSISDN; }
  void SetBridgeMSISDN(const QString& value) { FBridgeMSISDN = value; }
  bool ResultLogin() const { return FResultLogin; }
  bool ResultLogout() const { return FResultLogout; }
  RidazuvAzazuvuSoap& Service() { return *ISMS3WebService; }

  // (sender, messages in process so far, messages of the batch)
  std::function<void(SMS3Bridge& sender, int InProcessMessageCount, int TotalMessageCount)> OnMessageSending;
  std::function<void(TSMSResponseData& reply)> OnSMSResponseReceived;
  std::function<void(const QString& NewSessionId)> OnSMSSessionPrepared;
  // Collects the replies; not owned.
  TSMSResponseDataList* FSMSRespDataList = nullptr;

 private:
  std::unique_ptr<RidazuvAzazuvuSoap> ISMS3WebService;
  QString FSessionID;
  QString FBridgeMSISDN;
  bool FResultLogin = false;
  bool FResultLogout = false;
};
