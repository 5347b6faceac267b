#pragma once

#include <QProcess>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <map>
#include <memory>

#include "core/baselib/sql_dialect.h"
#include "core/baselib/texts.h"
#include "platform/base/date_time.h"
#include "production/mrp/carried_balance.h"
#include "production/mrp/mrp_records.h"
#include "production/mrp/process_options.h"
#include "production/mrp/stock_planning.h"

class IRedisDictionary;
class TPlanKayitlariEngine;
class TSaticiTkvmEng;
class TSipSaticiBase;
class TStokUrmBaseEngine;
class TXQuery;

// Inserts the rows into the table on the session's connection, all or none.
void InsertMrpRows(const QString& table, const QStringList& columns, std::vector<std::vector<QVariant>> rows);

// A run of the MRP.
class IMRPProcess {
 public:
  virtual ~IMRPProcess() = default;
  // False when there was no plan row to run on.
  virtual bool Calistir() = 0;
};

// What every MRP run holds: its options, engines and work sets; the factory calendar, lead-time shifts and
// the order policy; the previous results and the header, and the writing of the lines and links.
class TMRPProcessBase : public IMRPProcess {
 public:
  explicit TMRPProcessBase(TMRPProcessOptions& options);
  ~TMRPProcessBase() override;

  // Prepares the plan query, the engines and the work stores; the run calls it first.
  virtual void InitBeforeMGP();

  // Deletes the previous results and writes the header; without options the option columns stay out. The
  // header's run time is the moment the run started (StartRunClock), else now.
  void ClearMRPTables(const TMRPProcessOptions* options);
  void StartRunClock() { run_started_ = Now(); }
  virtual void DeleteResultRows();
  void WriteMrpRows();
  void WriteDetailRows(bool by_order, bool by_order_line, bool supplier_by_order,
                       bool supplier_by_order_line);

  static QString GetPlanQuery(bool has_balance_column, bool min_stock, bool family_support,
                              bool variants_unchecked, bool third_condition, TDateTime start, TDateTime end,
                              const QString& plant);
  QString GetPlanQuery() const;
  virtual void OpenPlanQuery();
  void DetectBalanceColumn();
  static TFaturaParametreOkumaTipi GetFaturaParamOkumaTipi();

  // The delivery date for a need date: transport time and loading days.
  static TDateTime FindTesTar(TDateTime need, int transport_days, QChar loading_kind, int loading_day,
                              const QString& extra_info, const QString& stock, const QString& variant,
                              const QString& account);
  static TDateTime FindTesTar(const TStokCari& supplier, TDateTime need, const QString& stock,
                              const QString& variant, const QString& account);
  static TDateTime FindTesTar(const TStokMas& stock, TDateTime need);
  // The quantity to order for a wish under the supplier's policy; a capacity of 0 or below is none.
  static double SipVerPolitika(double wish, double minimum, const QString& policy, double lot_size,
                               double capacity, bool top_level_mps);

  void LoadFactoryCalendar(TDateTime start, TDateTime end);
  TDateTime ShiftByProductionTime(bool forward, double quantity, double batch, double extra_time,
                                  double time_per_batch, TDateTime date);
  TDateTime ShiftBySupplierCalendar(const QString& supplier, bool backward, double extra_days,
                                    double quantity, double batch, double time_per_batch, TDateTime date);

  void AddToBranch(const QString& code, const QString& variant) { branch_.insert(BranchKey(code, variant)); }
  void RemoveFromBranch(const QString& code, const QString& variant) {
    branch_.remove(BranchKey(code, variant));
  }
  bool IsInBranch(const QString& code, const QString& variant) const {
    return branch_.contains(BranchKey(code, variant));
  }
  static QString MakeMrpKey(int day, const QString& code, const QString& variant);
  static QString MakeDetailKey(const QString& item, const QString& item_variant, int day,
                               const QString& parent, const QString& parent_variant, int parent_day,
                               const QString& top, const QString& top_variant, int top_day,
                               const QString& order, int order_line);

  bool SecondCondition() const { return has_family_support_ && !variants_unchecked_; }
  bool ThirdConditionNothingChk() const { return !has_family_support_ && !variants_unchecked_; }

  // Where the run stands, for a progress line.
  std::function<void(const QString&)> OnWriteStatusBarInfo;

 protected:
  virtual std::unique_ptr<TStokUrmBaseEngine> CreateUrmEngine() = 0;
  virtual std::unique_ptr<TBakiyeEngine> CreateBalanceEngine() = 0;
  virtual std::unique_ptr<TSipSaticiBase> CreateSupplierEngine() = 0;

  static QString BranchKey(const QString& code, const QString& variant) {
    return DBUpperCase(code) + '\x1f' + DBUpperCase(variant);
  }

  TMRPProcessOptions& options_;
  std::unique_ptr<TStringRecordEngine> own_strings_;
  TStringRecordEngine& strings_;
  std::map<int, int> factory_calendar_;  // day to its shifts
  std::unique_ptr<TSaticiTkvmEng> supplier_calendars_;
  std::unique_ptr<TBakiyeEngine> balances_;
  std::unique_ptr<TXQuery> tmp_query_;
  std::unique_ptr<TXQuery> plan_query_;
  std::unique_ptr<TSipSaticiBase> suppliers_;
  std::unique_ptr<TStokCariEngine> stocks_;
  std::unique_ptr<TStokCariEngine> family_stocks_;
  std::unique_ptr<TStokUrmBaseEngine> recipes_;
  std::unique_ptr<TMrpTree> mrp_tree_;
  std::unique_ptr<TDetailTree> detail_tree_;
  std::unique_ptr<IRedisDictionary> mrp_tree_store_;
  std::unique_ptr<IRedisDictionary> detail_tree_store_;
  std::unique_ptr<TPlanKayitlariEngine> planning_records_;
  QSet<QString> branch_;

  TDateTime start_ = 0, end_ = 0;
  bool max_stock_ = false;
  bool has_family_support_ = false;
  QString family_variant_;
  bool variants_unchecked_ = false;
  bool has_balance_column_ = false;
  bool reservation_system_ = false;
  bool alternatives_check_ = false;
  bool revisions_check_ = false;
  bool by_products_ = false;
  bool for_iup_ = false;
  bool detailed_ = false;
  bool min_stock_ = false;
  QString plant_;
  bool factory_calendar_check_ = false;
  bool supplier_calendar_check_ = false;

  // The plan row in progress.
  QString top_item_, top_variant_, top_order_, top_work_order_;
  TDateTime top_date_ = 0;
  int top_order_line_ = 0;
  bool plan_balance_check_ = false;
  int config_id_ = 0;

 private:
  TDateTime run_started_ = 0;  // the moment the run started, for the header
  void UpdateMGPMASRow(const TMRPProcessOptions* options);
  void InsertMGPMASRow(const TMRPProcessOptions* options);
  QString HeaderValues(const TMRPProcessOptions* options, bool for_update) const;
  void StartRedisServer();
  void StartPrivateRedisServer();
  void StopRedisServer();
  TDateTime NextWorkingDay(bool forward, TDateTime date, bool& exhausted) const;

  // The local server that this run started, and ends.
  std::unique_ptr<QProcess> redis_server_;
  // Where the run's stores find their server.
  QString redis_host_;
  quint16 redis_port_ = 0;
  // The folder of a server of the run's own, which holds what it writes and goes with it.
  std::unique_ptr<QTemporaryDir> redis_folder_;
};
