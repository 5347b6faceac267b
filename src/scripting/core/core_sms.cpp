#include "scripting/core/core_sms.h"

#include "core/session/session.h"
#include "scripting/core/core_library.h"
#include "services/sms/sms_queue.h"

namespace {

constexpr char kFailed[] = "Mesaj gönderimi başarısız.";

}  // namespace

KavrelCoreSMS::KavrelCoreSMS(IStackGlobal stack_global, const QString& reference, TDateTime begin_date,
                             TDateTime end_date, bool in_transaction)
    : TSessionAutomationObject(std::move(stack_global)),
      reference_(reference),
      begin_date_(begin_date),
      end_date_(end_date),
      in_transaction_(in_transaction) {
  const SessionScope session(StackGlobal());
  queue_ = std::make_unique<SMSKopru>(Session().Kavrel_Modul, Session().Kavrel_Program, reference);
  queue_->yeniMesajOturumu(begin_date, end_date);
}

KavrelCoreSMS::~KavrelCoreSMS() {
  const SessionScope session(StackGlobal());
  queue_.reset();
}

void KavrelCoreSMS::MesajEkle(const QString& content, const QString& phone, const QString& customer_code,
                              const QString& receiver) {
  InSession([&] {
    queue_->MesajEkle(content, phone, counter_, customer_code, receiver, QChar(0));
    ++counter_;
  });
}

void KavrelCoreSMS::Send() {
  const SessionScope session(StackGlobal());
  try {
    queue_->MesajlariGonder(in_transaction_, true, false);
  } catch (const std::exception& error) {
    // What the service has answered must not go out again with the next sending.
    queue_->DropSentMessages(false);
    throw Exception(QString(kFailed) + "\r\n" + ExceptionText(error));
  }
  queue_->DropSentMessages(true);
  counter_ = 1;
}

void KavrelCoreSMS::MesajlariGonder() {
  Call([&] { Send(); });
}

QString KavrelCoreSMS::MesajlariGonderEx() {
  try {
    Send();
    return {};
  } catch (const std::exception& error) {
    return ExceptionText(error);
  }
}

void KavrelCoreSMS::TekMesajGonder(const QString& reference, const QVariant& send_date,
                                   const QVariant& end_date, const QString& content, const QString& phone,
                                   const QString& customer_code, const QString& receiver) {
  Call([&] {
    const TDateTime begin = ScriptDate(send_date);
    const TDateTime end = ScriptDate(end_date);
    KavrelCoreSMS single(StackGlobal(), reference, begin, end, in_transaction_);
    single.queue_->MesajEkle(content, phone, single.counter_++, customer_code, receiver, QChar(0));
    single.Send();
  });
}

QString KavrelCoreSMS::TekMesajGonderEx(const QString& reference, const QVariant& send_date,
                                        const QVariant& end_date, const QString& content,
                                        const QString& phone, const QString& customer_code,
                                        const QString& receiver) {
  try {
    KavrelCoreSMS single(StackGlobal(), reference, ScriptDate(send_date), ScriptDate(end_date),
                         in_transaction_);
    {
      const SessionScope session(StackGlobal());
      single.queue_->MesajEkle(content, phone, single.counter_++, customer_code, receiver, QChar(0));
    }
    single.Send();
    return {};
  } catch (const std::exception& error) {
    return ExceptionText(error);
  }
}
