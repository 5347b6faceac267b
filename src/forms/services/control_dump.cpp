#include "forms/services/control_dump.h"

#include <QComboBox>
#include <QTableView>

#include "controls/edits/control_values.h"
#include "controls/edits/list_box.h"
#include "controls/edits/radio_group.h"
#include "controls/grids/grid.h"
#include "core/baselib/messages.h"
#include "core/baselib/switches.h"
#include "core/baselib/texts.h"
#include "core/session/session.h"
#include "core/support/module_numbers.h"
#include "forms/base_form.h"
#include "forms/services/form_keys.h"
#include "forms/services/form_lookups.h"
#include "forms/services/system_menu.h"
#include "platform/base/text.h"
#include "platform/system/paths.h"
#include "platform/ui/components.h"
#include "platform/ui/containers.h"

namespace {

struct TExportVclInfo {
  QString class_name;
  QString name;
  QString value;
  std::optional<QStringList> grid_data;
};

// The files' readers expect the columns to be filled up with the character 0.
QString Line(const QString& class_name, const QString& name, const QString& value) {
  return PadRight(class_name, 30, QChar()) + '\t' + PadRight(name, 30, QChar()) + '\t' +
         PadRight(value.isEmpty() ? "Empty" : value, 50, QChar());
}

QStringList TableLines(int rows, int columns, const std::function<QString(int row, int column)>& cell) {
  QStringList lines;
  for (int row = 0; row < rows; ++row) {
    QStringList cells;
    for (int column = 0; column < columns; ++column) cells.append(cell(row, column));
    if (const QString line = cells.join('\t'); !line.trimmed().isEmpty()) lines.append(line);
  }
  return lines;
}

QStringList GridLines(const TGrid& grid) {
  const std::vector<int> records = grid.FilteredRecords();
  const std::vector<int> columns = grid.VisibleColumns();
  return TableLines(static_cast<int>(records.size()), static_cast<int>(columns.size()),
                    [&](int row, int column) { return grid.CellText(records[row], columns[column]); });
}

QStringList SheetLines(const QWidget& sheet) {
  const auto* view = dynamic_cast<const QTableView*>(&sheet);
  if (!view) view = sheet.findChild<QTableView*>();
  const QAbstractItemModel* model = view ? view->model() : nullptr;
  if (!model) return {};
  return TableLines(model->rowCount(), model->columnCount(),
                    [model](int row, int column) { return model->index(row, column).data().toString(); });
}

// Empty for a control of a kind that is not listed.
std::optional<QString> ShownValue(const QWidget& control) {
  if (const auto* group = dynamic_cast<const QGroupBox*>(&control)) return group->title();
  if (const auto* page = dynamic_cast<const TTabSheet*>(&control)) return page->Caption();
  if (const auto* button = dynamic_cast<const QPushButton*>(&control)) return button->text();
  if (control.inherits("QCheckBox") || control.inherits("QRadioButton"))
    return control.property("checked").toBool() ? "True" : "False";
  if (const auto* combo = dynamic_cast<const QComboBox*>(&control))
    return combo->itemText(std::max(0, combo->currentIndex()));
  if (const auto* radios = dynamic_cast<const TRadioGroup*>(&control))
    return radios->Items().value(std::max(0, radios->ItemIndex()));
  if (const auto* list = dynamic_cast<const TListBox*>(&control))
    return list->Items().value(std::max(0, list->ItemIndex()));
  if (dynamic_cast<const TInputControl*>(&control)) return GetControlText(&control);
  return {};
}

void Collect(const QWidget& parent, std::vector<TExportVclInfo>& found, bool& has_report) {
  for (const QWidget* control : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    const QString name = control->objectName();
    if (const auto* grid = dynamic_cast<const TGrid*>(control)) {
      found.push_back({ClassNameOf(*control), name, "Grid Data", GridLines(*grid)});
    } else if (IsSpreadsheet(control)) {
      found.push_back({ClassNameOf(*control), name, "Rapor Data", SheetLines(*control)});
      has_report = true;
    } else {
      const std::optional<QString> value = name.isEmpty() ? std::nullopt : ShownValue(*control);
      if (value) found.push_back({ClassNameOf(*control), name, *value});
      if (!dynamic_cast<const TInputControl*>(control)) Collect(*control, found, has_report);
    }
  }
}

bool IsDumpWanted() {
  return std::ranges::any_of(CommandLineArguments(), [](const QString& argument) {
    return SameText(argument, "CREATETESTFILE") || SameText(argument, "/CREATETESTFILE");
  });
}

}  // namespace

ControlDump DumpControls(const TBasisKavForm& form) {
  ControlDump dump;
  std::vector<TExportVclInfo> controls;
  Collect(form, controls, dump.has_report);
  if (controls.empty()) return dump;
  std::ranges::stable_sort(controls, [](const TExportVclInfo& left, const TExportVclInfo& right) {
    return CompareText(left.class_name, right.class_name) < 0;
  });

  dump.lines << Line("Class Adı", "Kontol Adı", "Deger") << QString(108, u'-');
  for (const TExportVclInfo& control : controls) {
    if (control.grid_data) dump.lines << QString();
    dump.lines << Line(control.class_name, control.name, control.value);
    if (control.grid_data) dump.lines << *control.grid_data << QString(93, u'-');
  }
  return dump;
}

QString WriteControlDump(const ControlDump& dump, const QString& name) {
  const TOnayliVer& version = Session().OnayliVer;
  const QString folder = IncludeBackslash(Session().RootProgDir) +
                         Format("TestFiles\\%d_%d_%d\\", version.Major, version.Minor, version.Release);
  ForceDirectories(folder);
  const QString path =
      folder + SafeFileName(ReplaceChar(u'/', u'_', name)) + (dump.has_report ? "_Report" : "") + ".txt";
  WriteFileBytes(path, ToCodePage(dump.lines.join(kLineBreak) + kLineBreak));
  return path;
}

void DumpControlsForTest(TBasisKavForm& form) {
  if (!IsDumpWanted() || !IsServiceInstallation()) return;
  const ControlDump dump = DumpControls(form);
  if (dump.lines.isEmpty()) return;
  const QString name = AskFileName(GetModulMessageText(16841, kStockModule), form.Caption());
  if (!name.isEmpty()) WriteControlDump(dump, name);
}
