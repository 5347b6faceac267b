/*
 * Shows two modal windows: the user's stored tasks, and a form for the parameters of one of them,
 * built at run time from the task itself. The list keeps just the id and a flag for each task;
 * opening one goes through ShowTaskParameters, which reads the task again from the store and turns
 * down other kinds. The form works on its own copy of the task and pairs every parameter with an
 * editor that can give its value back as text. Saving gathers these texts into the copy, writes
 * the whole task and closes; closing without saving leaves the store untouched.
 */
#include "suite/host/task_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFont>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>
#include <map>

#include "core/baselib/sql_dialect.h"
#include "platform/base/date_time.h"
#include "platform/ui/guard.h"
#include "services/scheduler/scheduler_task.h"
#include "suite/host/task_store.h"
#include "suite/siblings/language.h"

namespace {

constexpr char kDateFormat[] = "dd.MM.yyyy";
constexpr char kTimeFormat[] = "HH:mm";

// Any other text, an empty one included, counts as false. "True" and "TRUE" are accepted, while
// the check box writes back lower case.
bool IsTrue(const QString& value) { return value.compare("true", Qt::CaseInsensitive) == 0; }

// One parameter's editor: it shows the value as the task holds it and gives back the text to keep.
struct ParamEditor {
  // What goes into the grid. It may be a row around the real input, so the value has to come from
  // the function below and not from this widget.
  QWidget* widget = nullptr;
  // Reads the input at the moment of the call, through a plain pointer, so it may be called only
  // while the window's widgets exist.
  std::function<QString()> value;
};

class TaskParameters : public QDialog {
 public:
  TaskParameters(StoredTask stored, QWidget* parent) : QDialog(parent), stored_(std::move(stored)) {
    setObjectName("TaskParameters");
    setWindowTitle(Localized("Görev Parametreleri", "Task Parameters") + " – " + stored_.description);
    resize(720, 520);
    TScheduleTaskSettings& settings = stored_.task.SETTINGS;
    // Must come before the rows are made: the lookup buttons keep references to elements of
    // PARAMS, so the list may not change size once they exist.
    if (settings.PARAMS.empty())
      TScheduleTaskSettings::SetDefaultParams(settings.PredefinedTaskType, settings.PARAMS);

    auto* rows = new QWidget;
    auto* grid = new QGridLayout(rows);
    grid->setColumnStretch(1, 1);
    int line = 0;
    for (TScheduleTaskParam& param : settings.PARAMS) AddRow(*grid, line++, param);
    // The line number now stands one past the last row; that empty row takes the spare height and
    // keeps the others together at the top.
    grid->setRowStretch(line, 1);
    if (settings.PARAMS.empty())
      grid->addWidget(new QLabel(Localized("Bu görevin parametresi yok.", "This task has no parameters.")), 0,
                      0);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setWidget(rows);

    auto* buttons = new QDialogButtonBox;
    QPushButton* save = buttons->addButton(Localized("Kaydet", "Save"), QDialogButtonBox::AcceptRole);
    save->setObjectName("btnSave");
    QPushButton* close = buttons->addButton(Localized("Kapat", "Close"), QDialogButtonBox::RejectRole);
    close->setObjectName("btnClose");
    Connect(buttons, &QDialogButtonBox::accepted, this, [this] { Save(); });
    Connect(buttons, &QDialogButtonBox::rejected, this, [this] { reject(); });
    auto* title = new QLabel(stored_.description + "  ·  " + stored_.task.RECURRENCETYPEDESC());
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto* column = new QVBoxLayout(this);
    column->addWidget(title);
    column->addWidget(scroll);
    column->addWidget(buttons);
  }

 private:
  void AddRow(QGridLayout& grid, int line, TScheduleTaskParam& param) {
    auto* label = new QLabel(param.Description);
    label->setToolTip(param.KEY);
    ParamEditor editor = EditorOf(param);
    // An editor with a lookup button has already given KEY to its inner text field and another
    // name to the row around it. Naming the row here as well would put KEY on the wrong widget.
    if (editor.widget->objectName().isEmpty()) editor.widget->setObjectName(param.KEY);
    // A row that the job decides by itself is shown, greyed.
    label->setEnabled(param.ENABLED);
    // Disabling a row widget also disables what is in it, so a greyed parameter's lookup button
    // cannot be pressed either.
    editor.widget->setEnabled(param.ENABLED);
    grid.addWidget(label, line, 0);
    grid.addWidget(editor.widget, line, 1);
    // Save and ChooseFromLookup find an editor by this key, so keys must be unique within a task.
    editors_[param.KEY] = std::move(editor);
  }

  ParamEditor EditorOf(const TScheduleTaskParam& param) {
    // A fixed set of choices goes before the value type: a parameter that has one gets a combo box
    // even when its type is a date or a boolean.
    if (param.DefaultValues) return ChoiceEditor(param);
    switch (param.ValueType) {
      case valBoolean: {
        auto* check = new QCheckBox;
        check->setChecked(IsTrue(param.VALUE));
        return {check, [check] { return QString(check->isChecked() ? "true" : "false"); }};
      }
      case valDate:
      case valdatetime:
        return DateEditor(param);
      case valTime: {
        // Five characters are hours and minutes: "08:30:00" is read as "08:30", and the seconds
        // are not written back.
        auto* edit = new QTimeEdit(QTime::fromString(param.VALUE.left(5), kTimeFormat));
        edit->setDisplayFormat(kTimeFormat);
        return {edit, [edit] { return edit->time().toString(kTimeFormat); }};
      }
      default:
        return TextEditor(param);
    }
  }

  static ParamEditor ChoiceEditor(const TScheduleTaskParam& param) {
    auto* combo = new QComboBox;
    for (const auto& [key, description] : *param.DefaultValues) combo->addItem(description, key);
    // The held text is matched as a number, so " 2 " selects the entry whose key is 2. A key that
    // is not in the list gives -1, which becomes 0 and selects the first entry; saving then stores
    // that entry's key.
    combo->setCurrentIndex(std::max(0, combo->findData(param.VALUE.trimmed().toInt())));
    return {combo, [combo] { return QString::number(combo->currentData().toInt()); }};
  }

  static ParamEditor DateEditor(const TScheduleTaskParam& param) {
    const bool with_time = param.ValueType == valdatetime;
    const std::optional<TDateTime> held = TryStrToDateTime(param.VALUE);
    // A value that does not read as a date, such as an empty one, starts the editor at the present
    // moment, and saving an enabled parameter stores that.
    auto* edit = new QDateTimeEdit(held ? ToQDateTime(*held) : QDateTime::currentDateTime());
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(with_time ? QString(kDateFormat) + " " + kTimeFormat : kDateFormat);
    return {edit, [edit, with_time] {
              const TDateTime chosen = FromQDateTime(edit->dateTime());
              // The editor holds a time even when its format shows just the date, for example when
              // it started from the present moment. DateOf drops it, so that no hidden time is
              // kept.
              return with_time ? DateTimeToStr(chosen) : DateToStr(DateOf(chosen));
            }};
  }

  ParamEditor TextEditor(const TScheduleTaskParam& param) {
    auto* edit = new QLineEdit(param.VALUE);
    if (!param.LookupParam) return {edit, [edit] { return edit->text(); }};
    edit->setObjectName(param.KEY);
    auto* row = new QWidget;
    row->setObjectName(param.KEY + ".Satir");
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins({});
    layout->addWidget(edit, 1);
    auto* button = new QToolButton;
    button->setObjectName(param.KEY + ".Rehber");
    button->setText("…");
    button->setToolTip(Localized("Rehber (F2)", "Lookup (F2)"));
    layout->addWidget(button);
    // The handler refers to the parameter inside stored_, which lives as long as the window. The
    // text field is passed as a pointer, since the local variable is gone by the time of the
    // click.
    Connect(button, &QToolButton::clicked, this, [this, &param, edit] { ChooseFromLookup(param, *edit); });
    return {row, [edit] { return edit->text(); }};
  }

  // The lookup, narrowed by the value of the parameter that it follows, when that has one.
  void ChooseFromLookup(const TScheduleTaskParam& param, QLineEdit& edit) {
    QString restriction;
    // The other parameter's value is read from its editor and not from the task, so a change not
    // yet saved already narrows the lookup. By the time of a click every row exists, so the
    // parameter followed may stand above or below this one.
    if (!param.FilterParam.isEmpty() && editors_.contains(param.FilterParam)) {
      const QString by = editors_.at(param.FilterParam).value().trimmed();
      if (!by.isEmpty()) restriction = param.FilterFieldName + " = " + SQLQuotedStr(by);
    }
    const QString chosen = param.LookupParam->InvokeAsRehber(restriction);
    // An empty answer leaves the field as it was.
    if (!chosen.isEmpty()) edit.setText(chosen);
  }

  void Save() {
    // A disabled parameter keeps its stored text and is not read back from its editor, which may
    // show something else: a date editor shows the present moment for a value it cannot read.
    for (TScheduleTaskParam& param : stored_.task.SETTINGS.PARAMS)
      if (param.ENABLED) param.VALUE = editors_.at(param.KEY).value();
    RewriteStoredTask(stored_.id, stored_.task);
    // Reached only when the write did not throw; otherwise the window is not accepted and the
    // entries stay in it.
    accept();
  }

  // The window's working copy, which the editors are filled from and Save writes back whole.
  StoredTask stored_;
  std::map<QString, ParamEditor> editors_;
};

class TaskList : public QDialog {
 public:
  explicit TaskList(QWidget* parent) : QDialog(parent) {
    setObjectName("ScheduledTasks");
    setWindowTitle(Localized("Zamanlanmış Görevler", "Scheduled Tasks"));
    resize(640, 360);
    list_ = new QTreeWidget;
    list_->setObjectName("TaskList");
    list_->setRootIsDecorated(false);
    list_->setHeaderLabels(
        {Localized("No", "No"), Localized("Açıklama", "Description"), Localized("Kayıt Tarihi", "Recorded")});
    list_->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    auto* buttons = new QDialogButtonBox;
    QPushButton* open =
        buttons->addButton(Localized("Parametreler", "Parameters"), QDialogButtonBox::ActionRole);
    open->setObjectName("btnOpen");
    buttons->addButton(Localized("Kapat", "Close"), QDialogButtonBox::RejectRole)->setObjectName("btnClose");
    Connect(open, &QPushButton::clicked, this, [this] { OpenSelected(); });
    Connect(list_, &QTreeWidget::itemActivated, this, [this] { OpenSelected(); });
    // Keeps the button in step with the selection: a task that is not predefined can be listed but
    // has no parameter window.
    Connect(list_, &QTreeWidget::currentItemChanged, this,
            [this, open] { open->setEnabled(SelectedIsPredefined()); });
    Connect(buttons, &QDialogButtonBox::rejected, this, [this] { reject(); });
    auto* column = new QVBoxLayout(this);
    column->addWidget(list_);
    column->addWidget(buttons);
    for (const StoredTask& stored : StoredTasksOfUser()) {
      auto* item = new QTreeWidgetItem(
          list_, {QString::number(stored.id), stored.description, DateTimeToStr(stored.task.RECORDDATE)});
      // The id goes with column 0 and the predefined flag with column 1, under the same role;
      // SelectedIsPredefined and OpenSelected read them back from there.
      item->setData(0, Qt::UserRole, stored.id);
      item->setData(1, Qt::UserRole, stored.task.TASKTYPE == sttPreDefined);
    }
    list_->resizeColumnToContents(0);
    list_->setCurrentItem(list_->topLevelItem(0));
    // Needed for an empty list: there is no first item to select, so no change of selection comes
    // to disable the button.
    open->setEnabled(SelectedIsPredefined());
  }

 private:
  bool SelectedIsPredefined() const {
    return list_->currentItem() && list_->currentItem()->data(1, Qt::UserRole).toBool();
  }

  void OpenSelected() {
    // Checked again here because a double click or Enter on an item comes in without passing the
    // button, which may be disabled.
    if (SelectedIsPredefined()) ShowTaskParameters(list_->currentItem()->data(0, Qt::UserRole).toInt(), this);
  }

  QTreeWidget* list_;
};

}  // namespace

void ShowScheduledTasks(QWidget* parent) {
  TaskList list(parent);
  list.exec();
}

bool ShowTaskParameters(int task_id, QWidget* parent) {
  // Read afresh, so that the form starts from what was last saved and not from what the list
  // loaded when it opened.
  std::optional<StoredTask> stored = StoredTaskOfUser(task_id);
  if (!stored || stored->task.TASKTYPE != sttPreDefined) return false;
  TaskParameters window(std::move(*stored), parent);
  window.exec();
  // True says that the window was shown, not that anything was saved.
  return true;
}
