#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <memory>
#include <vector>

#include "production/capacity/capacity_model.h"
#include "production/capacity/capacity_options.h"

class TCapacityReceteGetirEngine;
class TMRPSipProcessData;
class TSonucBaseData;
class TSonucMRPProcessBaseData;
class TERPSubcontractorLogistic;
class TERPSubcontractorLogisticEngine;
class TKavProfiler;
struct TCapacityReceteKalem;
struct TKullanimData;
struct TMRPProcessIsemriOptions;
struct TMRPProcessOptions;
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

  // The record builders. A period follows the one given or, without one, the period of its own number and
  // year, if any; the start moves on to the next period. A centre is a machine of its station, entered in
  // the lookups; a container is entered nowhere.
  std::unique_ptr<TCapacityPeriodItem> prepareCapacityPeriodItem(int index, int number, int year,
                                                                 TDateTime& start, TPeriodType kind,
                                                                 TCapacityPeriodItem* previous);
  TCapacityCenter* PrepareCapacityCenter(const QString& id, const QString& name, int count, bool dummy,
                                         const QString& station_id, const QString& station_name);
  static std::unique_ptr<TCapacityContainer> PrepareCapacityContainer(int period_no, int period_year,
                                                                      TCapacityContainerType type,
                                                                      double total, double used,
                                                                      TCapacityPeriodItem* period,
                                                                      TCapacityCenter* center);

  void InitializeOperations();
  // Clears the machines too, which therefore come after the periods.
  void InitializePeriods();
  void InitializeMachines();
  void InitializeContainers();
  void PrepareListOfPeriodList();
  // Hands the master schedule's stock keys to the recipe fetch.
  void InitializeForMps(const QStringList& stocks);
  // Hands the requirements to the recipe fetch for the MRP.
  void InitializeForMrp();
  void ReSetForFreezeMpsPeriods();
  // Frees the model with its recipe fetch: the engine plans nothing after it.
  void clearForEkr();
  // Forgets the error pieces that the engine made itself.
  void clearHataListTemp();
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

  // The result pages, written as files of the temporary folder; each answers its file's path.
  QString CreateHTMLAndURLForSonuc();
  QString CreateHTMLAndURLForSonuc2();
  QString CreateHTMLAndURLForIstasyonDetail(const QString& station);
  const QString& LastHtmlPath() const { return last_html_path_; }
  const QString& HomeHtmlPath() const { return home_html_path_; }

  // Whether the centre is a subcontractor that never fills up.
  static bool ControlForInfFason(const TCapacityCenter* center);
  // Whether an operation is given and runs at a subcontractor.
  static bool FasonControl(const TCapacityRotaOperation* operation, const TCapacityCenter* center);
  // Whether the container is a subcontractor's with a production capacity of its own.
  static bool capacitatedFasonControl(const TCapacityRotaOperation* operation,
                                      const TCapacityContainer* container);

  // Planning the requirements: every selected one of the list, or the current one of the master schedule.
  void InitializeCapacityReqResults();
  void PrepareMasterContainerItem();
  void PrepareMasterContainerItemForMps();
  void SetProcessedStatus();
  TCapacityRequirementItem* CapacityRequirementItem() const { return current_; }
  void SetCapacityRequirementItem(TCapacityRequirementItem* requirement) { current_ = requirement; }
  // The pieces that stayed unplaced, one for each product, stock and order, with the reason.
  const std::vector<TCapacityContainerItem*>& HataList() const { return errors_; }

  // Planning one use of a result of the MRP: a piece for each step of the result's route, made to be ready by
  // its delivery date under the work orders' quantity and date policies, or the pieces already placed for
  // the result shared with the use. Answers the piece that must be ready first, or none.
  TCapacityContainerItem* PrepareContainerItemForMrp(TSonucBaseData* result,
                                                     TCapacityContainerItem* neighbour,
                                                     TMRPSipProcessData* need, TKullanimData* use);
  // Withdraws every placed piece of one use of a result, with its machine time.
  void TakeOffCapacityContainerItem(std::vector<TCapacityContainerItem*>& pieces);
  // What the MRP calls when it takes a use of a result back: its pieces leave the machines, and the result
  // no longer counts them as planned.
  void GiveBackCapacity(TSonucMRPProcessBaseData& result, TKullanimData& use);
  // The work-order policies of the MRP, as the production parameters set them.
  const TMRPProcessIsemriOptions& IsemriOptions() const;

  // The shared records of the model, found or made.
  TStokKoduRecord* StockRecord(const QString& stock, const QString& variant, const QString& unit);
  TOperationRecord* OperationRecord(const QString& code);
  TIsemriNoRecord* WorkOrderRecord(const QString& number);
  TSipNoSipKontRecord* OrderRecord(const QString& number, int line);

  // Machine time of a quantity, and the quantity of a machine time; the set-up is shared over the lot.
  double calculateCapacityFromQuantity(const TCapacityRotaOperation* operation, double quantity,
                                       const TCapacityContainerItem* item) const;
  double calculateQuantityFromCapacity(const TCapacityRotaOperation* operation,
                                       const TCapacityContainerItem* item, double capacity) const;
  double ViewUsageAfterInsert(const TCapacityContainer* container, const TCapacityContainerItem* item,
                              const TCapacityRotaOperation* operation) const;
  double calculateTotalContainerItemRequirement(const std::vector<TCapacityRotaOperation*>& operations,
                                                const TCapacityPeriodItem* period,
                                                const TCapacityContainerItem* item) const;

  // Placing one piece of one routing step, backwards from its need; the placed piece, or none.
  TCapacityContainerItem* FindSuitablePeriod2(const std::vector<TCapacityRotaOperation*>& operations,
                                              TCapacityContainerItem*& item, const QString& parent_variant,
                                              const QString& parent_code);
  TCapacityContainer* findSuitableMachine(TCapacityPeriodItem* period,
                                          const std::vector<TCapacityRotaOperation*>& operations, bool force,
                                          TCapacityContainerItem* item);
  TCapacityContainerItem* InsertIntoSuitableMachine(TCapacityContainer* container,
                                                    TCapacityContainerItem*& item);
  // A new piece of a stock; without an order, that of the current requirement.
  TCapacityContainerItem* createCapacityContainerItem(const QString& stock, const QString& variant,
                                                      const QString& unit, TCapacityContainerItem* neighbour,
                                                      int year, int period, double quantity,
                                                      const QString& product, const QString& product_variant,
                                                      const QString& work_order = {},
                                                      TSipNoSipKontRecord* order = nullptr);
  // A piece with every field given; one made for an error stands in the error list, unplaced.
  TCapacityContainerItem* PrepareCapacityContainerItem(const TCapacityContainerItemValues& values);
  // A copy of a piece for a report that adds pieces up; it belongs to no requirement.
  TCapacityContainerItem* coppyCapacityContainerItemForCumulateReport(TCapacityContainerItem* item);
  void FreeAndNilContainerItem(TCapacityContainerItem*& item, TCapacityRequirementItem* requirement,
                               bool keep, bool pack);
  bool ControlForLotSizeAndMinSip(const TCapacityContainerItem* item) const;
  double setMinSipAndLotSize(const TCapacityContainerItem* item, bool down, double quantity) const;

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
  // A point of the result pages' time axis: a period, or the periods of a report period.
  struct TAxisPoint {
    std::vector<TCapacityPeriodItem*> periods;
    TDateTime start;
    int number;
    QString label;
  };
  std::vector<TAxisPoint> Axis() const;
  QString WritePage(const QStringList& lines, const QString& prefix, bool home);
  QStringList ChartHead(const QString& x_limits) const;
  void ChartLines(QStringList& page, const QString& id, const QString& points, double overall,
                  const QString& pie, const QString& chart) const;
  static void ChartTail(QStringList& page, const QString& row_click, const QString& total_click);
  void TableStart(QStringList& page, const QString& first_caption) const;
  void EntityRow(QStringList& page, bool over, const QString& link, const QString& detail_link,
                 const QString& id) const;
  void TotalRow(QStringList& page, const QString& height, bool over, const QString& caption,
                const QString& pie, const QString& chart) const;

  static QString StockKey(const TStokKoduRecord* stock);
  TCapacityContainerItem* NewItem();
  // A split-off piece of the source, filed with the requirement unless told not to.
  TCapacityContainerItem* CopyOf(const TCapacityContainerItem* source, double quantity, bool file = true);
  void InsertIntoRequirementItemContainerItemList(TCapacityContainerItem* item);
  TCapacityContainerItem* coppyCapacityContainerItem(const TCapacityContainer* container,
                                                     TCapacityContainerItem* item, double quantity);
  TCapacityContainerItem* coppyCapacityContainerItemForEquality(TCapacityContainerItem* item,
                                                                double capacity);
  TCapacityContainerItem* coppyCapacityContainerItemForFason(TCapacityContainerItem* item, double quantity);
  TCapacityContainerItem* FindContainterItem(const TCapacityContainer* container,
                                             const TCapacityContainerItem* item) const;
  bool ControlForMpsFreezePeriod(const TCapacityPeriodItem* period, const TCapacityContainerItem* item) const;
  TCapacityPeriodItem* findParentContainerItemPeriod(const QString& code, const QString& variant) const;
  TCapacityPeriodItem* findPreviousItemCapacityContainer(const TCapacityContainerItem* item,
                                                         TCapacityPeriodItem* period) const;
  TCapacityContainerItem* findAndInsertIntoSuitableMachineForDivision(
      TCapacityPeriodItem* demand, TCapacityPeriodItem* search, TCapacityContainerItem*& item,
      const std::vector<TCapacityRotaOperation*>& operations);
  TCapacityContainer* findSuitableMachineForHundredPercent(
      TCapacityPeriodItem* demand, TCapacityPeriodItem* search, TCapacityContainerItem* item,
      const std::vector<TCapacityRotaOperation*>& operations);
  TCapacityContainerItem* InsertIntoSuitablePeriod(TCapacityPeriodItem* period,
                                                   const std::vector<TCapacityRotaOperation*>& operations,
                                                   TCapacityContainerItem*& item);
  TCapacityContainerItem* DivideAndDoNotBalance(TCapacityPeriodItem* period,
                                                const std::vector<TCapacityRotaOperation*>& operations,
                                                TCapacityContainerItem*& item);
  TCapacityContainerItem* findAndInsertIntoSuitableMachineForUnBalancedDivision(
      TCapacityPeriodItem* period, const std::vector<TCapacityRotaOperation*>& operations,
      std::vector<TCapacityContainerItem*>& placed, TCapacityContainerItem*& item);
  void DistributeRemainingContainerItems(TCapacityContainerItem*& item, TCapacityPeriodItem* period,
                                         std::vector<TCapacityContainerItem*>& placed,
                                         const std::vector<TCapacityRotaOperation*>& operations);
  // A machine that can take a share of a rest in the period, with the operation it runs.
  struct TEqualShare {
    TCapacityRotaOperation* operation;
    TCapacityContainer* container;
  };
  // The machines that share a rest so that all finish together, and the machine time each one takes.
  double findEqualCapacityUsage(const TCapacityContainerItem* item, const TCapacityPeriodItem* period,
                                std::vector<TEqualShare>& containers,
                                const std::vector<TCapacityRotaOperation*>& operations) const;
  // The MRP side.
  void recalculateTotalQuantityBeforeDivide(const TSonucMRPProcessBaseData& result,
                                            const TOpKoduRecord* operation);
  void DivideAmongUses(TSonucMRPProcessBaseData& result, TKullanimData& use, const TOpKoduRecord* operation,
                       const QString& work_order);
  static TCapacityContainerItem* EarliestPieceOf(const TKullanimData& use);
  QStringList PlacedOperationKey(const QString& order, int line, const TStokKoduRecord* stock,
                                 TDateTime date) const;
  void AddErrorList(TCapacityRequirementItem* requirement, TCapacityContainerItem* item,
                    TOpKoduRecord* operation, const QString& variant, const QString& stock,
                    TCapacityErrorType kind);
  TCapacityContainerItem* PrepareOperationMachineList(const TCapacityReceteKalem* line,
                                                      const QString& parent_code,
                                                      TCapacityContainerItem* parent, int year, int period,
                                                      double quantity, const QString& parent_variant);
  void PrepareContainerItem(const QString& code, const QString& variant, TCapacityContainerItem* parent,
                            int year, int period, double quantity, QSet<QString>& path);
  // Lot sizes and minimum orders.
  double calculateAvailableCapacity(const std::vector<TCapacityRotaOperation*>& operations,
                                    const TCapacityPeriodItem* period,
                                    const TCapacityContainerItem* item) const;
  double calculateUsedCapacityGivenItem(const std::vector<TCapacityRotaOperation*>& operations,
                                        const TCapacityPeriodItem* period,
                                        const TCapacityContainerItem* item) const;
  double calculateFreeItemCapacity(TCapacityPeriodItem* period, const TCapacityContainerItem* item);
  void distributeFreeQuantityToContainerItems(const std::vector<TCapacityRotaOperation*>& operations,
                                              TCapacityPeriodItem* period, double surplus,
                                              const TCapacityContainerItem* item);
  TCapacityContainerItem* findAndInsertIntoSuitableMachineForLotAndMinSip(
      TCapacityPeriodItem* demand, const std::vector<TCapacityRotaOperation*>& operations, bool fill,
      TCapacityContainerItem*& item);
  // Subcontractors and ovens.
  TCapacityContainerItem* PlaceOnSpecialMachine(TCapacityContainer* container, TCapacityPeriodItem* period,
                                                TCapacityContainerItem*& item);
  TCapacityContainer* findPreviousDateAsFasonPolicy(const std::vector<TERPSubcontractorLogistic*>& entries,
                                                    TCapacityContainer* container,
                                                    std::vector<TERPSubcontractorLogistic*>* chosen,
                                                    TERPSubcontractorLogistic*& entry);
  void SpreadOverDays(TCapacityContainerItem*& item, TCapacityContainer* from, int days);
  TCapacityContainerItem* InsertIntoSuitableMachineFason(TCapacityContainer* container,
                                                         TCapacityContainerItem*& item);
  TCapacityContainerItem* InsertIntoSuitableMachineInfFason(TCapacityContainer* container,
                                                            TCapacityContainerItem*& item);
  TCapacityContainerItem* InsertIntoSuitableMachineCapacitatedFason(TCapacityContainer* container,
                                                                    TCapacityContainerItem*& item);
  TCapacityContainerItem* InsertIntoSuitableMachineOwen(TCapacityContainer* container,
                                                        TCapacityContainerItem*& item);
  TCapacityContainerItem* InsertIntoSuitableMachineContOwen(TCapacityPeriodItem* period,
                                                            TCapacityContainerItem*& item);

  TCapacityCenter* AddCenter(std::unique_ptr<TCapacityCenter> center, const QString& station_name);
  static double Ratio(const std::vector<const TCapacityContainer*>& containers, bool unlimited_by_use);
  // The containers of the station's centres, in all periods or in the listed ones.
  std::vector<const TCapacityContainer*> StationContainers(
      const QString& station, const std::vector<TCapacityPeriodItem*>* periods) const;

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
  QString last_html_path_, home_html_path_;
  TCapacityRequirementItem* current_ = nullptr;
  QHash<TCapacityContainerItem*, std::shared_ptr<TCapacityContainerItem>> items_;  // every piece, by itself
  std::vector<TCapacityContainerItem*> errors_;
  std::vector<std::unique_ptr<TCapacityContainerItem>> own_errors_;
  std::vector<std::unique_ptr<TCapacityRotaOperation>> error_operations_;
  QHash<QString, std::shared_ptr<TStokKoduRecord>> stock_records_;
  QHash<QString, std::shared_ptr<TIsemriNoRecord>> work_orders_;
  QHash<QString, std::shared_ptr<TSipNoSipKontRecord>> orders_;
  std::unique_ptr<TERPSubcontractorLogisticEngine> logistics_;
  std::unique_ptr<TCapacityReceteGetirEngine> recipes_;
  std::unique_ptr<TMRPProcessOptions> mrp_defaults_;  // whose work-order policies the MRP side follows
  // The machine each order's operation went on, by order number, line, stock, variant, date and operation:
  // under splitting over periods only, so that the pieces of one operation stay on one machine.
  TMemoryIndex<QString, TCapacityCenter> placed_operations_{6, false};
};
