#pragma once

#include <QString>
#include <QVariant>
#include <memory>

#include "platform/base/date_time.h"
#include "scripting/engine/automation_object.h"

class SMSKopru;

// One batch of SMS messages for a script. A sending that succeeds empties the batch, so that a second one
// sends only what was added since.
class KavrelCoreSMS : public TSessionAutomationObject {
  Q_OBJECT

 public:
  KavrelCoreSMS(IStackGlobal stack_global, const QString& reference, TDateTime begin_date, TDateTime end_date,
                bool in_transaction);
  ~KavrelCoreSMS() override;

  Q_INVOKABLE void MesajEkle(const QString& content, const QString& phone, const QString& customer_code,
                             const QString& receiver);
  Q_INVOKABLE void TekMesajGonder(const QString& reference, const QVariant& send_date,
                                  const QVariant& end_date, const QString& content, const QString& phone,
                                  const QString& customer_code, const QString& receiver);
  Q_INVOKABLE void MesajlariGonder();
  // The same two, answering the error's text instead of failing; empty when all went well.
  Q_INVOKABLE QString TekMesajGonderEx(const QString& reference, const QVariant& send_date,
                                       const QVariant& end_date, const QString& content, const QString& phone,
                                       const QString& customer_code, const QString& receiver);
  Q_INVOKABLE QString MesajlariGonderEx();

  // Not for scripts.
  SMSKopru& Queue() { return *queue_; }
  void Send();

 private:
  QString reference_;
  TDateTime begin_date_;
  TDateTime end_date_;
  std::unique_ptr<SMSKopru> queue_;
  int counter_ = 1;
  bool in_transaction_;
};
