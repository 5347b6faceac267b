#pragma once

#include "forms/import/import_preview.h"
#include "forms/kav_form.h"

class QProgressBar;
class TCustomEdit;
class TKavBitButton;
class TKavCheckBox;
class TKavComboBox;
class TKavLabel;
class TKavrelCxGrid;
class TPageControl;
class TRadioGroup;
struct CellStyle;
struct TImportTemplate;

// The import wizard: the source, then the sheet and its columns, then the rows. ShowExcelImport opens it.
class TfrmKavExcelImport : public TKavForm {
 public:
  explicit TfrmKavExcelImport(ExcelImport request);
  ~TfrmKavExcelImport() override;

  static bool IsAnyOpen();
  bool IsFormDataImport() const { return row_class_->is_form_data; }
  // The rows without the faulty ones.
  ImportRows TakeAcceptedRows();

 private:
  enum PageIndex { kSourcePage, kSettingsPage, kPreviewPage };
  enum FaultyRowsPolicy { kDropFaultyRows, kFaultyRowsBlock };

  void BuildScreen() override;
  bool CloseQuery() override;
  void DoClose(TCloseAction& action) override;
  void NotifyHostFormState(bool modal) override;
  bool event(QEvent* event) override;

  void Next();
  void ShowPage(PageIndex page);
  void PageChanged();
  void UpdateNext();
  void ReleaseOwner();

  // The source page.
  Node SourcePage();
  TImportSource Source() const;
  QString FileName() const;
  void SourceChanged();
  void Browse();
  void FilesDropped(const QList<QUrl>& files);
  void WriteBlankWorkbook();

  // The settings page.
  Node SettingsPage();
  void AddAssignmentMenu();
  ImportColumns LoadClassFieldTitles();
  void LoadXLS();
  void PrepareFastEntry();
  void ShowSettings();
  void ConnectXLS();
  void ChangeExcelSheet();
  // Offers the sheet's columns in the assignment grid.
  void LoadExcelFieldTitles();
  void ShowAssignments();
  void SaveTemplate();
  void LoadTemplate();
  void ApplyTemplate(const TImportTemplate& settings);

  // The preview page.
  Node PreviewPage();
  void LoadExcelPreview();
  void LoadFastEntryPreview();
  void StartPreview();
  void ShowPreview();
  void RowsChanged();
  void StyleCell(int record, int column, CellStyle& style);
  bool PreviewKeyDown(const QKeyEvent& key);
  void AddRows();
  void DeleteRow();
  void PasteFromClipboard();
  void RunImport();
  void ImportProgressDone(int position);

  ExcelImport request_;
  QPointer<QObject> owner_;
  std::shared_ptr<ImportRowClass> row_class_;
  QJsonObject controls_document_;
  std::unique_ptr<WorkbookReader> workbook_;
  ImportSheet sheet_;
  ImportColumns columns_;
  ImportPreview preview_;
  bool running_ = false;

  TPageControl* pages_ = nullptr;
  TKavBitButton* next_ = nullptr;
  TKavLabel* required_note_ = nullptr;
  TRadioGroup* source_ = nullptr;
  TCustomEdit* file_name_ = nullptr;
  TKavLabel* blank_workbook_link_ = nullptr;
  TKavCheckBox* heading_row_ = nullptr;
  TKavComboBox* sheets_ = nullptr;
  TKavComboBox* policy_ = nullptr;
  TKavCheckBox* only_new_ = nullptr;
  TKavLabel* match_label_ = nullptr;
  TKavrelCxGrid* assignments_ = nullptr;
  TKavrelCxGrid* rows_ = nullptr;
  QProgressBar* progress_ = nullptr;
};

// 0 for a path that names no workbook, 1 for ".xls", 2 for ".xlsx".
int GetExcelFileKind(const QString& path);
// Whether the path names a workbook that exists.
bool CheckFile(const QString& path);
// The programs whose import can leave existing records alone.
bool IsOnlyNewRecordProgram(int module, int program);
