#pragma once

#include <QString>
#include <functional>
#include <utility>
#include <vector>

#include "forms/unattended_report.h"
#include "platform/base/date_time.h"
#include "trade/documents/stored_document_operations.h"

class IDataGlobal;
class QWidget;
class TBasGFrmDM;

// What the host calls, on its user-interface thread. Exceptions reach the caller.

#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wreturn-type-c-linkage"
extern "C" {

// Starts the module session.
void InitDll(const IDataGlobal& host, int modul);

// Opens a program; with the alternative flag it is looked up under module 5000. A dialog returns when it has
// been closed. Errors, and a program that the user cannot open, are shown in the message box.
void ProgramCalistir(const IDataGlobal& host, int modul, int program, bool alternative);
// Module and program of the screens that the library opens outside the stock menu, such as the forms it
// serves for other modules; ProgramCalistir opens them too.
std::vector<std::pair<int, int>> ProgramsOutsideMenu();
// Whether the company's settings let the enabled menu item of a stock program open it; the user's rights
// aside.
bool CompanyOpensProgram(int program);
// Opens the sustainability dashboard, which no menu of the module starts.
void Surdurebilirlik360Ac(const IDataGlobal& host);

// Runs a saved report draft without a user. Returns the path, or an empty text when no file was written.
QString RaporCalistir(const IDataGlobal& host, int modul, int program, int TaslakId,
                      TRaporTaslakSonucuCiktiTipi CiktiTipi, const QString& DosyaYolu);

// Stores the user's menu among the desktop settings; LoadModuleMenu (forms/menu/desktop_menu.h) reads it.
int GetProgramList(const IDataGlobal& host, int modul);

// Ends the module session and frees its forms, without asking them.
void ModulKapat();

// Does nothing.
void ModulCalistir();

// Shows the price screen of a workflow step as a dialog.
void ShowStokFiyat(const IDataGlobal& host, const QString& WfAlisSatis, const QString& WfFiyatListeKod,
                   TDateTime WfStartDate);

// Opens the stock card, on the code when one is given. False when the user may not open it.
bool SabitKartAc(const QString& Code, TBasGFrmDM* module);

// These work on the application's main form (forms/application_main_form.h).

// A line of "name=caption" for each program that its menu offers.
QString GetActiveProgramList();
void CloseActiveModulForm();
void OpenModulProgram(const QString& item_name);
QWidget* GetMainformHandle();
void DoNotShowMainForm();
}
#pragma clang diagnostic pop

// What an MRP run wrote, when it had plan rows to run on.
struct MrpRunCounts {
  bool ran = false;
  int lines = 0;        // MRP
  int suggestions = 0;  // MRPSIP
  int links = 0;        // MRP_DETAIL
  // With a capacity run beside it: the plan rows planned, the pieces left unplaced and the pages written.
  int capacity_requirements = 0;
  int capacity_unplaced = 0;
  QStringList capacity_pages;
};

// Runs the MRP on the session's company with the options in their JSON form, its work stores on the Redis
// server when asked, and tells `progress` where it stands. No screen of the module starts a run.
// With a capacity folder, the plan rows are also placed into the machines' capacity, and the result pages are
// written there; with `show_capacity` they are then shown in a window until it is closed.
MrpRunCounts MrpCalistir(const IDataGlobal& host, const QString& options, bool redis_store,
                         const std::function<void(const QString&)>& progress,
                         const QString& capacity_folder = {}, bool show_capacity = false);

// What a command asks of a stored trade document: "cancel", "renumber" or "copy" the document of the kind
// letter, number and customer (any, when empty), to the new number and customer; "invoice" a waybill or
// "deliver" an order under the new number.
struct DocumentCommand {
  QString operation;
  QChar kind_letter;
  QString number, account, new_number, new_account;
  bool open_only = false;
  // "invoice": the places of the waybill's lines to invoice, none for all; "deliver": the kind letter to
  // make.
  QList<int> lines;
  QChar into;
  // "deliver" into a warehouse issue (8) or receipt (9): the letter of what the slip is charged to (M cost
  // centre, S stock, A main cost group, G cost group, F current account) and its code. A transfer (8) has
  // none.
  QChar charged_to;
  QString charge_code;
  TDateTime date = 0;  // of the new document; 0 is today
  // "assortment": the assortment code, one of its values or none for all, the sets and a price below 0 to
  // look up.
  QString assortment, value;
  int sets = 1;
  double price = -1;
};

// Carries the command out on the session's company, as the programming interface does: without questions,
// kept waybills given back on a cancel, in one transaction.
DocumentOperationOutcome BelgeIslemiCalistir(const IDataGlobal& host, const DocumentCommand& command);

// The SMS account's credit, or the delivery status of the messages sent from `from` to `to` (days) read back
// into the queue; the number is the credit or the count of the statuses that the service reported. No screen
// of the module starts either.
int SmsKomutuCalistir(const IDataGlobal& host, const QString& operation, TDateTime from, TDateTime to);
