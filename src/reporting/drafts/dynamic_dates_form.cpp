#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "forms/kav_form.h"
#include "reporting/drafts/draft_dialogs.h"

namespace {

using Rule = TRaporTaslakDinamikTarih;

enum RuleColumn { kField, kDatePolicy, kDayPolicy, kConstant };

std::vector<DropDownItem> DatePolicies() {
  std::vector<DropDownItem> items;
  for (int policy = dtpNone; policy <= dtpToday; ++policy)
    items.push_back({policy, Rule::DatePolicyToString(static_cast<TDatePolicy>(policy))});
  return items;
}

std::vector<DropDownItem> DayPolicies(std::initializer_list<TDayPolicy> policies) {
  std::vector<DropDownItem> items;
  for (const TDayPolicy policy : policies) items.push_back({int{policy}, Rule::DayPolicyToString(policy)});
  return items;
}

class RuleSource : public GridSource {
 public:
  explicit RuleSource(TRaporTaslakDinamikTarihList& rules) : rules_(rules) {}

  int RecordCount() const override { return static_cast<int>(rules_.size()); }

  QVariant Value(int record, int column) const override {
    const Rule& rule = rules_[record];
    if (column == kField) return rule.Description;
    if (column == kDatePolicy) return int{rule.DatePolicy()};
    if (column == kDayPolicy) return int{rule.DayPolicy()};
    return rule.ConstValue() == 0 ? QVariant() : rule.ConstValue();
  }

  void SetValue(int record, int column, const QVariant& value) override {
    Rule& rule = rules_[record];
    if (column == kDatePolicy) rule.SetDatePolicy(static_cast<TDatePolicy>(VarToInt(value)));
    if (column == kDayPolicy) rule.SetDayPolicy(static_cast<TDayPolicy>(VarToInt(value)));
    if (column == kConstant) rule.SetConstValue(VarToInt(value));
    if (rule.NamesADay()) rule.SetDayPolicy(dpConst);
  }

 private:
  TRaporTaslakDinamikTarihList& rules_;
};

class TfrmKavrelRaporDinamikTarih : public TKavForm {
 public:
  explicit TfrmKavrelRaporDinamikTarih(TRaporTaslakDinamikTarihList& rules) : rules_(rules) { Tag = -6803; }

 private:
  void BuildScreen() override {
    SetContent(Column{
        ListGrid({
                     {.Title = -6800},
                     {.Title = -6801,
                      .GridColumnType = CtypeDropDown,
                      .EnableEditing = true,
                      .Width = 170,
                      .Items = DatePolicies()},
                     {.Title = -6802,
                      .GridColumnType = CtypeDropDown,
                      .EnableEditing = true,
                      .Width = 130,
                      .Items = DayPolicies({dpNone, dpPozitif, dpNegative})},
                     {.Title = -2126, .GridColumnType = CtypeInt, .EnableEditing = true},
                 })
            .Name("DataGrid")
            .As(grid_)
            .OnCellEdited([this](int, int) { grid_->ApplyChanges(); }),
        Buttons{OkButton("btnTamam").OnClick([this] { grid_->PostEditor(); }), CancelButton("btnCancel")},
    });
    grid_->setMinimumSize(fontMetrics().averageCharWidth() * 110, fontMetrics().height() * 14);
    grid_->LayoutFromRegistry = false;
    grid_->CanArrange = false;
    grid_->SetSource(std::make_unique<RuleSource>(rules_));
    grid_->OnCanEdit = [this](int record, int column) { return CanEdit(rules_[record], column); };
    grid_->SetOnGetDisplayText([this](int record, int column, QString& text) {
      if (column == kDayPolicy) text = Rule::DayPolicyToString(rules_[record].DayPolicy());
    });
  }

  // A rule that names a day has only one day policy, which it takes by itself.
  static bool CanEdit(const Rule& rule, int column) {
    if (column == kDatePolicy) return true;
    if (rule.DatePolicy() == dtpNone) return false;
    return column == kDayPolicy ? !rule.NamesADay() : rule.NamesADay() || rule.DayPolicy() != dpNone;
  }

  TRaporTaslakDinamikTarihList& rules_;
  TKavrelCxGrid* grid_ = nullptr;
};

}  // namespace

QObject*& ActiveOnSorguForm() {
  static QObject* form = nullptr;
  return form;
}

void EditDinamikTarih(TRaporTaslakBilgi& draft) {
  SendMessage(ActiveOnSorguForm(), WM_GETONSORGUKISITINFO, 0, 0, &draft);
  TRaporTaslakDinamikTarihList rules = draft.DinamikTarih.value_or(TRaporTaslakDinamikTarihList());
  if (TfrmKavrelRaporDinamikTarih(rules).ShowModal() == mrOk && draft.DinamikTarih)
    draft.DinamikTarih = rules;
}
