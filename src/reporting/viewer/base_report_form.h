#pragma once

#include <QHash>
#include <QSet>

#include "core/baselib/number_kinds.h"
#include "forms/base_form.h"
#include "reporting/book/report_book.h"
#include "reporting/book/report_structure.h"
#include "reporting/data/report_selection.h"
#include "reporting/data/view_type.h"

class CellLinks;
class IFileSigner;
class QAction;
class QProgressBar;
class QStatusBar;
class QToolBar;
class TWaitDialog;
struct CellLink;
struct TKavFormLink;

// Where a finished report goes: the screen, the printer, a count of its pages, or the browser's downloads.
enum TYaziciIslemi { yiYazMa, yiYaz, yiSayfaGoster, yiDownload };

// The window that shows a report's book, with the commands that edit, print and export it. The pre-query form
// fills in the members. The book exists from the constructor on; the menu and the bars from EnsureCreated.
class TBasisRaporForm : public TBasisKavForm {
 public:
  explicit TBasisRaporForm(const FormOrigin& origin = {});
  ~TBasisRaporForm() override;

  const std::unique_ptr<IRaporBook> RaporBook;
  ReportSelection Data;
  TRaporYapisi FRaporYapisi;
  QString ReportUnqId;
  int ProgNo = -1;
  QString SelSaha;
  QString DosyaAck;  // under which a result is archived
  TRaporViewType RaporViewType = rvtSheet;

  bool Bitti = false;              // finished; see SetBitti
  bool Kapaniyor = false;          // closing
  bool ReportFileLoading = false;  // an archived result is being read
  bool HeaderWriting = false;
  // A free report has the full menu. Set it in the constructor.
  bool isSerbestReport = true;
  bool CheckRight = true;
  bool KirKaySay = false;  // subtotals come with record counts
  bool UseTitleExInfoOnPage = false;
  bool NoSwapColumnPosition = false;
  bool UseMaxColumnWidth = false;
  int HeaderTolerance = 15;

  TYaziciIslemi YaziciIslemi = yiYazMa;
  int KopyaSayisi = 1;
  int PrinterIndex = -1;
  QString PrintHeaderNS;
  QString PrintFooterNS;
  QString ExcelFileName;
  QString TextFileName;
  QString HTMLFileName;
  QString PdfFileName;
  QString PdfPassWord;
  QString DownloadReportFileName;
  bool SignFiles = false;

  // Text-mode printing.
  bool Taslak = false;
  bool SaklanmisTaslak = false;  // it has a stored layout
  bool AltSatSifirla = false;    // no bottom margin
  int Perfore = 0;               // lines on a page
  int CharCount = 0;

  // The thread's column set-up, which runs again on each new sheet.
  TNotifyEvent OnModifyColumns;
  TNotifyEvent OnKavScrSys_RaporAcilis;   // shown
  TNotifyEvent OnKavScrSys_RaporKapanis;  // finished

  // Columns count from 1; captions and text-mode widths from 0.
  QString GetSahaBaslik(int field) const { return captions_.value(field); }
  void SetSahaBaslik(int field, const QString& caption) { captions_[field] = caption; }
  int GetColWidthArr(int index) const { return text_widths_.value(index); }
  void SetColWidthArr(int index, int characters) { text_widths_[index] = characters; }
  // Sized by its usual content, not by its longest.
  bool GetExceptionalColumns(int col) const { return exceptional_.value(col); }
  void SetExceptionalColumns(int col, bool exceptional) { exceptional_[col] = exceptional; }
  TKDSType GetKDSKolon(int col) const;
  void SetKDSKolon(int col, TKDSType kind);
  // The divisor of a kind of number.
  double GetKDSOlcek(TKDSType kind) const { return scales_[kind]; }
  void SetKDSOlcek(TKDSType kind, double scale) { scales_[kind] = scale; }

  // The user's decimals, which are asked for once.
  const TKDSVal& ReportKDSVal();
  // Gives a column, or with a row one cell, the decimals of the kind.
  void ColKDS(int col, TKDSType kind, int row = -1);
  // The modern book's format for the kind, which becomes the column's; kdstNone takes the column's.
  virtual QString GetNumberFormat(const QString& number_format, TKDSType kind, int col);
  // What those two and SetNumberRC do to a cell, quickly and without moving the selection.
  void WriteNumber(int row, int col, double number, TKDSType kind = kdstNone);

  // Sizes a column of the classic book by its most frequent text length; or by its longest text, where a
  // heading counts only if it is not much longer.
  void GenislikAyari(int col, bool draft);
  void GenislikAyari(int col, bool draft, const QSet<int>& heading_rows);
  // Fits the columns, up to a limit.
  void KavSetColWidth(int row1, int col1, int row2, int col2);
  // Marks a break row, or one of its cells.
  void KirilimSatiriYap(int row) { KirilimSatiriHucresiYap(row, 1); }
  void KirilimSatiriHucresiYap(int row, int col);
  // Mirrors the classic book's columns, for right-to-left sessions.
  void KolonlariDegistir();
  void MakeItLocalizedFont();
  int GetMaxRow() const { return RaporBook->MaxRow; }
  // The date and time, as page headers show them.
  static QString HeaderTimeStamp();

  // What a cell of the current sheet opens.
  void SetLink(int row, int col, const CellLink& link);
  void SetLink(int row, int col, const TKavFormLink& link);
  // Not valid when the cell has none.
  TKavFormLink LinkAt(int row, int col) const;

  // Whether the user may change the result; KilitKontrol locks the book when not.
  bool DuzeltmeHakki() const;
  void KilitKontrol(bool first_time);

  bool KacSayfaGoster() const { return YaziciIslemi == yiSayfaGoster; }
  bool Yazici() const;
  bool isDownload() const;
  // Only for printing and downloading; it goes with the form.
  void ShowWaitingDialog(const QString& header, const QString& message);
  // Marks the report as finished, or not, and enables its commands accordingly.
  virtual void SetBitti(bool finished, bool rapor_modulu = false);

  // Prints the copies, or counts the pages. Shows its errors.
  void YaziciyaGonder();
  // Writes the files that are named above, and shows the error of each. False when one failed.
  bool DigerDosyalariSakla();
  // A file for each sheet. Returns the names.
  QStringList txtKaydet(const QString& file_name, IFileSigner* signer = nullptr);
  void DownloadReportFile(bool preview);
  static QString GetExportFolder();
  // A classic book of several sheets goes to a workbook or book file without its row page breaks; they are
  // put back after the export, and the last sheet stays current. True when there was nothing to take out.
  bool RemoveExportPageBreaks(TBookFileType type, bool remove = true);
  void RestoreExportPageBreaks(TBookFileType type);
  virtual QString ExportToXlsx() { return {}; }

  // The dialogs: cell format, page set-up (the classic book only) and zoom.
  void HucreBicimle();
  void ShowPageSetup();
  void ShowZoom();
  // Freezes the panes at the focused cell, or frees them. True when they are frozen now.
  bool ToggleFreeze();

  // Adds a command to the report menu. The icon is a theme icon's name.
  QAction* AddCommand(const QString& name, int caption, const QString& icon, TNotifyEvent handler = {});
  // The button is shown and enabled with its command.
  void AddToolButton(const QString& name, QAction* command);
  // By name, such as "mnSonucuKaydet"; null when this form has none.
  QAction* Command(const QString& name) const;
  // For the commands that this class leaves without a handler.
  void SetCommandHandler(const QString& name, TNotifyEvent handler);
  // Hides what a browser desktop cannot do.
  void SetFenraMenuItem();

  TPopupMenu* mnRapSec = nullptr;
  QAction* mnSonucuKaydet = nullptr;
  QAction* mnCustomColWizard = nullptr;  // null for a free report and in the other program families
  QToolBar* tbRapor = nullptr;
  QStatusBar* RaporStatus = nullptr;
  QProgressBar* frmOlcek = nullptr;

  // The keys are layout_key's.
  QVariant GetData(int key) override;
  void SetData(int key, const QVariant& value) override;
  QString GetSenderName(QObject& sender) override;

 protected:
  virtual void SendToSpreadsheetAction() {}
  virtual void NavigatorReportAction() {}
  // Ctrl+P.
  virtual void PrintAction() {}
  // Prints one copy in text mode, or adds its pages to the count.
  virtual void DraftYaz(int& /*pages*/) {}
  // The report has finished; the script hook follows.
  virtual void ResultReady() {}

  // An override calls this one first, and then adds its commands.
  void BuildScreen() override;
  void DoShow() override;
  void Activate() override;
  bool KeyDown(const QKeyEvent& key) override;
  void EditCommand(EditAction action) override;
  void AppActivated(bool active) override;
  bool UseFormNavigator() const override { return false; }
  bool EnterMovesFocus() const override { return false; }

 private:
  void BindBook();
  void ShowReportState(bool rapor_modulu);
  void OpenLink(int row, int col);
  void ShowLinkHint(int row, int col);
  const QString& FormatOfKind(TKDSType kind);

  void BuildMenus();
  void AddEditMenu();
  void AddFormatMenu();
  void AddInsertMenu();
  void AddLayoutCommands();
  void AddFreeReportCommands();
  QAction* AddCommandTo(TPopupMenu* menu, const QString& name, int caption, const QString& icon,
                        TNotifyEvent handler);
  void AddMenuButton(const QString& name, TPopupMenu* menu);
  void ShowSaveFolders();
  TNotifyEvent WithEditRight(TNotifyEvent handler);
  void ShowCommands(std::initializer_list<const char*> names, bool visible);

  void PrintOneCopy(int& pages);
  bool WriteOutputFile(QString name, TBookFileType type, IFileSigner* signer);

  QHash<int, QString> captions_;
  QHash<int, int> text_widths_;
  QHash<int, bool> exceptional_;
  std::vector<TKDSType> column_kinds_;
  std::array<double, 9> scales_{1, 1, 1, 1, 1, 1, 1, 1, 1};
  std::optional<TKDSVal> decimals_;
  // Empty where the classic book keeps the cell's.
  std::array<QString, 9> number_formats_;
  std::unique_ptr<CellLinks> links_;
  std::unique_ptr<TWaitDialog> wait_dialog_;
  QHash<QString, QAction*> commands_;
  QHash<QString, TNotifyEvent> handlers_;
  QPointer<TBasisKavForm> save_folders_;
  // The row page breaks taken out for an export, by sheet.
  std::map<int, std::vector<int>> export_breaks_;
};
