#include "platform/data/data_source.h"

#include <QScopedValueRollback>
#include <QVarLengthArray>

#include "platform/data/data_link.h"

TDataSource::TDataSource(QObject* owner) : QObject(owner) {}

TDataSource::~TDataSource() {
  if (dataset_) std::erase(dataset_->sources_, this);
  for (TDataLink* link : links_) {
    link->source_ = nullptr;
    link->Disconnected();
  }
}

void TDataSource::DataSetDestroyed() {
  dataset_ = nullptr;
  state_ = dsInactive;
  for (TDataLink* link : links_) link->Disconnected();
}

void TDataSource::SetDataSet(TDataSet* dataset) {
  if (dataset == dataset_) return;
  if (dataset_) std::erase(dataset_->sources_, this);
  dataset_ = nullptr;
  UpdateState();
  dataset_ = dataset;
  if (dataset_) dataset_->sources_.push_back(this);
  UpdateState();
  HandleEvent(DataEvent::kDataSetChange, nullptr);
}

void TDataSource::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  UpdateState();
  HandleEvent(DataEvent::kDataSetChange, nullptr);
}

void TDataSource::Edit() {
  if (AutoEdit && state_ == dsBrowse && dataset_->CanModify()) dataset_->Edit();
}

void TDataSource::ForEachLink(const std::function<void(TDataLink&)>& visit) {
  // A handler may bind and unbind controls: the links of the start are visited while they are bound. Each is
  // looked for among the bound ones only once a handler has bound or unbound one.
  const QVarLengthArray<TDataLink*, 32> links(links_.begin(), links_.end());
  const quint64 changes = link_changes_;
  for (TDataLink* link : links)
    if (link_changes_ == changes || std::ranges::count(links_, link) > 0) visit(*link);
}

void TDataSource::UpdateState() {
  const TDataSetState state = enabled_ && dataset_ ? dataset_->State() : dsInactive;
  if (state == state_) return;
  state_ = state;
  ForEachLink(&TDataLink::UpdateState);
  if (OnStateChange) std::function{OnStateChange}();
}

// The links that become active leave showing the row to the change of the row that follows at once.
void TDataSource::ShowStateAndRow() {
  {
    const QScopedValueRollback following(row_follows_, true);
    UpdateState();
  }
  HandleEvent(DataEvent::kDataSetChange, nullptr);
}

void TDataSource::FocusControl(TField& field) {
  bool focused = false;
  ForEachLink([&](TDataLink& link) { focused = focused || link.FocusControl(field); });
}

void TDataSource::HandleEvent(DataEvent event, TField* field) {
  if (event == DataEvent::kStateChange) return UpdateState();
  if (state_ == dsInactive) return;
  if (event == DataEvent::kFocusControl) return FocusControl(*field);
  ForEachLink([&](TDataLink& link) { link.HandleEvent(event, field); });
  if (event == DataEvent::kUpdateRecord) {
    if (OnUpdateData) OnUpdateData();
  } else if (OnDataChange) {
    // The handler may detach itself while it runs.
    std::function{OnDataChange}(field);
  }
}
