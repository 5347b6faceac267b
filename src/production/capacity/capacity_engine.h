#pragma once

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

#include "production/capacity/capacity_model.h"
#include "production/capacity/capacity_options.h"

class TCapacityReceteGetirEngine;
class TKavProfiler;
class TStringRecordEngine;

// The finite-capacity planner's model of the plant over the horizon: stations and machines, periods, and one
// container of machine time for each machine and period, with the lookups and load ratios over them. A run
// sets it up in this order: InitializeOperations, InitializePeriods, InitializeMachines,
// InitializeContainers, and PrepareListOfPeriodList when the result pages are wanted.
class TCapacityEngine {
 public:
  TCapacityEngine(TCapacityOptions& options, TStringRecordEngine& strings, TKavProfiler* profiler = nullptr);
  ~TCapacityEngine();
  TCapacityEngine(const TCapacityEngine&) = delete;

  void InitializeOperations();
  // Clears the machines too, which therefore come after the periods.
  void InitializePeriods();
  void InitializeMachines();
  void InitializeContainers();
  void PrepareListOfPeriodList();
  // Hands the master schedule's stock keys to the recipe fetch.
  void InitializeForMps(const QStringList& stocks);
  void ReSetForFreezeMpsPeriods();
  // Forgets every placement; the pieces are the requirements'.
  void clearContainerItemList();
  void clearForMps();
  bool controlKayit() const { return !periods_.empty(); }

  TCapacityPeriodItem* getPeriodItem(int period, int year) const;
  TCapacityPeriodItem* getPeriodFromPeriodNo(int period) const;
  TCapacityContainer* getCapacityContainer(const TCapacityCenter* center,
                                           const TCapacityPeriodItem* period) const;
  TCapacityContainer* getNextContainer(TCapacityContainer* container) const;
  TCapacityContainer* getPreviousContainer(TCapacityContainer* container) const;
  TCapacityContainer* getAvailableCapacityContainer(const TCapacityCenter* center,
                                                    TCapacityPeriodItem* period, bool forward) const;
  static double getRemainingCapacity(const TCapacityContainer* container);
  static double getRemainingCapacityRatio(const TCapacityContainer* container);
  static double getRemainingContainerItemUsage(const TCapacityContainerItem* item);
  static double getUsedQuantity(TCapacityContainer* container, const TCapacityContainerItem* item);

  // Load percentages: used over total machine time, 0 without capacity.
  double calculateContainerCapacityRatio(const TCapacityContainer* container) const;
  double calculateCapacityCenterCapacityRatio(const TCapacityCenter* center) const;
  double calculateCapacityCenterPeriodCapacityRatio(const TCapacityCenter* center,
                                                    const TCapacityPeriodItem* period) const;
  double calculateCapacityCenterPeriodListCapacityRatio(
      const TCapacityCenter* center, const std::vector<TCapacityPeriodItem*>& periods) const;
  double calculatePeriodItemCapacityRatio(const TCapacityPeriodItem* period) const;
  double calculatePeriodItemListCapacityRatio(const std::vector<TCapacityPeriodItem*>& periods) const;
  double calculateStationCapacityRatio(const QString& station) const;
  // Gives an unlimited subcontractor with nothing placed no capacity from here on.
  double calculateStationPeriodCapacityRatio(const QString& station, const TCapacityPeriodItem* period);
  double calculateStationPeriodListCapacityRatio(const QString& station,
                                                 const std::vector<TCapacityPeriodItem*>& periods) const;
  double calculateFactoryCapacityRatio() const;
  // The colour of a load as an SQL string literal, for page script.
  QString getColorOfRatio(double ratio) const;
  QString getMachineName(const TCapacityCenter* center) const;
  QString getMachineDescription(const TCapacityCenter* center) const;
  // Tooltip attributes of the result pages.
  static QString getStationTitle(const QString& code, const QString& name, const QString& date);
  static QString getMachineTitle(const QString& name, const QString& description);

  // Whether the centre is a subcontractor that never fills up.
  static bool ControlForInfFason(const TCapacityCenter* center);

  const std::vector<std::unique_ptr<TCapacityPeriodItem>>& PeriodList() const { return periods_; }
  const std::vector<std::vector<TCapacityPeriodItem*>>& ListOfPeriodList() const { return period_groups_; }
  const std::vector<std::unique_ptr<TCapacityCenter>>& Centers() const { return centers_; }
  TCapacityCenter* Machine(const QString& key) const { return machines_.value(key); }
  const std::vector<std::unique_ptr<TStation>>& Stations() const { return stations_; }
  TStation* Station(const QString& code) const { return station_dict_.value(code); }
  TOperationRecord* Operation(const QString& code) const { return operations_.value(code); }
  TCapacityReceteGetirEngine& RecipeEngine() { return *recipes_; }
  TCapacityOptions& Options() { return options_; }

  std::vector<std::unique_ptr<TCapacityRequirementItem>> FCapacityRequirementItemList;
  bool FAllSelectedRequirementsProcessed = true;

 private:
  TCapacityCenter* AddCenter(std::unique_ptr<TCapacityCenter> center, const QString& station_name);
  template <typename Test>
  double Ratio(Test&& test) const;

  TCapacityOptions& options_;
  TStringRecordEngine& strings_;
  TKavProfiler* profiler_;
  std::unique_ptr<TKavProfiler> own_profiler_;
  std::vector<std::unique_ptr<TCapacityPeriodItem>> periods_;
  QHash<QString, TCapacityPeriodItem*> period_dict_;
  std::vector<std::vector<TCapacityPeriodItem*>> period_groups_;
  std::vector<std::unique_ptr<TCapacityCenter>> centers_;  // in load order
  QHash<QString, TCapacityCenter*> machines_;              // by centre key
  std::vector<std::unique_ptr<TStation>> stations_;
  QHash<QString, TStation*> station_dict_;
  std::vector<std::unique_ptr<TCapacityContainer>> containers_;
  QHash<QString, TOperationRecord*> operations_;
  std::vector<std::unique_ptr<TOperationRecord>> operation_records_;
  int next_item_id_ = 1;
  std::unique_ptr<TCapacityReceteGetirEngine> recipes_;
};
