/*
 * Builds the report form's menu and tool bar and carries out the view commands behind them.
 * Commands are registered under a name in two maps, one for the action and one for its handler,
 * and the action looks its handler up when it runs. A tool button shows the same action as its
 * menu entry, so enabling or hiding one changes both. BuildMenus sets the order: later steps look
 * up commands that earlier ones registered, and some menus are built just for free reports
 * (isSerbestReport). The edit, format and insert handlers work on the book that RaporBook points
 * to at build time.
 */
#include <QToolBar>
#include <QToolButton>

#include "core/baselib/messages.h"
#include "core/baselib/switches.h"
#include "core/session/session.h"
#include "core/support/chart_library.h"
#include "core/support/module_numbers.h"
#include "platform/ui/guard.h"
#include "platform/ui/icons.h"
#include "platform/ui/popup_menu.h"
#include "reporting/data/layout_library.h"
#include "reporting/viewer/base_report_form.h"
#include "reporting/viewer/page_setup_dialog.h"
#include "reporting/viewer/save_folder_form.h"
#include "reporting/viewer/view_dialogs.h"

// The report form's menu and tool bar.

namespace {

TPopupMenu* SubMenu(TPopupMenu* menu, const QString& name, int caption) {
  return menu->AddSubMenu(name, GetMessageText(caption));
}

}  // namespace

// Names must be unique over all the menus, since both maps are keyed by name alone: a second
// "Satr2" would take over the first one's handler and lookup. The action captures just the name,
// so a handler replaced later takes effect without reconnecting anything.
QAction* TBasisRaporForm::AddCommandTo(TPopupMenu* menu, const QString& name, int caption,
                                       const QString& icon, TNotifyEvent handler) {
  handlers_[name] = std::move(handler);
  const auto run = [this, name] {
    // Works on a copy, so a handler may replace itself through SetCommandHandler while it runs. A
    // name with an empty handler does nothing.
    if (const TNotifyEvent current = handlers_.value(name)) current();
  };
  return commands_[name] = menu->Add(name, GetMessageText(caption), run, icon);
}

QAction* TBasisRaporForm::AddCommand(const QString& name, int caption, const QString& icon,
                                     TNotifyEvent handler) {
  return AddCommandTo(mnRapSec, name, caption, icon, std::move(handler));
}

// Gives null for a name that was not registered.
QAction* TBasisRaporForm::Command(const QString& name) const { return commands_.value(name); }

// Call this after the command has been added, because AddCommandTo overwrites whatever handler the
// name had.
void TBasisRaporForm::SetCommandHandler(const QString& name, TNotifyEvent handler) {
  handlers_[name] = std::move(handler);
}

// The action must not be null. The tool bar creates the button during addAction, so
// widgetForAction finds it only afterwards.
void TBasisRaporForm::AddToolButton(const QString& name, QAction* command) {
  tbRapor->addAction(command);
  tbRapor->widgetForAction(command)->setObjectName(name);
}

// A menu's own action does nothing useful when clicked, so InstantPopup makes a press open the
// menu at once. The cast relies on QToolBar making a QToolButton for a plain action.
void TBasisRaporForm::AddMenuButton(const QString& name, TPopupMenu* menu) {
  AddToolButton(name, menu->menuAction());
  auto* button = static_cast<QToolButton*>(tbRapor->widgetForAction(menu->menuAction()));
  button->setPopupMode(QToolButton::InstantPopup);
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
}

// Names without a command are skipped, so one list can serve report kinds that have different
// menus.
void TBasisRaporForm::ShowCommands(std::initializer_list<const char*> names, bool visible) {
  for (const char* name : names)
    if (QAction* command = Command(name)) command->setVisible(visible);
}

// Asks for the right each time the command runs, not when the menu is built; without it the
// handler is not called.
TNotifyEvent TBasisRaporForm::WithEditRight(TNotifyEvent handler) {
  return [this, handler] {
    if (DuzeltmeHakki()) handler();
  };
}

// RaporBook and isSerbestReport must be set before this runs, since both decide here what gets
// built.
void TBasisRaporForm::BuildMenus() {
  mnRapSec = new TPopupMenu(this, "mnRapSec");
  mnRapSec->setTitle(GetMessageText(-252));
  AddMenuButton("tbRapSec", mnRapSec);
  AddEditMenu();
  if (isSerbestReport) {
    AddFormatMenu();
    AddInsertMenu();
  }
  tbRapor->addSeparator();
  AddLayoutCommands();
  if (isSerbestReport) {
    // Needs both earlier steps: it reuses mnSonucuKaydet from AddLayoutCommands and puts the
    // alignment commands of AddFormatMenu on the tool bar.
    AddFreeReportCommands();
    // Comes last because it changes commands that AddFreeReportCommands has just registered.
    if (IsDesktopWebStyle()) SetFenraMenuItem();
  } else if (Session().KavrelPrg == npDazid) {
    mnCustomColWizard = AddCommand("mnCustomColWizard", -7132, "edit-table-insert-column-right");
    mnCustomColWizard->setEnabled(false);
    mnRapSec->addSeparator();
  }
}

void TBasisRaporForm::AddEditMenu() {
  IRaporBook& book = *RaporBook;
  TPopupMenu* edit = SubMenu(mnRapSec, "mnDuzen", -335);
  AddMenuButton("tbDuzen", edit);
  AddCommandTo(edit, "mnKes1", -337, "edit-cut", [&book] { book.EditCut(); });
  AddCommandTo(edit, "mnKopyala1", -339, "edit-copy", [&book] { book.EditCopy(); });
  AddCommandTo(edit, "mnYaptr1", -341, "edit-paste", [&book] { book.EditPaste(); });
  // Other reports get cut, copy and paste only.
  if (!isSerbestReport) return;

  edit->addSeparator();
  TPopupMenu* clear = SubMenu(edit, "Temizle1", -1279);
  AddCommandTo(clear, "Hepsi1", -182, {}, [&book] { book.EditClear(ctAll); });
  AddCommandTo(clear, "Biimler1", -1280, {}, [&book] { book.EditClear(ctFormats); });
  AddCommandTo(clear, "erikler1", -1281, {}, [&book] { book.EditClear(ctValues); });
  AddCommandTo(clear, "Pano1", -1282, {}, WithEditRight([&book] { book.ClearClipboard(); }));
  TPopupMenu* breaks = SubMenu(clear, "Kesmeyi1", -1283);
  AddCommandTo(breaks, "SatrKesmesi2", -1284, {},
               WithEditRight([&book] { book.RemoveRowPageBreak(book.Row()); }));
  AddCommandTo(breaks, "StunKesmesi2", -1285, {},
               WithEditRight([&book] { book.RemoveColPageBreak(book.Col()); }));
  TPopupMenu* remove = SubMenu(edit, "Sil1", -782);
  AddCommandTo(remove, "Satr3", -1286, {}, WithEditRight([&book] { book.DeleteRows(); }));
  AddCommandTo(remove, "Stun3", -1287, {}, WithEditRight([&book] { book.DeleteColumns(); }));
  // Outside a classic book these two submenus stay visible but greyed out.
  breaks->setEnabled(book.IsClassic());
  remove->setEnabled(book.IsClassic());
  edit->addSeparator();
  AddCommandTo(edit, "Bul", -343, "edit-find", [&book] { book.FindDlg(); });
  AddCommandTo(edit, "Replace", -345, "edit-find-replace", WithEditRight([&book] { book.ReplaceDlg(); }));
}

void TBasisRaporForm::AddFormatMenu() {
  IRaporBook& book = *RaporBook;
  const CellRange& cells = book.GetSelection();
  // This caption comes from the stock module's messages, so SubMenu, which reads the general ones,
  // does not fit.
  TPopupMenu* format = mnRapSec->AddSubMenu("mnBicim", GetModulMessageText(16831, kStockModule));
  AddMenuButton("tbBicim", format);
  // Each command sets one axis and passes the "unchanged" value for the other. SetAlignment also
  // takes the word wrap, so the cell's present setting is read at the click and handed back. The
  // numbers are captured by copy because they are parameters that end with this call.
  const auto align = [&](const char* name, int caption, const char* icon, int horizontal, int vertical) {
    AddCommandTo(format, name, caption, icon,
                 [=, &book] { book.SetAlignment(horizontal, book.GetCellFormat().WordWrap, vertical); });
  };
  align("mnAlignCenter", -1267, "format-justify-center", haCenter, vaUnchanged);
  align("mnAlignLeft", -1266, "format-justify-left", haLeft, vaUnchanged);
  align("mnAlignRight", -1268, "format-justify-right", haRight, vaUnchanged);
  format->addSeparator();
  align("mnAlignVtop", -1269, "align-vertical-top", haUnchanged, vaTop);
  align("mnAlignVCenter", -1270, "align-vertical-center", haUnchanged, vaCenter);
  align("mnAlignVBottom", -1271, "align-vertical-bottom", haUnchanged, vaBottom);
  format->addSeparator();
  AddCommandTo(format, "YazTipi1", -171, "format-text-bold", [this] { HucreBicimle(); });
  AddCommandTo(format, "Hcreler1", -1289, "format-text-color", [this] { HucreBicimle(); });

  TPopupMenu* rows = SubMenu(format, "Satr1", -1286);
  AddCommandTo(rows, "Ykseklik1", -52, {}, [&book] { ShowHWDlg(book, true); });
  AddCommandTo(rows, "EnUygun1", -1290, {}, [&] { book.SetRowHeightAuto(cells.row1, cells.row2); });
  AddCommandTo(rows, "Gster1", -1291, {}, [&] { book.SetRowHidden(cells.row1, cells.row2, false); });
  AddCommandTo(rows, "Sakla1", -1278, {}, [&] { book.SetRowHidden(cells.row1, cells.row2, true); });
  TPopupMenu* cols = SubMenu(format, "Stun1", -1287);
  AddCommandTo(cols, "Genilk1", -54, {}, [&book] { ShowHWDlg(book, false); });
  // The qualified name calls IRaporBook's own version of the method, without virtual dispatch.
  AddCommandTo(cols, "EnUygun2", -1290, {},
               [&] { book.IRaporBook::SetColWidthAuto(-1, cells.col1, 0, cells.col2); });
  AddCommandTo(cols, "Gster2", -1291, {}, [&] { book.SetColHidden(cells.col1, cells.col2, false); });
  AddCommandTo(cols, "Sakla2", -1278, {}, [&] { book.SetColHidden(cells.col1, cells.col2, true); });
  format->addSeparator();
  AddCommandTo(format, "Yaknlatr1", -46, "zoom-in", [this] { ShowZoom(); });
  format->addSeparator();
  // The tick is set from the state the book reports after the toggle, not from the click itself.
  // The handler finds its action by name because the action does not exist yet when the handler is
  // written.
  AddCommandTo(format, "Freeze", -1258, {}, [this] {
    Command("Freeze")->setChecked(ToggleFreeze());
  })->setCheckable(true);
}

void TBasisRaporForm::AddInsertMenu() {
  IRaporBook& book = *RaporBook;
  TPopupMenu* insert = mnRapSec->AddSubMenu("mnEkle", "Ekle");
  AddCommandTo(insert, "Satr2", -1286, "edit-table-insert-row-above", [&book] { book.InsertRow(); });
  AddCommandTo(insert, "Stun2", -1287, "edit-table-insert-column-left", [&book] { book.InsertColumn(); });
  insert->addSeparator();
  TPopupMenu* breaks = SubMenu(insert, "Kesme1", -1294);
  AddCommandTo(breaks, "SatrKesmesi1", -1284, {}, [&book] { book.AddRowPageBreak(book.Row()); });
  AddCommandTo(breaks, "StunKesmesi1", -1285, {}, [&book] { book.AddColPageBreak(book.Col()); });
  // A submenu's entry in its parent is its menuAction, so hiding that removes the whole submenu.
  breaks->menuAction()->setVisible(book.IsClassic());
}

void TBasisRaporForm::AddLayoutCommands() {
  // Makes a handler that resolves the library entry at the click, so building the menu does not
  // call LayoutLibraryEntry. The click is ignored when the entry is not found, or when needs_id is
  // set and the report has no ReportUnqId.
  const auto library = [this](Export<FormEntry> entry, bool needs_id) -> TNotifyEvent {
    return [=, this] {
      if (needs_id && ReportUnqId.isEmpty()) return;
      if (const auto call = LayoutLibraryEntry(entry)) call(CreateDataGlobal(), *this);
    };
  };
  const TNotifyEvent chart = [this] { ChartDLLCaller::LoadChartFunction(*RaporBook->Control()); };
  const bool classic = RaporBook->IsClassic();
  // In a book that is not classic the command is still added, but with an empty handler: it does
  // nothing until SetCommandHandler supplies one. mnTaslakAyar below works the same way.
  AddToolButton("tbPrepGraph",
                AddCommand("mnPrepGraph", -2494, "office-chart-bar", classic ? chart : nullptr));
  AddToolButton("tbEPosta", AddCommand("mnEPosta", -1381, "mail-send", library(kRaporPostala, false)));
  mnRapSec->addSeparator();
  AddToolButton("tbOzelSakla", AddCommand("mnOzelSakla", -1420, "bookmark-new", library(kRaporSakla, true)));
  AddToolButton("tbOzelOku", AddCommand("mnOzelOku", -1421, "document-open", library(kRaporOku, true)));
  mnRapSec->addSeparator();
  AddToolButton("tbTaslakAyar", AddCommand("mnTaslakAyar", -1422, "configure",
                                           classic ? library(kTaslakGoster, true) : nullptr));
  // Kept in a member because AddFreeReportCommands places the same action again.
  mnSonucuKaydet = AddCommand("mnSonucuKaydet", -6611, "archive-insert");
  mnRapSec->addSeparator();
  tbRapor->addSeparator();
}

// Commands added here without a handler, such as mnSave and mnprint, wait for SetCommandHandler.
void TBasisRaporForm::AddFreeReportCommands() {
  AddToolButton("tbwizard", AddCommand("mnwizard", -4660, "tools-wizard"));
  AddCommand("mnPageSetting", -103, "document-page-setup", [this] { ShowPageSetup(); });
  AddCommand("mnSaklaSec", -91326, "folder", [this] {
    ShowSaveFolders();
  })->setVisible(Session().KavrelPrg == npDazid);
  AddToolButton("tbSave", AddCommand("mnSave", -36, "document-save"));
  AddToolButton("tbSonucKaydet", mnSonucuKaydet);
  AddToolButton("tbSaveAsButton", AddCommand("mnSaveAs", -1929, "document-save-as"));
  // Qt moves an action that the menu already holds to the end, so this shifts the entry from the
  // layout group to the save commands instead of showing it twice.
  mnRapSec->addAction(mnSonucuKaydet);
  AddToolButton("tbnavReport",
                AddCommand("mnNavReport", -7010, "globe", [this] { NavigatorReportAction(); }));
  Command("mnNavReport")->setEnabled(false);
  mnRapSec->addSeparator();
  AddToolButton("tbPrintPrev", AddCommand("mnPrintPrev", -56, "document-print-preview"));
  AddToolButton("tbprint", AddCommand("mnprint", -2367, "document-print"));
  QAction* send =
      AddCommand("ExportToExcel", -5961, "x-office-spreadsheet", [this] { SendToSpreadsheetAction(); });
  // AddCommand has put the action in the menu; taking it out leaves it registered and alive, so it
  // appears on the tool bar alone.
  mnRapSec->removeAction(send);
  AddToolButton("tbExportToExcel", send);
  AddCommand("mnPrintSetting", -134, "printer", [this] { RaporBook->FilePrintSetupDlg(); });
  tbRapor->addSeparator();
  // "AlignLeft", for example, gives the button tbAlignLeft the action mnAlignLeft.
  for (const QString name :
       {"AlignCenter", "AlignLeft", "AlignRight", "AlignVtop", "AlignVCenter", "AlignVBottom"})
    AddToolButton("tb" + name, Command("mn" + name));
}

// Sets enabled and visible together, in both directions, so mnprint comes back if this runs again
// once RaporViewType is rvtSheet.
void TBasisRaporForm::SetFenraMenuItem() {
  const auto show = [this](const char* name, bool shown) {
    if (QAction* command = Command(name)) {
      command->setEnabled(shown);
      command->setVisible(shown);
    }
  };
  show("mnprint", RaporViewType == rvtSheet);
  show("mnPrintSetting", false);
  show("mnPrintPrev", false);
}

// The first call opens the form and keeps its address; later calls bring up that same form.
void TBasisRaporForm::ShowSaveFolders() {
  if (save_folders_)
    save_folders_->Show();
  else
    save_folders_ = &OpenForm<TRapSaveForm>();
}

void TBasisRaporForm::HucreBicimle() { RaporBook->FormatCellsDlg(); }

// Does nothing for a book that is not classic.
void TBasisRaporForm::ShowPageSetup() {
  if (RaporBook->IsClassic()) TPrinterForm(*RaporBook, ReportUnqId, Caption()).ShowModal();
}

// On cancel AskZoom returns the scale it was given, so the same scale is set again.
void TBasisRaporForm::ShowZoom() { RaporBook->SetViewScale(AskZoom(RaporBook->ViewScale())); }

// A fixed row or a fixed column alone counts as frozen. The state is asked again after
// FreezePanel, so the result is false if nothing ended up fixed.
bool TBasisRaporForm::ToggleFreeze() {
  const auto is_frozen = [this] { return RaporBook->FixedRows() > 0 || RaporBook->FixedCols() > 0; };
  RaporBook->FreezePanel(!is_frozen());
  return is_frozen();
}
