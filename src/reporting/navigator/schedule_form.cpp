/*
 * Asks for the name, folder and timing of a web report and stores them in the caller's report
 * object. BuildScreen lays out the fields for all frequencies and ShowFrequency shows those that
 * suit the chosen one. ChooseNumbers lets the user pick weekdays or months into lists kept beside
 * the edits. Only OK touches the report: Confirm has Task build a single scheduled task from the
 * fields and then fills in the report.
 */
#include "reporting/navigator/schedule_form.h"

#include "controls/edits/screen.h"
#include "controls/selection/grid_box.h"
#include "core/baselib/warning.h"
#include "core/support/module_numbers.h"
#include "forms/base_form.h"
#include "platform/ui/components.h"
#include "reporting/navigator/folder_form.h"
#include "reporting/navigator/web_report.h"

namespace {

constexpr int kNothingChosen = -9639;
constexpr char kFirstFolder[] = "ERP Raporları";
constexpr int kLongestMonth = 31;

// Things numbered from 1, whose names are messages in a row.
struct NumberedNames {
  // Number 1 has the first message itself: weekday 3 reads message 3098 + 3 - 1 = 3100.
  QString Name(int number) const { return GetModulMessageText(first_message + number - 1, ModulNo(module)); }

  int count;
  TKavrelModul module;
  int first_message;
  int box_caption;
  int column_caption;
  const char* field;
};

constexpr NumberedNames kWeekDays{7, nmStok, 3098, -9640, -6980, "Day"};
constexpr NumberedNames kMonths{12, nmCari, 471, -4260, -4260, "Ay"};

// The edit shows the names of the chosen numbers.
void ChooseNumbers(const NumberedNames& names, QList<int>& chosen, TCustomEdit& edit) {
  TKavGridBoxParams box;
  box.Caption = GetMessageText(names.box_caption);
  // The hidden column carries the number and is what the box returns; the visible one shows only
  // the name. For weekdays they are "DayId" and "Day".
  box.ReturnField = names.field + QString("Id");
  box.Columns = {{.FieldName = box.ReturnField, .Visible = false, .Width = 120},
                 {.FieldName = names.field, .Caption = names.column_caption, .Width = 120}};
  for (int number = 1; number <= names.count; ++number)
    box.ListSource.push_back({QString::number(number), names.Name(number)});
  for (const int number : chosen) box.PreSelectedList.append(QString::number(number));
  box.SelectionField = true;
  box.SelectionFieldWidth = 30;
  box.ApplyBestFit = false;
  box.FormBorderStyle = bsSizeable;
  box.Width = 550;
  box.Height = 300;
  // Cancelling leaves both the list and the edit as they were.
  if (!KavGridBoxGoster(box) || !box.Confirmed()) return;

  // Confirming without a choice empties both. The names in the edit are for display; the task is
  // built from the list.
  chosen.clear();
  QStringList shown;
  for (const QString& number : box.ResultValues()) {
    chosen.append(StrToInt(number));
    shown.append(names.Name(chosen.back()));
  }
  edit.SetText(shown.join(';'));
}

Node ChooseButton(const QString& name, TNotifyEvent choose) {
  return Button(name, StripMnemonic(GetMessageText(-9638)), kbtnRehber).OnClick(std::move(choose));
}

class TWebNavigtorScheduleForm : public TBasisKavForm {
 public:
  TWebNavigtorScheduleForm(TWebNavigatorClient& client, TWebNavigatorReportObject& report,
                           QString description)
      : TBasisKavForm({.text_modul = kCommonModule}),
        client_(client),
        report_(report),
        description_(std::move(description)) {
    Tag = -9641;
    CanDoSaveFormLayout = false;
  }

 private:
  void BuildScreen() override {
    // Proposes a start one minute ahead, so that it does not already lie in the past when the form
    // opens.
    const TDateTime start = Now() + EncodeTime(0, 1);
    SetContent(Column{
        Fields({
            {Label(-9642), Edit("neTaslakAciklama").Width(40).Value(description_).ReadOnly()},
            {Label(-9643), Edit("neWebRaporAdi").As(name_).Width(40).Value(report_.Name)},
            {Label(-9644), Edit("neWebKlasorAdi")
                               .As(folder_)
                               .Width(30)
                               .Value(kFirstFolder)
                               .ReadOnly()
                               .Beside(ChooseButton("RehberBtn1", [this] { ChooseFolder(); }))},
            {Label(-9645),
             Combo("cbfrequencyType", {-6996, -6997, -6998, -6999}).As(frequency_).OnChange([this] {
               ShowFrequency();
             })},
            {Label(-9646), Combo("cbDays", {-6177, -7005}).As(daily_)},
            {Label(-9640),
             Edit("edWeekDays")
                 .As(week_days_edit_)
                 .Width(30)
                 .ReadOnly()
                 .Beside(ChooseButton("RehberBtn2",
                                      [this] { ChooseNumbers(kWeekDays, week_days_, *week_days_edit_); }))},
            {Label(-9647),
             Edit("edMonthDays")
                 .As(months_edit_)
                 .Width(24)
                 .ReadOnly()
                 .Beside(
                     ChooseButton("RehberBtn3", [this] { ChooseNumbers(kMonths, months_, *months_edit_); }))
                 .Beside(Integer("edDay").As(day_).Width(3).Value("1").OnExit([this] { CheckDay(); }))},
            {Label(-9648), Integer("edRepeatInterval")
                               .As(interval_)
                               .Width(5)
                               .Value("1")
                               .Beside(Combo("cbRepatType", {-2098, -152}).As(unit_))},
            {Label(-9649), DatePicker("edtBasTar")
                               .As(start_date_)
                               .Value(start)
                               .Beside(TimePicker("edtBasSaat").As(start_time_).Value(start))},
        }),
        Spacer(),
        Buttons{Button("btnOk", -9611, kbtnOk).Result(mrOk).OnClick([this] { Confirm(); }),
                CancelButton("btnIptal")},
    });
    // Sets the first state of the fields; later changes come through the combo's OnChange.
    ShowFrequency();
  }

  // The position in the combo is the enum's value, so the entries of cbfrequencyType must stay in
  // the order of TUpdateFrequency.
  TUpdateFrequency Frequency() const { return static_cast<TUpdateFrequency>(frequency_->ItemIndex()); }

  // day_ and unit_ are not switched by themselves here; they were placed beside months_edit_ and
  // interval_.
  void ShowFrequency() {
    daily_->setVisible(Frequency() == TUpdateFrequency::Daily);
    week_days_edit_->setVisible(Frequency() == TUpdateFrequency::Weekly);
    months_edit_->setVisible(Frequency() == TUpdateFrequency::Monthly);
    interval_->setVisible(Frequency() == TUpdateFrequency::Repetitive);
  }

  void CheckDay() const {
    // Checks against the longest month, whichever months are chosen: 31 passes, 0 and 32 do not.
    if (day_->AsInteger() < 1 || day_->AsInteger() > kLongestMonth) Abort();
  }

  void ChooseFolder() {
    // A cancelled choice keeps the folder chosen before.
    if (const auto folder = ChooseNavigatorFolder(client_, folder_id_)) {
      folder_id_ = folder->id;
      folder_->SetText(folder->name);
    }
  }

  static QList<int> Required(const QList<int>& chosen) {
    // A weekly or monthly task needs at least one day or month to run on, so an empty choice ends
    // in a warning.
    if (chosen.isEmpty()) RaiseWarning(kNothingChosen);
    return chosen;
  }

  TWebNavigatorScheduledTask Task() const {
    TWebNavigatorScheduledTask task;
    // Both pickers hold a full date and time, but each counts for one half: the day comes from the
    // first and the time from the second.
    task.StartTime = FromQDate(ToQDate(start_date_->DateTime()), ToQTime(start_time_->DateTime()));
    task.UpdateFrequency = Frequency();
    // Only the members of the chosen frequency are filled. Weekdays picked before switching to
    // Monthly stay in week_days_ but do not reach the task.
    switch (Frequency()) {
      case TUpdateFrequency::Daily:
        // A daily task is also stored as a list of days: the first entry gives all seven, the
        // other one 5, 6 and 7.
        task.SelectedDays = daily_->ItemIndex() == 0 ? QList{1, 2, 3, 4, 5, 6, 7} : QList{5, 6, 7};
        break;
      case TUpdateFrequency::Weekly:
        task.SelectedDays = Required(week_days_);
        break;
      case TUpdateFrequency::Monthly:
        // Text that is not a number counts as 1, here and for the interval below.
        task.DayOfMonth = StrToIntDef(day_->Text(), 1);
        task.SelectedMonths = Required(months_);
        break;
      case TUpdateFrequency::Repetitive:
        task.RecurringInterval = StrToIntDef(interval_->Text(), 1);
        // As with the frequency, the order of the entries in cbRepatType has to follow the enum.
        task.RecurringIntervalType = static_cast<TRecurringIntervalType>(unit_->ItemIndex());
        break;
    }
    return task;
  }

  void Confirm() {
    // Task comes first because it can end in a warning; an exception there leaves the report's
    // name and folder unchanged. The braces replace earlier tasks, so the report ends up with
    // exactly one.
    report_.ScheduledTasks = {Task()};
    report_.Name = name_->Text();
    report_.FolderId = folder_id_;
  }

  // Both are references to the caller's objects, which must outlive the form.
  TWebNavigatorClient& client_;
  TWebNavigatorReportObject& report_;
  const QString description_;
  // Starts at the root, for which the folder edit shows kFirstFolder until the user chooses
  // another.
  int folder_id_ = WebFolder::kRoot;
  QList<int> week_days_;
  QList<int> months_;

  TCustomEdit* name_ = nullptr;
  TCustomEdit* folder_ = nullptr;
  TCustomEdit* week_days_edit_ = nullptr;
  TCustomEdit* months_edit_ = nullptr;
  TCustomEdit* day_ = nullptr;
  TCustomEdit* interval_ = nullptr;
  TKavComboBox* frequency_ = nullptr;
  TKavComboBox* daily_ = nullptr;
  TKavComboBox* unit_ = nullptr;
  TDBDateTime* start_date_ = nullptr;
  TDBDateTime* start_time_ = nullptr;
};

}  // namespace

bool AskNavigatorSchedule(TWebNavigatorClient& client, TWebNavigatorReportObject& report,
                          const QString& draft_description) {
  // The temporary form lives until the comparison is done. The answers are by then in report, so
  // only the outcome is returned.
  return TWebNavigtorScheduleForm(client, report, draft_description).ShowModal() == mrOk;
}
