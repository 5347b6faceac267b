#pragma once

#include <QObject>
#include <functional>
#include <vector>

#include "platform/data/dataset.h"

class TDataLink;

// Stands between a dataset and its controls. Datasets, sources and links may be destroyed in any order.
class TDataSource : public QObject {
 public:
  explicit TDataSource(QObject* owner = nullptr);
  ~TDataSource() override;

  TDataSet* DataSet() const { return dataset_; }
  void SetDataSet(TDataSet* dataset);
  bool Enabled() const { return enabled_; }
  // A disabled source looks closed to its controls.
  void SetEnabled(bool enabled);
  TDataSetState State() const { return state_; }
  // Puts a browsing dataset into editing when AutoEdit allows.
  void Edit();

  bool AutoEdit = true;
  std::function<void()> OnStateChange;
  // The field that changed; null when the whole row did.
  std::function<void(TField*)> OnDataChange;
  std::function<void()> OnUpdateData;

 private:
  friend class TDataSet;
  friend class TDataLink;

  void HandleEvent(DataEvent event, TField* field);
  void UpdateState();
  void ShowStateAndRow();
  void FocusControl(TField& field);
  void ForEachLink(const std::function<void(TDataLink&)>& visit);
  // Called by a dying dataset: the controls are not told, since their window may be dying too.
  void DataSetDestroyed();

  TDataSet* dataset_ = nullptr;
  bool enabled_ = true;
  TDataSetState state_ = dsInactive;
  // While the links hear of a state that a new row comes with.
  bool row_follows_ = false;
  std::vector<TDataLink*> links_;
  // Counts the links bound and unbound, so that a walk of them knows whether a handler changed them.
  quint64 link_changes_ = 0;
};
