#include "services/sms/sms_queue.h"

#include <QHostInfo>
#include <QUuid>

#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/warning.h"
#include "core/session/session.h"
#include "core/support/cipher.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "platform/base/text.h"
#include "platform/system/secret_store.h"
#include "scripting/bridge/program_parameters.h"
#include "services/sms/sms_bridge.h"
#include "services/sms/sms_sending_form.h"

namespace {

constexpr char kCountryPrefix[] = "0090";
constexpr int kNumberLength = 10;
// The secret under which the installation keeps the key of the stored SMS passwords.
constexpr char kPasswordKeySecret[] = "SmsPasswordKey";

quint32 PasswordKey() {
  const quint32 key = ReadSecret(kPasswordKeySecret).trimmed().toUInt();
  return key != 0 ? key : ReadSecret("ScramblerKey").trimmed().toUInt();
}

QString Joined(const QString& step, const std::exception& error) {
  return step.isEmpty() ? ExceptionText(error) : step + " " + ExceptionText(error);
}

}  // namespace

QString DecipherSmsPassword(const QString& stored) {
  if (stored.isEmpty()) return {};
  return FromCodePage(DecryptString(stored, PasswordKey()));
}

QString EncipherSmsPassword(const QString& password) {
  if (password.isEmpty()) return {};
  return EncryptString(ToCodePage(password), PasswordKey());
}

SMSKopru::SMSKopru(int KavMdlNo, int KavPrgNo, const QString& Referans, bool)
    : FSMSParams(std::make_unique<KavPrgParams>(piSMS)),
      FKavMdlNo(KavMdlNo),
      FKavPrgNo(KavPrgNo),
      FRefKod(Referans),
      FQuery(std::make_unique<TXQuery>()),
      FBasisClass(&Session()) {
  FCustomerID = FBasisClass->CustomerId;
  FClientTransID = QStringList{QHostInfo::localHostName(), FBasisClass->Kavrel_User_Name,
                               QString::number(FBasisClass->KavrelPrgId), QString::number(KavMdlNo),
                               QString::number(KavPrgNo)}
                       .join('_');
  FReferansYapi = "<MODULNO>" + QString::number(KavMdlNo) + "</MODULNO>" + "<PROGNO>" +
                  QString::number(KavPrgNo) + "</PROGNO>" + "<REFKOD>" + Referans + "</REFKOD>";
}

SMSKopru::~SMSKopru() = default;

void SMSKopru::StartBatch() {
  FSMS3Bridge = std::make_unique<SMS3Bridge>();
  FBucket = std::make_unique<TSMSBucket>(FPackageSize);
  FSMSRespDataList = std::make_unique<TSMSResponseDataList>();
}

QString SMSKopru::yeniMesajOturumu(TDateTime SDate, TDateTime) {
  StartBatch();
  FSessionID = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
  bool number = false;
  const qint64 package = FSMSParams->GetParam("DEFAULTPACKAGE").trimmed().toLongLong(&number);
  FSelectedPackageID = number ? package : -1;
  FOriginator = FSMSParams->GetParam("DEFAULTORIGINATOR");
  FSmsUserName = FSMSParams->GetParam("SMSUSERNAME");
  FSmsPassword = DecipherSmsPassword(FSMSParams->GetParam("PASSWORD"));
  FVendorCode = FSMSParams->GetParam("VENDORCODE");
  FMSISDN = FSMSParams->GetParam("MSISDN");
  FSMS3Bridge->SetBridgeMSISDN(FMSISDN);
  FSendDate = Today() < SDate ? FormatSMSSendDate(SDate) : QString();
  return {};
}

QString SMSKopru::yeniMesajOturumu(TDateTime SDate, TDateTime, qint64 PackID, const QString& SmsUserName,
                                   const QString& Password, const QString& VendorCode,
                                   const QString& Originator, const QString&) {
  StartBatch();
  FSessionID = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
  FSelectedPackageID = PackID;
  FSmsUserName = SmsUserName;
  FSmsPassword = Password;
  FVendorCode = VendorCode;
  FOriginator = Originator;
  FSendDate = SDate != Today() ? FormatSMSSendDate(SDate) : QString();
  return {};
}

void SMSKopru::MesajOturumuAyarla(const QString& KavSessionId) {
  if (!FBucket) StartBatch();
  FSessionID = KavSessionId;
}

void SMSKopru::MesajOturumuAyarla(const QString& KavSessionId, qint64 PackID, const QString& SmsUserName,
                                  const QString& Password, const QString& VendorCode,
                                  const QString& Originator) {
  MesajOturumuAyarla(KavSessionId);
  FSelectedPackageID = PackID;
  FSmsUserName = SmsUserName;
  FSmsPassword = Password;
  FVendorCode = VendorCode;
  FOriginator = Originator;
}

void SMSKopru::MesajEkle(const QString& Content, const QString& Dest, int OrderNo, const QString& Kod,
                         const QString& Ilgili, QChar pUserType) {
  if (Content.isEmpty() || Dest.isEmpty()) return;
  if (!FBucket) StartBatch();
  auto element = std::make_unique<TSMSBucketElement>();
  element->SetContent(Content);
  element->SetCountryCode(kCountryPrefix);
  element->SetPhoneNumber(Dest.size() <= kNumberLength ? Dest : Dest.right(kNumberLength));
  element->SetOrder(OrderNo);
  element->SetCustomerCode(Kod);
  element->SetReceiver(Ilgili);
  element->SetUserType(pUserType);
  FBucket->Add(std::move(element));
}

void SMSKopru::ReferansEkle(const QString& ReferansAnahtar, const QString& ReferansDeger) {
  FReferansYapi += "<" + ReferansAnahtar + ">" + ReferansDeger + "</" + ReferansAnahtar + ">";
}

TXQuery& SMSKopru::Prepared(const QString& statement, const QString& table, const QString& sequence) {
  FQuery->Close();
  FQuery->SetSQL(statement);
  FQuery->SetTable(table, {"INCKEYNO"});
  FQuery->RightChecking = false;
  FQuery->GetLastRecordId = true;
  FQuery->SequenceName = sequence;
  FQuery->Open();
  return *FQuery;
}

void SMSKopru::WriteQueueRows() {
  TXQuery& batch = Prepared("SELECT * FROM SMSMAS WHERE 1=2", "SMSMAS", "SMSMAS_SEQ");
  batch.Insert();
  batch["KAVSESSIONID"] = FSessionID;
  batch["DURUM"] = 0;
  if (!FSendDate.isEmpty()) {
    const TDateTime when = ParseDateTimeByFormat("yyyy-mm-ddThh:nn:ss", FSendDate);
    batch["GONDERILECEKTARIH"].SetAsDateTime(when);
    batch["SONTARIH"].SetAsDateTime(when);
  }
  batch["GONDEREN"] = FOriginator;
  batch["PACKAGEUSERNAME"] = FSmsUserName;
  batch["REFERANS"] = FReferansYapi;
  batch["GONDERILDIGITARIH"].SetAsDateTime(Now());
  batch[FBasisClass->GetTblWhrFN()] = FBasisClass->TblWhrFNValue;
  batch["YEDEK9"] = FQuroSessionId;
  step_ = "SMSMas before post işlemi";
  batch.Post();
  step_ = "SMSMas after post işlemi";
  const int master = batch.LastRecordId;

  TXQuery& message = Prepared("SELECT * FROM SMSTRA WHERE 1=2", "SMSTRA", "SMSMAS_SEQ");
  for (const auto& element : FBucket->Items()) {
    message.Insert();
    message["MASINCKEYNO"] = master;
    message["MESAJ"] = element->Content();
    message["KOD"] = element->CustomerCode();
    message["ISIM"] = element->Receiver();
    message["TELNO"] = element->CountryCode() + element->PhoneNumber();
    message["DURUM"] = 0;
    message["SIRANO"] = element->Order();
    message["C_YEDEK1"] = element->UserType().isNull() ? QString() : QString(element->UserType());
    message[FBasisClass->GetTblWhrFN()] = FBasisClass->TblWhrFNValue;
    step_ = "SMSTra before post işlemi";
    message.Post();
    step_ = "SMSTra after post işlemi";
    element->SetIncKeyNo(message.LastRecordId);
  }
}

void SMSKopru::MesajlariGonder(bool InTransaction, bool VTKaydet, bool ShowFrm) {
  if (!FBucket || FBucket->Items().empty()) return;
  const int total = int(FBucket->Items().size());
  step_.clear();
  std::unique_ptr<TfrmSMSSending> form;
  if (ShowFrm) {
    form = std::make_unique<TfrmSMSSending>();
    form->Show();
    form->SendMessage(this, 0, total);
  }
  FSMS3Bridge->OnMessageSending = [&form](SMS3Bridge& sender, int running, int all) {
    if (form) form->SendMessage(&sender, running, all);
  };
  FSMS3Bridge->OnSMSSessionPrepared = [this](const QString& id) { OnSMSSessionPrepared(id); };
  FSMS3Bridge->FSMSRespDataList = FSMSRespDataList.get();
  if (VTKaydet)
    FSMS3Bridge->OnSMSResponseReceived = [this](TSMSResponseData& reply) { OnSMSResponseReceived(reply); };
  else
    FSMS3Bridge->OnSMSResponseReceived = nullptr;

  // A refused login stops here: no row is written, and nothing goes out without a session.
  try {
    FSMS3Bridge->OpenConnection(FSmsUserName, FSmsPassword, FMSISDN);
  } catch (const std::exception& error) {
    RaiseWarning("Mesajlar Quro Servise'e iletilemedi. " + Joined(step_, error));
  }
  if (!FSMS3Bridge->ResultLogin())
    RaiseWarning("Mesajlar Quro Servise'e iletilemedi. " + GetMessageText(-94500));

  if (VTKaydet) {
    std::unique_ptr<TXQuery> transaction;
    try {
      if (!InTransaction) {
        transaction = std::make_unique<TXQuery>(IsOracle() ? "SELECT 'FORTRANSACTION' from Dual"
                                                           : "SELECT 'FORTRANSACTION' ");
        DBBeginTrans(transaction->DataBase());
      }
      WriteQueueRows();
      if (!InTransaction) DBCommitTrans(transaction->DataBase());
    } catch (const std::exception& error) {
      if (!InTransaction) DBRollBackTrans(transaction ? transaction->DataBase() : nullptr);
      try {
        FSMS3Bridge->CloseConnection();
      } catch (const std::exception&) {
        // The session ends at the service by itself; the failure to report is the one above.
      }
      RaiseWarning(GetMessageText(-98945) + " " + Joined(step_, error));
    }
  }

  try {
    FSMS3Bridge->WriteMessage(FClientTransID, *FBucket, FOriginator, FSendDate);
    FSMS3Bridge->CloseConnection();
  } catch (const std::exception& error) {
    RaiseWarning("Mesajlar Quro Servise'e iletilemedi. " + Joined(step_, error));
  }
}

void SMSKopru::OnSMSResponseReceived(TSMSResponseData& reply) {
  TXQuery& log = Prepared("SELECT * FROM SMSLOG WHERE 1=2", "SMSLOG", "SMSLOG_SEQ");
  log.Insert();
  log["TRAINCKEYNO"] = reply.TraInckeyNo();
  log["ERRORCODE"] = reply.ErrorCode();
  log["RESPMESSAGE"] = reply.ResponseMsg();
  log["QUEUEID"] = reply.QueueId();
  log["CONTACTCOUNT"] = reply.ContactCount();
  log["MESSAGECOUNT"] = reply.MessageCount();
  log["BLACKLISTCOUNT"] = reply.BlacklistCount();
  log["ZOMBIECOUNT"] = reply.ZombieCount();
  log["RESPONSE"] = reply.ResponseText();
  log.Post();
  if (!reply.ErrorCode().isEmpty())
    ExecuteSQL("UPDATE SMSTRA SET DURUM = " + QString::number(1) +
               " WHERE INCKEYNO=" + QString::number(reply.TraInckeyNo()));
}

void SMSKopru::DropSentMessages(bool all) {
  if (!FBucket) return;
  if (all || !FSMSRespDataList) {
    FBucket = std::make_unique<TSMSBucket>(FPackageSize);
    if (FSMSRespDataList) FSMSRespDataList = std::make_unique<TSMSResponseDataList>();
    return;
  }
  // The replies are in the order of the batch, one for each message handed over.
  const size_t answered = FSMSRespDataList->Items().size();
  auto rest = std::make_unique<TSMSBucket>(FPackageSize);
  size_t at = 0;
  for (const auto& element : FBucket->Items())
    if (at++ >= answered) rest->Add(std::make_unique<TSMSBucketElement>(*element));
  FBucket = std::move(rest);
  FSMSRespDataList = std::make_unique<TSMSResponseDataList>();
}

int SMSKopru::KontorSayisiAl() {
  if (!FSMS3Bridge) StartBatch();
  FSMS3Bridge->OnSMSSessionPrepared = [this](const QString& id) { OnSMSSessionPrepared(id); };
  try {
    int credit = 0;
    try {
      FSMS3Bridge->OpenConnection(FSmsUserName, FSmsPassword, FMSISDN);
      credit = FSMS3Bridge->GetCredit(FQuroSessionId, FOriginator, FMSISDN);
    } catch (...) {
      try {
        FSMS3Bridge->CloseConnection();
      } catch (const std::exception&) {
        // The first failure is the one to report.
      }
      throw;
    }
    FSMS3Bridge->CloseConnection();
    return credit;
  } catch (const std::exception& error) {
    throw MakeSMSServiceError(GetMessageText(-98946), error);
  }
}

void SMSKopru::MesajDurumSorgulaEx(TDateTime SDate, TDateTime EDate) {
  if (!FSMS3Bridge) StartBatch();
  const TXQuery count(
      "SELECT COUNT(*) MCOUNT FROM SMSMAS INNER JOIN SMSTRA ON (SMSMAS.INCKEYNO = SMSTRA.MASINCKEYNO) WHERE  "
      "SMSMAS.GONDERILDIGITARIH <= " +
      DateTimeToSQLLiteral(true, EDate) +
      " AND SMSMAS.GONDERILDIGITARIH >= " + DateTimeToSQLLiteral(true, SDate) +
      " AND SMSMAS.YEDEK9 IS NOT NULL" + " AND SMSMAS.PACKAGEUSERNAME=" + SQLQuotedStr(FSmsUserName));
  if (!count.Found()) return;
  const int total = count["MCOUNT"].AsInteger();

  FSMS3Bridge->OnSMSSessionPrepared = [this](const QString& id) { OnSMSSessionPrepared(id); };
  FSMS3Bridge->FSMSRespDataList = FSMSRespDataList.get();
  std::unique_ptr<TSMSReportDataList> report;
  try {
    FSMS3Bridge->OpenConnection(FSmsUserName, FSmsPassword, FMSISDN);
    report = FSMS3Bridge->GetVedavaRi(FQuroSessionId, FOriginator, FMSISDN, {}, {},
                                      FormatSMSReportDate(SDate), FormatSMSReportDate(EDate));
  } catch (...) {
    try {
      FSMS3Bridge->CloseConnection();
    } catch (const std::exception&) {
      // The first failure is the one to report.
    }
    throw;
  }
  FSMS3Bridge->CloseConnection();
  if (!report) return;

  int number = 0;
  for (const auto& entry : report->Items()) {
    ++number;
    if (OnUpdatingMessage) OnUpdatingMessage(*this, number, total);
    const int status = entry->Status();
    if (status != -10 && status != -1 && status != 0 && status != 1) continue;
    const QString delivery = entry->DeliveryDate().isEmpty() ? " NULL " : SQLQuotedStr(entry->DeliveryDate());
    const QString queue = QString::number(entry->QueueId());
    if (IsOracle())
      ExecuteSQL("UPDATE SMSTRA TMP  SET DURUM = " + QString::number(status) + "," +
                 " ILETILMETARIHI = " + delivery +
                 " WHERE TMP.INCKEYNO = ( SELECT TRAINCKEYNO FROM SMSLOG WHERE QUEUEID = " + queue + " )");
    else
      ExecuteSQL("UPDATE SMSTRA SET DURUM = " + QString::number(status) + "," +
                 " ILETILMETARIHI = " + delivery + " FROM SMSTRA TMP " +
                 " INNER JOIN SMSLOG ON (TMP.INCKEYNO = SMSLOG.TRAINCKEYNO) " +
                 " WHERE SMSLOG.QUEUEID = " + queue);
  }
}
