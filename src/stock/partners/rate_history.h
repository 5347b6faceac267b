#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "platform/base/date_time.h"

// How the order rates of a stock were shared among its partners over the start dates of their records.
struct RateHistory {
  struct Partner {
    int branch = -1;
    QString account;
    QString name;
    std::vector<std::optional<double>> rates;  // by start date; empty where no record starts then
  };
  std::vector<TDateTime> dates;   // in order
  std::vector<Partner> partners;  // in order of first appearance
  // By start date: what each partner's rate in force then adds up to.
  std::vector<double> totals;
};

RateHistory ReadRateHistory(const QString& stock);
