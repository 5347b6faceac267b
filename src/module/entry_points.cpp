/*
 * The calls through which the host starts the module's programs, reports, planning runs and
 * document operations. Those that are handed the host's data pass them to Enter before anything
 * else, since what follows relies on the session. Programs and reports then work on the thread's
 * current data module, which EnterModule makes when there is none and which stays until
 * ModulKapat. The planning, SMS and document calls need no data module and return their results
 * directly.
 */
#include "module/entry_points.h"

#include <QMap>

#include "core/baselib/messages.h"
#include "core/baselib/not_available.h"
#include "core/baselib/switches.h"
#include "core/modules/module_object.h"
#include "core/session/stack_global.h"
#include "database/dataset/xquery.h"
#include "forms/form_internals.h"
#include "forms/menu/desktop_menu.h"
#include "module/program_table.h"
#include "module/start_up.h"
#include "module/stock_main_menu.h"
#include "platform/base/scope_exit.h"
#include "production/capacity/capacity_pages_window.h"
#include "production/capacity/capacity_run.h"
#include "production/mrp/mrp_run.h"
#include "services/sms/sms_queue.h"
#include "trade/conversions/stored_conversions.h"
#include "trade/library/document_kinds.h"

namespace {

// Under this number the menu holds the session's alternative programs.
constexpr int kAlternativeModule = 5000;
// The MRP's results were written and stand; the capacity plan was not made.
constexpr int kCapacityFailedAfterMrp = -95704;
// The MRP's results, and the capacity pages when asked for, were written and stand; their rows were not
// counted.
constexpr int kCountFailedAfterMrp = -95709;

// The thread's data modules, the current one at the end. Only ModulKapat frees them: when the thread ends,
// the application that their forms need is already gone.
thread_local std::vector<TStokMainMenu*> modules;

void Enter(const IDataGlobal& host) {
  CreateAndRunByClassName(host);
  StartUp();
}

void StartModule(int modul) {
  modules.push_back(std::make_unique<TStokMainMenu>(modul, false, Programs()).release());
}

// An open data module is reused whatever number it was made with; only the session's module number
// changes. After InitDll with module 1, a call for module 2 still works on the data module made
// for 1.
TStokMainMenu& EnterModule(int modul) {
  Session().SetKavrel_Modul(modul);
  if (modules.empty()) StartModule(Session().Kavrel_Modul);
  return *modules.back();
}

// The open forms that are not among the given ones.
std::vector<QPointer<TBasisKavForm>> FormsOpenedSince(const TBasGFrmDM& module,
                                                      const std::vector<TBasisKavForm*>& before) {
  // QPointer, because closing one form can destroy others; their entries then read as null.
  std::vector<QPointer<TBasisKavForm>> opened;
  for (TBasisKavForm* form : module.OpenFormList())
    if (std::ranges::find(before, form) == before.end()) opened.emplace_back(form);
  return opened;
}

std::unique_ptr<TBasisKavForm> WorkflowPriceForm(const QString& side, const QString& list, TDateTime start) {
  // The managed price list needs the detail setting on and the old-list parameter off. The other
  // form gets no list code.
  if (GV().Detay_Fiyat_Listesi && !GetPrgParamBool("STOK", "FIYAT_LISTESI_ESKI")) {
    if (!Programs().price_list_for_workflow) NotAvailable("TFrmStokFiyatYonetim");
    return Programs().price_list_for_workflow(start, side, list);
  }
  return Programs().prices_for_workflow(start, side);
}

}  // namespace

void InitDll(const IDataGlobal& host, int modul) {
  Enter(host);
  StartModule(modul);
}

void ProgramCalistir(const IDataGlobal& host, int modul, int program, bool alternative) {
  Enter(host);
  // A program outside the menu runs on the stock module, whatever module the caller names. An
  // alternative program skips this lookup.
  if (!alternative && Programs().FindOutsideMenu(modul, program)) {
    EnterModule(kStockModule).OpenOutsideMenu(modul, program);
    return;
  }
  // The data module is entered under the real number, and only the menu number is swapped: module
  // 7, program 12 as an alternative runs as program 12 of menu 5000.
  EnterModule(modul).RunProgram(alternative ? kAlternativeModule : modul, program);
}

std::vector<std::pair<int, int>> ProgramsOutsideMenu() { return Programs().OutsideMenu(); }

void Surdurebilirlik360Ac(const IDataGlobal& host) {
  Enter(host);
  EnterModule(kStockModule).OpenSustainabilityDashboard();
}

QString RaporCalistir(const IDataGlobal& host, int modul, int program, int TaslakId,
                      TRaporTaslakSonucuCiktiTipi CiktiTipi, const QString& DosyaYolu) {
  Enter(host);
  const QScopedValueRollback no_scripts(Session().ScriptSystemEnabled, false);
  TStokMainMenu& module = EnterModule(modul);
  const QScopedValueRollback unattended(module.fFromRaporCalistir, true);

  // Taken before the program runs, so that forms the user already had open are neither used for
  // the report nor closed afterwards.
  const std::vector<TBasisKavForm*> before = module.OpenFormList();
  // Declared after the two rollbacks and so run before them: the forms are destroyed while scripts
  // are still off and the module still counts as unattended. It also runs when the report throws.
  const ScopeExit close_what_was_opened([&] {
    for (auto opened = FormsOpenedSince(module, before); !opened.empty(); opened.pop_back())
      if (opened.back()) DestroyForm(*opened.back());
  });
  module.RunProgram(modul, program);
  // The form loads its defaults when it becomes ready, which must not come after the draft.
  ProcessMessages();

  const auto opened = FormsOpenedSince(module, before);
  // The last form opened is taken as the pre-query form. If nothing opened, or that form cannot
  // run unattended, the result is an empty text.
  auto* report = opened.empty() ? nullptr : dynamic_cast<IUnattendedReport*>(opened.back().data());
  return report ? RaporTaslagiCalistir(*report, TaslakId, CiktiTipi, DosyaYolu) : QString();
}

int GetProgramList(const IDataGlobal& host, int modul) {
  Enter(host);
  // A local module that never joins the thread's list, so asking for the programs leaves the open
  // modules alone.
  TStokMainMenu module(modul, true, Programs());
  // The desktop gets a picture of the menu, so the rules that run when a menu opens must run now.
  for (const TMenuItem& menu : module.TorvanMenu.Items) menu.Click();
  SaveModuleMenu(module.TorvanMenu, modul);
  return 1;
}

void ModulKapat() {
  // Goes from the newest to the oldest. An entry is removed only after its delete, so a module is
  // still the current one while it is being destroyed.
  for (; !modules.empty(); modules.pop_back()) delete modules.back();
}

void ModulCalistir() {}

void ShowStokFiyat(const IDataGlobal& host, const QString& WfAlisSatis, const QString& WfFiyatListeKod,
                   TDateTime WfStartDate) {
  Enter(host);
  // The temporary pointer lives to the end of the statement, so the form is freed once ShowModal
  // returns.
  WorkflowPriceForm(WfAlisSatis, WfFiyatListeKod, WfStartDate)->ShowModal();
}

bool SabitKartAc(const QString& Code, TBasGFrmDM* module) {
  auto* stock = dynamic_cast<TStokMainMenu*>(module);
  // A null module, or one of another type, falls back on the thread's current one. With no module
  // at all the answer is false.
  if (!stock && !modules.empty()) stock = modules.back();
  return stock && stock->OpenStockCard(Code);
}

MrpRunCounts MrpCalistir(const IDataGlobal& host, const QString& options, bool redis_store,
                         const std::function<void(const QString&)>& progress, const QString& capacity_folder,
                         bool show_capacity) {
  Enter(host);
  if (redis_store) Session().PrgParam.AddPrgItem("MRP", "REDIS_SERVER_ENABLED", "E");
  const std::unique_ptr<TMRPProcessOptions> given = TMRPProcessOptions::Deserialize(options);
  MrpRunCounts counts;
  // Made from the same options before the MRP runs, and kept outside the block below because it is
  // needed afterwards. Without a folder it is null, and both the plan and its window are skipped.
  const std::unique_ptr<TMrpCapacityRun> capacity =
      capacity_folder.isEmpty() ? nullptr : std::make_unique<TMrpCapacityRun>(*given);
  {
    // The block destroys the MRP process before capacity planning begins.
    TMRP1Process run(*given);
    run.OnWriteStatusBarInfo = progress;
    counts.ran = run.Calistir();
  }
  if (capacity && counts.ran) {
    try {
      const TCapacityRunResult result = capacity->PlanAndWritePages(capacity_folder);
      counts.capacity_requirements = result.requirements;
      counts.capacity_unplaced = result.unplaced;
      counts.capacity_pages = result.pages;
    } catch (const std::exception& error) {
      // The MRP's results are committed by then: say that they stand.
      throw Exception(GetMessageText(kCapacityFailedAfterMrp) + ExceptionText(error));
    }
  }
  // A run that did not take place leaves the counts at their initial values, and the tables are
  // not queried.
  if (counts.ran) {
    try {
      counts.lines = QueryInt("SELECT COUNT(*) FROM MRP");
      counts.suggestions = QueryInt("SELECT COUNT(*) FROM MRPSIP");
      counts.links = QueryInt("SELECT COUNT(*) FROM MRP_DETAIL");
    } catch (const std::exception& error) {
      throw Exception(GetMessageText(kCountFailedAfterMrp) + ExceptionText(error));
    }
  }
  // Comes last, so the counts are complete before the window opens. Asking for the window has no
  // effect without a folder or when the MRP did not run.
  if (capacity && counts.ran && show_capacity) ShowCapacityPages(capacity->Engine());
  return counts;
}

int SmsKomutuCalistir(const IDataGlobal& host, const QString& operation, TDateTime from, TDateTime to) {
  Enter(host);
  SMSKopru queue(Session().Kavrel_Modul, Session().Kavrel_Program, {});
  queue.yeniMesajOturumu(Today(), Today());
  // Any other operation queries message states instead, and returns the last number the handler
  // was given, or 0 when it was never called.
  if (operation == "credit") return queue.KontorSayisiAl();
  int read = 0;
  queue.OnUpdatingMessage = [&read](SMSKopru&, int number, int) { read = number; };
  // Whole days are asked for: from day 3 at 14:00 to day 5 at 09:00 becomes day 3 at 00:00 to day
  // 5 at 23:59:59.
  queue.MesajDurumSorgulaEx(DateOf(from), DateOf(to) + EncodeTime(23, 59, 59));
  return read;
}

DocumentOperationOutcome BelgeIslemiCalistir(const IDataGlobal& host, const DocumentCommand& command) {
  Enter(host);
  const StoredDocument document{AltFatBul(command.kind_letter, {}, false), command.number, command.account};
  if (command.operation == "cancel") return CancelStoredDocument(document);
  // A date of zero or less means today. Cancelling has returned by now and uses no date.
  const TDateTime date = command.date > 0 ? command.date : Today();
  if (command.operation == "invoice")
    return InvoiceStoredWaybill(document, command.new_number, command.lines, date);
  // Must stand before the plain delivery, which tests the same word. The test is isNull, so a
  // charged account that is empty but not null still makes a slip.
  if (command.operation == "deliver" && !command.charged_to.isNull()) {
    const TAltFat into = command.into == u'9' ? afAmbarG : afAmbarC;
    return SlipStoredOrder(document, into, command.new_number, date, command.charged_to, command.charge_code);
  }
  if (command.operation == "deliver") {
    // '8' is picked out here; other letters go through the same lookup as the document's own kind.
    const TAltFat into = command.into == u'8' ? afLokalDepo : AltFatBul(command.into, {}, false);
    return ConvertStoredOrder(document, into, command.new_number, date);
  }
  if (command.operation == "renumber")
    return ChangeStoredDocumentKey(document, command.new_number, command.new_account);
  static const QMap<QString, LineExpansion> kExpansions{{"assortment", LineExpansion::kAssortment},
                                                        {"parcel", LineExpansion::kParcel},
                                                        {"drop-assortment", LineExpansion::kDropAssortment},
                                                        {"drop-parcel", LineExpansion::kDropParcel}};
  // With an empty list, lines.value(0) gives a default value instead of reading past the end.
  if (kExpansions.contains(command.operation))
    return ExpandStoredLine(document, {.what = kExpansions[command.operation],
                                       .place = command.lines.value(0),
                                       .assortment = command.assortment,
                                       .value = command.value,
                                       .sets = command.sets,
                                       .price = command.price});
  // Copying has no test of its own: it is reached by an operation that none of the cases above
  // took.
  return CopyStoredDocument(document, command.new_number, command.new_account, command.open_only);
}
