#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "core/baselib/texts.h"
#include "production/capacity/capacity_engine.h"

struct TMRPProcessOptions;

// What a capacity run beside the MRP planned and wrote.
struct TCapacityRunResult {
  int requirements = 0;
  int unplaced = 0;  // pieces in the error list
  QStringList pages;
};

// A capacity run beside an MRP run: the plan rows of the run's horizon planned into the machines day by day,
// and the result pages copied into a folder. Made before the MRP runs, so that the run has the engine
// attached.
class TMrpCapacityRun {
 public:
  explicit TMrpCapacityRun(TMRPProcessOptions& mrp);
  ~TMrpCapacityRun();

  TCapacityRunResult PlanAndWritePages(const QString& folder);
  TCapacityEngine& Engine() { return *engine_; }

 private:
  TMRPProcessOptions& mrp_;
  TCapacityOptions options_;
  TStringRecordEngine strings_;
  std::unique_ptr<TCapacityEngine> engine_;
};
