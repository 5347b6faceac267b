#include "services/sms/sms_bridge.h"

#include "core/baselib/messages.h"
#include "core/baselib/versions.h"
#include "core/session/session.h"
#include "services/sms/sms_service.h"

bool SMS3Bridge::UsesTestEndpoint(const QString& customer_id, const QString& user_domain) {
  const SmsServiceSettings settings = SmsServiceSettings::Read();
  return !settings.vendor_customer_id.isEmpty() && customer_id == settings.vendor_customer_id &&
         !settings.vendor_domain.isEmpty() && user_domain.toUpper() == settings.vendor_domain.toUpper();
}

SMS3Bridge::SMS3Bridge() {
  const bool test = CurrentBasisClass &&
                    UsesTestEndpoint(CurrentBasisClass->CustomerId, qEnvironmentVariable("USERDOMAIN"));
  ISMS3WebService = GetRidazuvAzazuvuSoap(false, {}, test);
}

SMS3Bridge::~SMS3Bridge() = default;

void SMS3Bridge::OpenConnection(const QString& SmsUserName, const QString& SmsPassword, const QString&) {
  const FileVersion version = GetFileVersionNumbers();
  Login request;
  request.login = std::make_unique<LoginType>();
  request.login->userName = SmsUserName;
  request.login->passWord = SmsPassword;
  request.login->version = QString("%1.%2.%3").arg(version.major).arg(version.minor).arg(version.release);
  const std::unique_ptr<LoginResponse> reply = ISMS3WebService->Login(request);
  FResultLogin = reply->LoginResult;
  if (!FResultLogin) return;
  FSessionID = reply->sessionID.value_or(QString());
  if (OnSMSSessionPrepared) OnSMSSessionPrepared(FSessionID);
}

void SMS3Bridge::CloseConnection() {
  Logout request;
  request.sessionID = FSessionID;
  FResultLogout = ISMS3WebService->Logout(request)->LogoutResult;
}

QString SMS3Bridge::WriteMessage(const QString&, const TSMSBucket& SMSBucket, const QString& pOriginator,
                                 const QString& pSendDate) {
  try {
    const auto packages = SMSBucket.GetSMSObjectArrayList();
    const int total = int(SMSBucket.Items().size());
    int running = 0;
    for (size_t package = 0; package < packages.size(); ++package) {
      if (OnMessageSending) {
        running += int(packages[package].size());
        OnMessageSending(*this, running, total);
      }
      for (size_t position = 0; position < packages[package].size(); ++position) {
        sendSMS& request = *packages[package][position];
        const TSMSBucketElement* element = SMSBucket.GetSMSBucketElement(int(package), int(position));
        request.sessionID = FSessionID;
        request.originator = pOriginator;
        request.date = pSendDate.isEmpty()
                           ? QString()
                           : FormatSMSServiceDate(ParseDateTimeByFormat("yyyy-mm-ddThh:nn:ss", pSendDate));
        request.msisdn = FBridgeMSISDN;
        const std::unique_ptr<sendSMSResponse> answer = ISMS3WebService->sendSMS(request);
        std::unique_ptr<TSMSResponseData> reply =
            TSMSResponseDataFactory::GetSMSResponseData(answer->sendSMSResult.value_or(QString()));
        if (element) reply->FTraInckeyNo = element->IncKeyNo();
        if (OnSMSResponseReceived) OnSMSResponseReceived(*reply);
        if (FSMSRespDataList) FSMSRespDataList->Add(std::move(reply));
      }
    }
  } catch (const std::exception& error) {
    throw Exception("Mesajlar Quro Servis'e iletilemedi. " + ExceptionText(error));
  }
  return {};
}

int SMS3Bridge::GetCredit(const QString& pSessionID, const QString& pOriginator, const QString& pMsisdn) {
  try {
    getSMSCredit request;
    request.sessionID = pSessionID;
    request.originator = pOriginator;
    request.msisdn = pMsisdn;
    return ISMS3WebService->getSMSCredit(request)->getSMSCreditResult;
  } catch (const ESOAPHTTPException& error) {
    throw ESOAPHTTPException(GetMessageText(-98946) + " " + error.Message());
  } catch (const std::exception& error) {
    throw Exception(GetMessageText(-98946) + " " + ExceptionText(error));
  }
}

std::unique_ptr<TSMSReportDataList> SMS3Bridge::GetVedavaRi(const QString& psessionID,
                                                            const QString& originator, const QString& msisdn,
                                                            const QString& receiver, const QString& queueId,
                                                            const QString& pstartDate,
                                                            const QString& pendDate) {
  getSMSResult request;
  request.sessionID = psessionID;
  request.originator = originator;
  request.msisdn = msisdn;
  request.receiver = receiver;
  request.queueId = queueId;
  request.startDate = pstartDate;
  request.endDate = pendDate;
  const std::unique_ptr<getSMSResultResponse> reply = ISMS3WebService->getSMSResult(request);
  return TSMSResponseDataFactory::GetSMSReportDataList(reply->getSMSResultResult.value_or(QString()));
}
