// The import wizard: its life, its pages and the choice of the source.

#include "forms/import/import_wizard.h"

#include <QDropEvent>
#include <QJsonDocument>
#include <QMimeData>

#include "controls/edits/file_dialogs.h"
#include "controls/edits/screen.h"
#include "controls/shared/excel_writer.h"
#include "core/baselib/messages.h"
#include "core/baselib/shell.h"
#include "core/baselib/switches.h"
#include "core/session/session.h"
#include "core/support/module_numbers.h"
#include "forms/form_internals.h"
#include "platform/base/text.h"
#include "platform/system/paths.h"
#include "platform/system/registry.h"
#include "platform/ui/guard.h"
#include "platform/ui/messages.h"

namespace {

// Walks the user from a source to its settings and on to a preview of the rows. Next acts on the
// active page: it calls LoadXLS or PrepareFastEntry, then builds the preview, and at the end
// either runs the import in place for form data or closes with mrOk, after which TakeAcceptedRows
// hands out the rows. ShowPage opens a page, PageChanged hides the later ones and UpdateNext
// decides whether the button may be pressed. While running_ is set, the button, dropped files and
// closing are all refused.
constexpr int kCaption = -5284;
constexpr int kForward = -2722;
constexpr int kTransfer = -2112;
constexpr int kSeveralFilesDropped = -5271;
constexpr int kNoWorkbookDropped = -5272;
constexpr int kAskLeavePreview = -5287;
constexpr int kNotSaved = -9102;
constexpr int kExcelFile = 16829;

// The later pages are hidden when the window opens, so they cannot ask for their room themselves.
constexpr QSize kPagesSize(760, 460);

constexpr char kLastFileValue[] = "ExcelAktarimDosyaPath";

// The module number is part of the key, so the last file is remembered per module; module 5 uses
// the subkey "5.0".
TRegistry LastFileKey() {
  return TRegistry(Session().FormInfoKey).SubKey(QString::number(Session().Kavrel_Modul) + ".0");
}

// A desktop that runs in a browser hands over a copy of the user's file.
void RemoveUploadedCopy(const QString& path) {
  if (!IsDesktopWebStyle()) return;
  // canonicalFilePath is empty for a path that does not exist. An empty folder has to be ruled
  // out, since the prefix would then be "/" and would fit every absolute path. The added slash
  // keeps a sibling such as "/tmp/web2" from passing for "/tmp/web".
  const QString folder = QFileInfo(NativePath(GetWebTempDir())).canonicalFilePath();
  const QString file = QFileInfo(NativePath(path)).canonicalFilePath();
  if (!folder.isEmpty() && file.startsWith(folder + '/')) QFile::remove(file);
}

}  // namespace

int GetExcelFileKind(const QString& path) {
  // indexOf answers -1 for an extension that is not listed, which becomes 0; ".xlsx" at index 1
  // becomes 2. Upper-casing makes ".Xlsx" count as well.
  return static_cast<int>(QStringList{".XLS", ".XLSX"}.indexOf(AsciiUpper(ExtractFileExt(path)))) + 1;
}

bool CheckFile(const QString& path) { return GetExcelFileKind(path) != 0 && FileExists(path); }

bool IsOnlyNewRecordProgram(int module, int program) {
  // Each pair is module, then program, so {5, 2} means program 2 of module 5 and not the reverse.
  static const std::set<std::pair<int, int>> programs{
      {5, 2},   {5, 6},  {5, 82},  {37, 9},  {12, 2},  {4, 360}, {4, 16},  {16, 12},
      {16, 42}, {16, 1}, {16, 15}, {16, 51}, {30, 47}, {30, 45}, {30, 12}, {28, 2}};
  return programs.contains({module, program});
}

// The request is moved into request_ first, so the other initialisers must read request_ and not
// the parameter. This relies on request_ being declared ahead of them in the class. Text that is
// not valid JSON leaves controls_document_ empty. The preview shares row_class_ with the wizard.
TfrmKavExcelImport::TfrmKavExcelImport(ExcelImport request)
    : request_(std::move(request)),
      owner_(request_.owner),
      row_class_(std::make_shared<ImportRowClass>(request_.row_class)),
      controls_document_(QJsonDocument::fromJson(request_.ExJSonData.toUtf8()).object()),
      preview_(row_class_, request_.OnExcelValidationRequired) {
  Tag = kCaption;
  setAcceptDrops(true);
  if (!IsFormDataImport()) return;
  setWindowFlag(Qt::WindowStaysOnTopHint);
  // The hooks belong to the owner, so the wizard must not outlive it.
  if (owner_) Connect(owner_.data(), &QObject::destroyed, this, [this] { DestroyForm(*this); });
}

// Covers a window that is destroyed without passing through DoClose; clearing the flag twice does
// no harm.
TfrmKavExcelImport::~TfrmKavExcelImport() { ReleaseOwner(); }

bool TfrmKavExcelImport::IsAnyOpen() {
  return std::ranges::any_of(OpenForms(),
                             [](TForm* form) { return dynamic_cast<TfrmKavExcelImport*>(form); });
}

ImportRows TfrmKavExcelImport::TakeAcceptedRows() {
  // Only rows with dsFail are dropped. The rest are moved out, so the preview is empty afterwards
  // and a second call returns nothing.
  std::erase_if(preview_.Rows(), [](const auto& row) { return row->Status() == dsFail; });
  return std::exchange(preview_.Rows(), {});
}

void TfrmKavExcelImport::BuildScreen() {
  // The tabs must stand in the order of PageIndex, because the page index is compared with those
  // constants. The As calls fill the member pointers, so nothing that uses a control, such as
  // AddAssignmentMenu, may run before SetContent. Leaving the preview has to be confirmed, since
  // its tab is then hidden.
  SetContent(Column{
      Tabs{
          Page(-5275, SourcePage()).Name("tsFileSelection"),
          Page(-5276, SettingsPage()).Name("tsFileSettings").Visible(false),
          Page(-2063, PreviewPage()).Name("tsPreview").Visible(false),
      }
          .Name("pcMain")
          .As(pages_)
          .With([](QWidget& pages) { pages.setMinimumSize(kPagesSize); })
          .OnChanging(
              [this] { return pages_->ActivePageIndex() != kPreviewPage || AskYesNo(kAskLeavePreview); })
          .OnChange([this] { PageChanged(); }),
      Buttons{
          Label(-5523).Name("lblRequired").As(required_note_).Visible(false),
          Spacer(),
          Button("btnIleri", kForward, kbtnNext).As(next_).Default().OnClick([this] { Next(); }),
      },
  });
  AddAssignmentMenu();

  const QString last_file = LastFileKey().ReadString(kLastFileValue);
  // A file named in the request wins even if it does not exist; the remembered one is used only
  // when the request names none and the file is still there.
  file_name_->SetText(request_.file_name.isEmpty() && CheckFile(last_file) ? last_file : request_.file_name);
  UpdateNext();
  if (IsFormDataImport() && !request_.file_name.isEmpty()) Next();
}

Node TfrmKavExcelImport::SourcePage() {
  const auto as_drop_area = [](TKavLabel& label) {
    label.setAlignment(Qt::AlignCenter);
    label.setFrameShape(QFrame::StyledPanel);
    label.setMargin(kContentMargin);
    label.setForegroundRole(QPalette::PlaceholderText);
  };
  const auto as_link = [this](TKavLabel& label) {
    label.setTextFormat(Qt::RichText);
    // The caption is escaped because the label now holds HTML. The link's target is never opened;
    // the handler ignores it and writes the workbook.
    label.setText("<a href='blank'><span style='color:red'>" + label.text().toHtmlEscaped() + "</span></a>");
    label.setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    Connect(&label, &QLabel::linkActivated, this, [this](const QString&) { WriteBlankWorkbook(); });
  };
  // The path box refuses drops itself, so that a file dropped on it reaches the form's event
  // method instead of being inserted as text.
  return Column{
      Radio("rgSelection", {-1761, -6303}).As(source_).Columns(2).Visible(IsFormDataImport()).OnClick([this] {
        SourceChanged();
      }),
      Fields({{Label(-5273), Edit("txtFileName")
                                 .As(file_name_)
                                 .Stretch()
                                 .With([](auto& edit) { edit.setAcceptDrops(false); })
                                 .Button(
                                     "FileNameBtn", [this] { Browse(); }, kbtnAddFile)
                                 .OnChange([this] { UpdateNext(); })}}),
      Label(-5274).Wrap().Stretch().With(as_drop_area),
      Label(-9103).Name("lblTemplate").As(blank_workbook_link_).With(as_link),
  };
}

TImportSource TfrmKavExcelImport::Source() const {
  // The radio's index is compared directly with the enum, so the captions must follow the order of
  // TImportSource. Any other index counts as a workbook.
  return source_->ItemIndex() == isFastEntry ? isFastEntry : isExcel;
}

QString TfrmKavExcelImport::FileName() const { return file_name_->Text().trimmed(); }

void TfrmKavExcelImport::SourceChanged() {
  file_name_->setEnabled(Source() == isExcel);
  blank_workbook_link_->setVisible(Source() == isExcel);
  UpdateNext();
}

void TfrmKavExcelImport::Browse() {
  const QString folder =
      IsDesktopWebStyle() ? QString() : GetSpecialFolderPath(QStandardPaths::DocumentsLocation);
  TOpenDialog dialog({.filter = "Excel File|*.xls;*.xlsx", .path = folder});
  if (dialog.Execute()) file_name_->SetText(dialog.FileName());
  UpdateNext();
}

void TfrmKavExcelImport::FilesDropped(const QList<QUrl>& files) {
  // The call comes delayed through PostCall, so a run may have started since the drop.
  if (running_ || files.isEmpty()) return;
  if (files.size() > 1) return ShowInfo(kSeveralFilesDropped);
  // A URL that is no local file gives an empty path and ends at the message for a wrong file.
  const QString path = files.front().toLocalFile();
  if (GetExcelFileKind(path) == 0) return ShowInfo(kNoWorkbookDropped);
  source_->SetItemIndex(isExcel);
  file_name_->SetText(path);
  SourceChanged();
  LoadXLS();
}

void TfrmKavExcelImport::WriteBlankWorkbook() {
  const ImportColumns columns = LoadClassFieldTitles();
  TSaveDialog dialog(
      {.filter = GetModulMessageText(kExcelFile, kStockModule) + "|*.xls", .default_extension = "xls"});
  // Without columns the dialog is not even shown.
  if (columns.empty() || !dialog.Execute()) return;
  TExcelWriter writer;
  // Cells count from 1, so the title of columns[0] goes to row 1, column 1.
  for (int i = 0; i < std::ssize(columns); ++i) {
    writer.WriteToCell(1, i + 1, columns[i].Title());
    writer.SetColumnAutoFit(i + 1);
  }
  // The file is written as a workbook of the newer kind whatever the dialog returns: "list.xls"
  // becomes "list.xlsx".
  const QString path = ChangeFileExt(dialog.FileName(), ".xlsx");
  if (!writer.SaveAs(path)) return ShowError(kNotSaved, path);
  ShellOpen(path);
}

void TfrmKavExcelImport::LoadXLS() {
  // Checked again here, because a dropped file and the step taken by BuildScreen do not depend on
  // the button being enabled.
  if (!CheckFile(FileName())) return;
  LastFileKey().WriteString(kLastFileValue, FileName());
  // The columns must be loaded before ConnectXLS, which ends by matching them with the headings of
  // the sheet.
  columns_ = LoadClassFieldTitles();
  ConnectXLS();
  ShowSettings();
}

void TfrmKavExcelImport::Next() {
  switch (pages_->ActivePageIndex()) {
    case kSourcePage:
      return Source() == isExcel ? LoadXLS() : PrepareFastEntry();
    case kSettingsPage:
      return Source() == isExcel ? LoadExcelPreview() : LoadFastEntryPreview();
    default:
      return IsFormDataImport() ? RunImport() : SetModalResult(mrOk);
  }
}

void TfrmKavExcelImport::ShowPage(PageIndex page) {
  // The tab has to be visible before it can be made active. PageChanged is called directly as
  // well, so the buttons are right even if the page was already the active one.
  pages_->PageAt(page)->SetTabVisible(true);
  pages_->SetActivePageIndex(page);
  PageChanged();
}

void TfrmKavExcelImport::PageChanged() {
  const int page = pages_->ActivePageIndex();
  // Going back closes the pages behind: on the source page first the preview and then the settings
  // are hidden. They can be reached again only through Next, which rebuilds them.
  for (int later = kPreviewPage; later > page; --later) pages_->PageAt(later)->SetTabVisible(false);
  required_note_->setVisible(page == kSettingsPage);
  next_->setText(GetMessageText(page == kPreviewPage ? kTransfer : kForward));
  UpdateNext();
}

void TfrmKavExcelImport::UpdateNext() {
  bool enabled = true;
  if (pages_->ActivePageIndex() == kSourcePage) {
    enabled = Source() == isFastEntry || CheckFile(FileName());
  } else if (pages_->ActivePageIndex() == kPreviewPage) {
    // With 10 rows, 3 of them faulty, the button is enabled only if faulty rows are dropped; with
    // all 10 faulty it is disabled under either policy.
    const int faulty = preview_.FaultyRowCount();
    enabled =
        faulty == 0 || (policy_->ItemIndex() == kDropFaultyRows && faulty < std::ssize(preview_.Rows()));
  }
  next_->setEnabled(enabled && !running_);
}

bool TfrmKavExcelImport::event(QEvent* event) {
  if (event->type() != QEvent::DragEnter && event->type() != QEvent::Drop) return TKavForm::event(event);
  // Drag-enter events derive from QDropEvent too, so the cast holds for both types. The URLs are
  // copied because the mime data belongs to the event and is gone when the posted call runs.
  const QList<QUrl> files = static_cast<QDropEvent*>(event)->mimeData()->urls();
  event->setAccepted(!files.isEmpty());
  // Later, so that the drag's source is not kept waiting behind a message.
  if (event->type() == QEvent::Drop) PostCall(this, [this, files] { FilesDropped(files); });
  return true;
}

void TfrmKavExcelImport::NotifyHostFormState(bool modal) {
  if (!IsFormDataImport()) TKavForm::NotifyHostFormState(modal);
}

// RunImport processes events while it works on the members, so the window must not go away under
// it.
bool TfrmKavExcelImport::CloseQuery() { return !running_ && TKavForm::CloseQuery(); }

void TfrmKavExcelImport::DoClose(TCloseAction& action) {
  ReleaseOwner();
  // The reader is let go before the uploaded copy is removed, so that it no longer holds the file.
  workbook_.reset();
  RemoveUploadedCopy(FileName());
  TKavForm::DoClose(action);
}

// RunImport sets the owner's flag and leaves it set after the run; it is cleared only here, when
// the wizard closes or is destroyed.
void TfrmKavExcelImport::ReleaseOwner() {
  // A form that is being destroyed is no TBasisKavForm any more.
  auto* owner = dynamic_cast<TBasisKavForm*>(owner_.data());
  if (IsFormDataImport() && owner) owner->SetImportDataFlag(false);
}
