#pragma once

#include <QMap>
#include <QStringList>
#include <vector>

#include "stock/warehouses/warehouse_locks.h"

// The usage locks of one warehouse while the lock tab edits them, and the triggers that enforce them.
//
//   TDepoKilitManager locks(operations);
//   locks.RefreshDepoKilitList(1);
//   locks.Locks().push_back(NewDepoKilit(1));  // Status insert
//   if (locks.DepoKilitKaydet()) locks.CreateTriggerObject(false);
class TDepoKilitManager {
 public:
  // The operations as "ISLEM_TIPI=caption" lines; they give the captions of the loaded locks.
  explicit TDepoKilitManager(QStringList operations = {});

  const std::vector<TDepoKilitMapping>& Mappings() const { return mappings_; }
  std::vector<TDepoKilitMapping> MappingsOf(const QString& table) const;

  // Loads the locks of the warehouse unless it is the one loaded; unsaved edits of another are dropped.
  void RefreshDepoKilitList(int warehouse);
  // Reads the locks of the loaded warehouse again, dropping unsaved edits.
  void ReloadDepoKilitList();
  int DepoKodu() const { return warehouse_; }
  std::vector<TDepoKilit>& Locks() { return locks_; }
  const std::vector<TDepoKilit>& Locks() const { return locks_; }
  // The caption of an operation; empty when it is not listed.
  QString IslemTipAcik(int operation) const { return operations_.value(operation); }
  bool HasOperation(int operation) const { return operations_.contains(operation); }

  bool CheckDepoKilitChanged() const;
  // Takes the lock out of the list; a saved one is deleted at the next save.
  void DeleteDepoKilitData(int index);
  // The operations of the listed and the deleted locks, with "," between them.
  QString GetDistinctDepoKilitIslemTip();

  // Stores the deletions and the changed locks in one transaction. True when there was something to store;
  // false, with nothing stored and nothing marked, when there was nothing. A database error rolls everything
  // back, keeps every lock's state and propagates.
  bool DepoKilitKaydet();

  // Creates, replaces or drops the triggers of the tables whose operations were touched since the last run,
  // or of every mapped table.
  void CreateTriggerObject(bool for_all);
  TTriggerCheckResultType CheckTriggerConditionByTableName(const QString& table) const;
  TTriggerCheckResultType CheckTriggerObject(const QString& table) const;
  void InternalCreateTriggerObject(const QString& table);
  void DropTriggerByTableName(const QString& table);

 private:
  void PrepareDepoKilitList(int warehouse);
  void AddDistinctIslemTip(int operation);

  QMap<int, QString> operations_;
  std::vector<TDepoKilitMapping> mappings_;
  std::vector<TDepoKilit> locks_;
  QList<int> delete_keys_;
  QStringList distinct_operations_;
  int warehouse_ = -1;
};
