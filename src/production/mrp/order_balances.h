#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include "platform/base/date_time.h"

// The open quantities of a stock's purchase orders, work orders and requests in a window of days, summed over
// the company and the further companies of the run, and remembered for the run.
class TSipEngine {
 public:
  explicit TSipEngine(const QStringList* companies);

  // Always true; the three balances then hold what was asked for, 0 for the rest.
  bool FindIt(const QString& stock, const QString& variant, TDateTime from, TDateTime to, TDateTime mrp_start,
              bool work_orders, bool purchase_orders, const QString& work_order_1,
              const QString& work_order_2, const QString& excluded_1, const QString& excluded_2,
              bool requests, const QString& plant);

  double SipMiktar() const { return orders_; }
  double IsemMiktar() const { return work_orders_; }
  double TalepMiktar() const { return requests_; }

  // With family support the variant takes no part.
  bool HasFamilySupport = false;
  QString FamilyYapKod;

 private:
  double Sum(const QString& sql, const QStringList& texts);

  const QStringList* companies_;
  QString order_sql_, work_order_sql_, request_sql_;
  double orders_ = 0, work_orders_ = 0, requests_ = 0;
  QHash<QString, QString> cache_;
};
