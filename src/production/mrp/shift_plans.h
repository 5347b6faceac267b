#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <memory>
#include <vector>

#include "platform/base/date_time.h"

enum TERPActivityType { eatWorking, eatBreak, eatLunchBreak, eatStopping, eatOvertime };
// What a shift plan belongs to: the plant (its business unit), a station, a machine or a resource.
enum TERPRelatedType { ertPlantWork, ertStation, ertMachine, ertProductionResource };
enum TERPMachineType {
  emtSingleProcessor,
  emtMultipleProcessor,
  emtSubcontractor,
  emtOven,
  emtContinuousOven,
  emtAssemblyLine,
  emtManuelAssembly,
  emtBoiler,
  emtRobot
};

TERPMachineType MakineTipiCevir(int code);
bool IsWorkingActivity(TERPActivityType type, bool overtime);

class TERPShift;

// A part of a shift: work, a break or a stoppage, from a time to a time, perhaps into the next day.
struct TERPShiftActivity {
  bool IsFullTime = false;
  TDateTime StartTime = 0;
  QString Code;
  QString ShiftCode;
  TDateTime EndTime = 0;
  TERPActivityType ActivityType = eatWorking;
  QString Description;
  bool IsEndNextDay = false;
  const TERPShift* Shift = nullptr;
};

class TERPShift {
 public:
  TERPShift(QString code, QString description) : Code(std::move(code)), Description(std::move(description)) {}

  // The date with the first activity's start, the last one's end; 0 without activities.
  TDateTime StartTime(TDateTime date) const;
  TDateTime EndTime(TDateTime date) const;
  bool IsEndNextDay() const { return !activities.empty() && activities.back()->IsEndNextDay; }
  qint64 TotalWorkingTimeAsSecond(bool overtime) const;

  QString Code;
  QString Description;
  double TotalQuantity = 0;
  std::vector<std::unique_ptr<TERPShiftActivity>> activities;
};

// The shifts of the factory, read once each.
class TERPShiftEngine {
 public:
  // Null when there is no such shift.
  TERPShift* FindIt(const QString& code);
  TERPShift* AddSystemCreatedStopping();
  TERPShift* AddSystemCreatedSubcontractedShift();

 private:
  QHash<QString, std::shared_ptr<TERPShift>> shifts_;
};

// One shift plan row: the shifts that run on a week day (8: every day) between two dates.
struct TERPShiftPlan {
  struct Entry {
    QString ShiftCode;
    double TOPLAM_MIKTAR = 0;
  };
  TDateTime EndDate = 0;
  TERPRelatedType RelatedType = ertPlantWork;
  QString Code;
  int DayOfWeek = 8;
  TDateTime StartDate = 0;
  QString ReletedCode;
  std::vector<Entry> shifts;
};

// The shift plans of one version, and which of them holds for a plant, station, machine or resource on a day.
class TERPShiftPlanEngine {
 public:
  // The default version when the given one is 0; with `for_mps` the engine keeps shifts of its own.
  TERPShiftPlanEngine(bool prepare, bool for_mps, TERPShiftEngine* shifts, int version, bool overtime);

  TERPShiftPlan* FindIt(TERPRelatedType type, const QString& code, TDateTime date, int day_of_week,
                        const QString& station, TERPMachineType machine);
  bool IsWorkingTime(TDateTime moment, TERPRelatedType type, const QString& code, const QString& station);
  int TotalWorkingDayOnPeriod(TDateTime date, QChar period);
  std::vector<TDateTime> WorkingDayListOnPeriod(TDateTime date, QChar period);
  std::vector<TDateTime> WorkingDayListBetweenDates(TDateTime start, TDateTime end, TERPRelatedType type,
                                                    const QString& code, const QString& station);
  // Whether the version holds any plan.
  bool HasPlans() const { return !plans_.empty(); }
  bool OvertimeUsage = false;

 private:
  static QString Key(TERPRelatedType type, const QString& code);
  void FillTree();
  TERPShiftPlan* SystemPlan(std::vector<std::unique_ptr<TERPShiftPlan>>& list, TERPRelatedType type,
                            TDateTime day, int day_of_week, bool subcontracted);
  bool IsWorkingDay(TDateTime day, TERPRelatedType type, const QString& code, const QString& station);
  std::pair<TDateTime, TDateTime> PeriodBounds(TDateTime date, QChar period) const;
  QString Plant() const;

  bool for_mps_;
  int version_ = 0;
  std::unique_ptr<TERPShiftEngine> own_shifts_;
  TERPShiftEngine* shifts_;
  QHash<QString, std::shared_ptr<std::vector<std::unique_ptr<TERPShiftPlan>>>> plans_;
};
