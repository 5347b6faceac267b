/*
 * Remembers what one form wants on the shared record buttons, either a query with a mode or fixed
 * states, and passes it on only while that form is active. Apply takes the buttons over; Refresh,
 * run by the link's events, only updates buttons that already serve this query.
 */
#include "forms/services/record_binding.h"

#include "database/dataset/xquery.h"
#include "forms/base_form.h"
#include "forms/main_menu_module.h"

RecordBinding::RecordBinding(TBasisKavForm& form) : form_(form) {
  // The handler captures this, so the binding must stay at its address.
  link_.OnActiveChange = link_.OnEditingChange = link_.OnDataSetChange =
      link_.OnScroll = [this] { Refresh(); };
}

// The cast holds because Use is the only place that links a data source, and it takes a TXQuery.
TXQuery* RecordBinding::Query() const { return static_cast<TXQuery*>(link_.DataSet()); }

RecordButtons* RecordBinding::Buttons() const {
  return ActiveForm() == &form_ && form_.GetMainForm() ? &form_.GetMainForm()->Buttons() : nullptr;
}

void RecordBinding::Use(TXQuery& query, RecordMode mode) {
  own_states_.reset();
  mode_ = mode;
  if (Query() != &query) link_.SetDataSource(&query.Source());
  Apply();
}

void RecordBinding::UseCommands(const ButtonStates& states) {
  link_.SetDataSource(nullptr);
  own_states_ = states;
  Apply();
}

void RecordBinding::Release() {
  // Read before both are cleared; a form that had bound nothing must not reset the buttons.
  const bool was_bound = link_.DataSource() || own_states_;
  link_.SetDataSource(nullptr);
  own_states_.reset();
  if (RecordButtons* buttons = was_bound ? Buttons() : nullptr) buttons->ResetDS();
}

void RecordBinding::Apply() {
  RecordButtons* buttons = Buttons();
  if (!buttons) return;
  if (own_states_) return buttons->SetCustomDS(form_, *own_states_);
  if (!Query()) return;
  // A closed query leaves the buttons as they are, which must not be as another form had them.
  if (!Query()->Active()) buttons->ResetDS();
  buttons->SetDSAndRefresh(*Query(), mode_);
}

void RecordBinding::Refresh() {
  RecordButtons* buttons = link_.Active() ? Buttons() : nullptr;
  if (buttons && buttons->GlobInQ() == Query()) buttons->KavButonSet(mode_);
}
