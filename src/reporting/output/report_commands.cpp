/*
 * Sets up the commands of a report's menu and tool bar and carries out printing, previewing and
 * saving. AddCommands needs the base form's menu and tool bar, and creates the commands before the
 * buttons that refer to them. Commands are then withdrawn in stages: for web style at once, for
 * missing editing rights on showing, and for the kind of book in SetBitti. Save settles the
 * extension, writes the file and, in web style, passes each written file on as a download.
 */
#include <QAction>
#include <QPrinterInfo>
#include <QToolBar>

#include "controls/edits/file_dialogs.h"
#include "core/baselib/shell.h"
#include "core/baselib/switches.h"
#include "core/baselib/warning.h"
#include "platform/base/scope_exit.h"
#include "platform/base/text.h"
#include "platform/system/paths.h"
#include "platform/ui/popup_menu.h"
#include "reporting/output/report_form.h"
#include "reporting/printing/print_log.h"

// The menu and tool bar of a finished report.

namespace {

constexpr int kTextFile = -1306;
constexpr int kSpreadsheetFile = -1307;
constexpr int kBookFile = -1308;
constexpr int kCannotOpen = -1482;

// In the order of each book's filter.
const QStringList kModernExtensions = {".XLSX", ".XLTX", ".XLS",  ".XLT", ".CSV",
                                       ".TXT",  ".HTM",  ".HTML", ".XML", ".PDF"};
// The order must match ClassicFilter, since the filter index picks from here: index 3 is .vts.
const QStringList kClassicExtensions = {".txt", ".xls", ".vts", ".html"};

QString ClassicFilter() {
  return GetMessageText(kTextFile) + "|*.txt|" + GetMessageText(kSpreadsheetFile) + "|*.xls|" +
         GetMessageText(kBookFile) + "|*.vts|HTML|*.html|";
}

// A name that ends in the extension, in any case, stays: that is the file that the user agreed to replace.
QString WithExtension(const QString& name, const QString& extension) {
  return SameText(ExtractFileExt(name), extension) ? name : ChangeFileExt(name, extension);
}

}  // namespace

void TRaporForm::AddCommands() {
  // Some handlers below hold this reference, so they keep calling the book that RaporBook owned
  // when the commands were added.
  IRaporBook& book = *RaporBook;
  AddCommand("mnOnIzle", -56, "document-print-preview", [this] { Preview(); });
  AddCommand("mnYaz", -132, "document-print", [this] { Print(); });
  AddCommand("mnPrinterSettings", -134, "printer", [&book] { book.FilePrintSetupDlg(); });
  mnRapSec->addSeparator();
  AddCommand("mnKaydet", -363, "document-save", [this] { Save(); });
  mnRapSec->addSeparator();
  AddCommand("mnSayfaDuzeni", -103, "document-properties", [this] { ShowPageSetup(); });
  AddCommand("mnHucreBic", -57, "format-text-color", [this] { HucreBicimle(); });
  AddCommand("mnYakin", -46, "zoom-in", [this] { ShowZoom(); });
  AddCommand("mnDondur", -1258, "view-split-top-bottom", [this] {
    // A checkable action flips by itself when triggered; this sets the tick to what ToggleFreeze
    // answers instead.
    Command("mnDondur")->setChecked(ToggleFreeze());
  })->setCheckable(true);
  mnRapSec->addSeparator();
  AddCommand("mnBul", -343, "edit-find", [&book] { book.FindDlg(); });
  AddCommand("mnDegistir", -345, "edit-find-replace", [&book] { book.ReplaceDlg(); });
  QAction* send =
      AddCommand("mnSendToExcel", -5961, "x-office-spreadsheet", [this] { SendToSpreadsheetAction(); });
  // Only the menu entry goes. The action lives on, and the tool bar button below finds it by name.
  mnRapSec->removeAction(send);

  const auto add_buttons = [this](std::initializer_list<std::pair<const char*, const char*>> buttons) {
    // The tool bar must already hold an action, as last() needs one. The test keeps two separators
    // from standing side by side.
    if (!tbRapor->actions().last()->isSeparator()) tbRapor->addSeparator();
    for (const auto& [name, command] : buttons) AddToolButton(name, Command(command));
  };
  add_buttons({{"tbBasim", "mnYaz"}, {"tbOnIzle", "mnOnIzle"}, {"tbSendToExcel", "mnSendToExcel"}});
  add_buttons({{"tbSakla", "mnKaydet"}, {"tbSonucSakla", "mnSonucuKaydet"}});
  add_buttons({{"tbSayfaDuzeni", "mnSayfaDuzeni"},
               {"tbHucreBicim", "mnHucreBic"},
               {"tbYakinlastir", "mnYakin"},
               {"tbDondur", "mnDondur"}});
  add_buttons({{"tbDegistir", "mnDegistir"}, {"tbBul", "mnBul"}});

  if (IsDesktopWebStyle()) HideCommands({"mnSayfaDuzeni", "mnOnIzle", "mnPrinterSettings", "mnTaslakAyar"});
}

void TRaporForm::HideCommands(std::initializer_list<const char*> names) {
  // Names without a command are passed over, so callers may list optional ones. Nothing is shown
  // again here: a command hidden for one reason stays hidden when another no longer holds.
  for (const char* name : names)
    if (QAction* command = Command(name)) command->setVisible(false);
}

// Their menu items stay, since the print dialog can also write a file.
void TRaporForm::DisablePrinterButtons() {
  // Web style needs no local printer, since Print downloads a file there.
  if (IsDesktopWebStyle() || !QPrinterInfo::availablePrinterNames().isEmpty()) return;
  for (const char* name : {"tbSayfaDuzeni", "tbOnIzle", "tbBasim"})
    if (auto* button = dynamic_cast<QWidget*>(FindComponent(name))) button->setEnabled(false);
}

void TRaporForm::DoShow() {
  TBasisRaporForm::DoShow();
  if (!DuzeltmeHakki()) HideCommands({"mnSayfaDuzeni", "mnHucreBic", "mnDegistir"});
}

void TRaporForm::SetBitti(bool finished, bool rapor_modulu) {
  TBasisRaporForm::SetBitti(finished, rapor_modulu);
  if (!RaporBook->IsClassic()) HideCommands({"mnSayfaDuzeni", "mnTaslakAyar", "mnPrepGraph"});
  if (finished) DisablePrinterButtons();
}

void TRaporForm::PrintAction() {
  if (Bitti) Print();
}

void TRaporForm::Print() { IsDesktopWebStyle() ? DownloadReportFile(true) : YaziciyaGonder(); }

void TRaporForm::Preview() {
  RaporBook->FilePrintPreview();
  if (IsPrintLogOn()) BasimLogYaz({}, "RAPOR-YAZICI", {}, -1, -1, RaporBook->PageCount(), 1);
}

void TRaporForm::Save() {
  const bool classic = RaporBook->IsClassic();
  TSaveDialog dialog({.filter = classic ? ClassicFilter() : RaporBook->GetSaveDialogFilter()});
  if (!dialog.Execute()) return;
  QStringList written;
  if (classic) {
    written = SaveClassicBook(dialog.FileName(), dialog.FilterIndex());
  } else {
    // Filter indexes count from 1: index 3 gives .XLS, and an index outside the list gives .XLSX.
    written << WithExtension(dialog.FileName(), kModernExtensions.value(dialog.FilterIndex() - 1, ".XLSX"));
    RaporBook->Write(written.first());
  }
  if (!IsDesktopWebStyle()) return;
  for (const QString& file : std::as_const(written))
    SendWebActionToMainForm({.WebActionType = webActionDownload, .LocalFileName = file});
}

QStringList TRaporForm::SaveClassicBook(const QString& file_name, int filter_index) {
  // A browser's dialog has no filters.
  const QString typed = AsciiLower(ExtractFileExt(file_name));
  // In web style a known typed extension decides, so "a.HTML" gives .html. Otherwise the filter
  // does: index 1 gives .txt, and an index outside the list gives .xls.
  const QString extension = IsDesktopWebStyle() && kClassicExtensions.contains(typed)
                                ? typed
                                : kClassicExtensions.value(filter_index - 1, ".xls");
  if (extension == ".txt") return txtKaydet(WithExtension(file_name, extension));
  // XlsKaydet removes and restores the page breaks itself, so this returns before the steps below.
  if (extension == ".xls") return {XlsKaydet(file_name)};
  const QString name = WithExtension(file_name, extension);
  const TBookFileType type = extension == ".vts" ? bftBook : bftHtml;
  RemoveExportPageBreaks(type);
  // Runs when the method is left, also by an exception from Write, so the open book gets its page
  // breaks back.
  const ScopeExit restore([this, type] { RestoreExportPageBreaks(type); });
  RaporBook->Write(name, type);
  return {name};
}

QString TRaporForm::XlsKaydet(const QString& file_name) {
  // Only a classic book has its extension forced; otherwise the caller's name is used as it
  // stands.
  const QString name = RaporBook->IsClassic() ? WithExtension(file_name, ".xls") : file_name;
  RemoveExportPageBreaks(bftSpreadsheet);
  const ScopeExit restore([this] { RestoreExportPageBreaks(bftSpreadsheet); });
  RaporBook->Write(name, bftSpreadsheet);
  return name;
}

void TRaporForm::SendToSpreadsheetAction() {
  const QString extension = RaporBook->IsClassic() ? "xls" : "xlsx";
  TSaveDialog dialog({.filter = GetMessageText(kSpreadsheetFile) + "|*." + extension,
                      .path = GetExportFolder(),
                      .default_extension = extension});
  if (!dialog.Execute()) return;
  // The returned name is the one to open, because XlsKaydet may have changed the extension.
  const QString file = XlsKaydet(dialog.FileName());
  try {
    ShellOpen(file);
  } catch (const EKavrelWarning&) {
    // The file is already written at this point and stays; only opening it failed.
    ShowError(kCannotOpen);
  }
}
