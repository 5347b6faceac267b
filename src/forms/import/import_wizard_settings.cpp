// The import wizard: the sheet, the assignment of its columns, and saved templates.

#include "controls/dialogs/input_box.h"
#include "controls/edits/screen.h"
#include "controls/grids/grid_nodes.h"
#include "controls/lookups/lookup.h"
#include "core/baselib/messages.h"
#include "core/session/session.h"
#include "forms/import/import_template.h"
#include "forms/import/import_wizard.h"
#include "platform/base/text.h"
#include "platform/ui/popup_menu.h"
#include "platform/ui/wait_cursor.h"

namespace {

// Decides which sheet is read and what feeds each target column: a sheet column for a workbook, a
// tick and a default value for fast entry. ConnectXLS opens the workbook and fills the sheet list,
// ChangeExcelSheet reads the chosen sheet and matches its headings, and ShowAssignments shows the
// result. All of them work on columns_, to which the grid is bound and from which the preview is
// later built. Because each reading matches the columns anew, assignments from a template must be
// applied after it.
constexpr int kWorkbookNotOpened = -5270;
constexpr int kChooseColumn = -9104;
constexpr int kLongestTemplateName = 100;

// These serve as column indexes of the grid, so they must keep the order of AssignmentColumns.
enum AssignmentColumn { colOriginal, colExcel, colSel, colDefVal };

GridColumns AssignmentColumns() {
  return {
      {.DataField = "colOriginal",
       .Title = -2609,
       .GridColumnType = CtypeString,
       .ColEnabled = false,
       .Width = 220},
      {.DataField = "colExcel",
       .Title = -5283,
       .GridColumnType = CtypeDropDown,
       .EnableEditing = true,
       .Width = 280},
      {.DataField = "colSel", .Title = -9105, .GridColumnType = CtypeBoolean, .EnableEditing = true},
      {.DataField = "colDefVal",
       .Title = -9106,
       .GridColumnType = CtypeString,
       .EnableEditing = true,
       .Width = 220},
  };
}

}  // namespace

Node TfrmKavExcelImport::SettingsPage() {
  // Opens the workbook again and so matches the columns afresh; fast entry has no workbook to
  // open.
  const auto reconnect = [this] {
    if (Source() == isExcel) ConnectXLS();
  };
  const auto as_fixed_list = [this](TKavrelCxGrid& grid) {
    grid.CanArrange = grid.LayoutFromRegistry = grid.ShowDefaultPopUp = false;
    // A grid record is an index into columns_. The tick of a column that is not optional cannot be
    // changed.
    grid.OnCanEdit = [this](int record, int column) { return column != colSel || columns_[record].optional; };
  };
  const bool offers_only_new =
      IsFormDataImport() && IsOnlyNewRecordProgram(Session().Kavrel_Modul, Session().Kavrel_Program);
  // For form data the policy is fixed to blocking and its box disabled, so each faulty row must be
  // corrected or deleted before the import can start. Elsewhere faulty rows are dropped unless the
  // user chooses otherwise.
  return Column{
      Fields({
          {Check("chkHeadingRow", -5277).As(heading_row_).Checked().OnClick(reconnect)},
          {Label(-5278),
           Combo("cbExcelSheets").As(sheets_).Width(34).OnChange([this] { ChangeExcelSheet(); })},
          {Label(-5279), Combo("cbHataliKayitlar", {-5281, -5282})
                             .As(policy_)
                             .Width(34)
                             .Index(IsFormDataImport() ? kFaultyRowsBlock : kDropFaultyRows)
                             .Enabled(!IsFormDataImport())
                             .OnChange([this] { ChangeExcelSheet(); })},
          {Check("chkOnlyNewRecord", -6180).As(only_new_).Visible(offers_only_new).OnClick(reconnect)},
      }),
      Label(-5280).As(match_label_).Bold(),
      ListGrid(AssignmentColumns()).Name("grdAssign").As(assignments_).With(as_fixed_list),
      Buttons{
          Button("btnSablonSakla", -6308, kbtnSaveRap).OnClick([this] { SaveTemplate(); }),
          Button("btnSablonYukle", -6309, kbtnOpenFile).OnClick([this] { LoadTemplate(); }),
          Spacer(),
      },
  };
}

void TfrmKavExcelImport::AddAssignmentMenu() {
  TPopupMenu& menu = assignments_->PopupMenu();
  const auto add = [&](const char* name, int caption, void (*change)(ImportColumn&)) {
    // The handler lives on in the menu, so it takes the function pointer by value; a reference
    // would point to a parameter that is gone. ApplyChanges is needed because columns_ is altered
    // outside the grid.
    return menu.Add(name, GetMessageText(caption), [this, change] {
      std::ranges::for_each(columns_, change);
      assignments_->ApplyChanges();
    });
  };
  // -1 means that no sheet column is assigned, as in the first entry of the drop-down list.
  QAction* clear = add("miClearAssignments", -6097, [](ImportColumn& column) { column.sheet_column = -1; });
  QAction* select = add("miSelectAll", -6234, [](ImportColumn& column) { column.selected = true; });
  // Columns that are not optional stay selected.
  QAction* unselect =
      add("miUnselectAll", -6057, [](ImportColumn& column) { column.selected = !column.optional; });
  // Decided each time the menu opens, since the source can change while the window is up.
  menu.OnPopup = [=, this] {
    clear->setVisible(Source() == isExcel);
    select->setVisible(Source() == isFastEntry);
    unselect->setVisible(Source() == isFastEntry);
  };
}

ImportColumns TfrmKavExcelImport::LoadClassFieldTitles() {
  // The hook gets the fields of row_class_ itself and must run before OfferedColumns reads them.
  if (request_.OnFieldChangeAttribute)
    for (ImportField& field : row_class_->fields)
      request_.OnFieldChangeAttribute(field.name, field.properties);
  return OfferedColumns(*row_class_, controls_document_);
}

void TfrmKavExcelImport::PrepareFastEntry() {
  columns_ = LoadClassFieldTitles();
  // Drops what an earlier workbook left behind, so that neither its headings nor its sheet names
  // show up in fast entry.
  workbook_.reset();
  sheet_ = {};
  sheets_->SetItems({});
  heading_row_->SetChecked(false);
  ShowSettings();
}

void TfrmKavExcelImport::ShowSettings() {
  const bool from_sheet = Source() == isExcel;
  // Rows built with earlier settings are thrown away; the preview is made anew from this page.
  preview_.Clear();
  RowsChanged();
  // The enabled state also serves as a memory: ConnectXLS, which LoadXLS calls before this method,
  // takes a disabled box as the sign that fast entry was used last.
  heading_row_->setEnabled(from_sheet);
  sheets_->setEnabled(from_sheet);
  match_label_->setVisible(from_sheet);
  assignments_->EditColumn(colExcel).ColVisible = from_sheet;
  assignments_->EditColumn(colSel).ColVisible = !from_sheet;
  assignments_->EditColumn(colDefVal).ColVisible = !from_sheet;
  ShowAssignments();
  ShowPage(kSettingsPage);
}

void TfrmKavExcelImport::ConnectXLS() {
  // Fast entry cleared the box; a workbook starts with it ticked.
  if (!heading_row_->isEnabled()) heading_row_->SetChecked(true);
  QStringList names;
  try {
    // The old reader goes first, so workbook_ is null if opening fails. The names then stay empty,
    // the index becomes -1 and ChangeExcelSheet reads nothing.
    workbook_.reset();
    workbook_ = WorkbookReader::Open(FileName());
    names = workbook_->SheetNames();
  } catch (const Exception& error) {
    ShowInfo(GetMessageText(kWorkbookNotOpened) + " - " + error.Message());
  }
  std::ranges::reverse(names);
  sheets_->SetItems(names);
  // The list shows the sheets from the last to the first, and the first is read.
  sheets_->SetItemIndex(static_cast<int>(names.size() - 1));
  ChangeExcelSheet();
}

void TfrmKavExcelImport::ChangeExcelSheet() {
  if (Source() != isExcel) return;
  // Emptied first, so a failed reading does not leave the previous sheet in place.
  sheet_ = {};
  try {
    const WaitCursor cursor;
    // The list is reversed, so the index is turned back: of three sheets, list index 2 is sheet 0
    // and list index 0 is sheet 2.
    if (workbook_ && sheets_->ItemIndex() >= 0)
      sheet_ = {workbook_->ReadSheet(sheets_->count() - 1 - sheets_->ItemIndex()), heading_row_->Checked()};
  } catch (const Exception& error) {
    ShowInfo(GetMessageText(kWorkbookNotOpened) + " - " + error.Message());
  }
  // Also done after a failure, then with no headings, so that the columns are not left matched to
  // a sheet that is no longer loaded.
  MatchExcelFields(columns_, sheet_.headings);
  ShowAssignments();
}

void TfrmKavExcelImport::LoadExcelFieldTitles() {
  std::vector<DropDownItem> choices{{-1, GetMessageText(kChooseColumn)}};
  // The key of an entry is the index of the heading, the same number that sheet_column holds.
  for (int i = 0; i < sheet_.headings.size(); ++i) choices.push_back({i, sheet_.headings[i]});
  assignments_->EditColumn(colExcel).Items = choices;
}

void TfrmKavExcelImport::ShowAssignments() {
  // The entries must be in place before the binding shows sheet_column through them.
  LoadExcelFieldTitles();
  assignments_->BindToList(columns_, {{"colOriginal", &ImportColumn::Title},
                                      {"colExcel", &ImportColumn::sheet_column},
                                      {"colSel", &ImportColumn::selected},
                                      {"colDefVal", &ImportColumn::default_value}});
}

void TfrmKavExcelImport::SaveTemplate() {
  const QVariant name = ShowInputBox({.caption = GetMessageText(-6308),
                                      .warning = GetMessageText(-9109),
                                      .max_length = kLongestTemplateName});
  // The answer is invalid when the input was cancelled.
  if (!name.isValid()) return;
  TImportTemplate settings{.Name = name.toString(),
                           .Source = Source(),
                           .HasHeader = heading_row_->Checked(),
                           .Sheet = sheets_->Text(),
                           .InCorrectRecordsPolicy = policy_->ItemIndex(),
                           .OnlyNewRecords = only_new_->Checked(),
                           .ClassName = row_class_->name};
  // A template row holds a sheet column by name, while columns_ holds its index, so the headings
  // are needed to translate.
  settings.TakeColumns(columns_, sheet_.headings);
  SaveImportTemplate(settings);
}

void TfrmKavExcelImport::LoadTemplate() {
  // Only templates for the same row class and source are offered, as the others would not fit the
  // columns on this page.
  const LookupChoice choice =
      OpenLookup({.table = "IMPORTTEMPLATE",
                  .columns = {{"INCKEYNO", -2101}, {"TITLE", {ModulNo(nDemirYar), 888}}},
                  .caption = -6324,
                  .restriction = ImportTemplateCondition(row_class_->name, Source())});
  if (!choice) return;
  if (const auto settings = LoadImportTemplate(StrToInt(choice.Key()))) ApplyTemplate(*settings);
}

void TfrmKavExcelImport::ApplyTemplate(const TImportTemplate& settings) {
  // For form data the policy stays fixed whatever the template says. Elsewhere a stored value
  // other than kFaultyRowsBlock counts as dropping.
  if (!IsFormDataImport())
    policy_->SetItemIndex(settings.InCorrectRecordsPolicy == kFaultyRowsBlock ? kFaultyRowsBlock
                                                                              : kDropFaultyRows);
  only_new_->SetChecked(settings.OnlyNewRecords);
  if (Source() == isExcel) {
    heading_row_->SetChecked(settings.HasHeader);
    const QStringList names = sheets_->Items();
    const auto sheet =
        std::ranges::find_if(names, [&](const QString& name) { return SameTurkish(name, settings.Sheet); });
    // A sheet that the workbook lacks gives -1: nothing is read, and LoadExcelPreview later sends
    // the user back to the list.
    sheets_->SetItemIndex(sheet == names.end() ? -1 : static_cast<int>(sheet - names.begin()));
    ChangeExcelSheet();
  }
  // Must follow ChangeExcelSheet, whose matching would otherwise overwrite the template's
  // assignments, and which loads the headings that are passed here.
  settings.ApplyTo(columns_, sheet_.headings);
  ShowAssignments();
}
