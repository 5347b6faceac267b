/*
 * Collects the limits for zeroing balances on one form and hands them to a balance_zeroing engine.
 * BuildScreen creates the edits and binds them to the members that the other methods read, so it
 * must run before them. Leaving a warehouse edit looks its code up at once; OK starts Run, which
 * checks the inputs, copies them to the engine and executes it inside one transaction. An engine
 * for stocks gets a callback to Status, so its progress text appears on the form.
 */
#include "stock/counts/screens/zeroing_form.h"

#include "controls/edits/screen.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/modules/module_object.h"
#include "core/rights/date_locks.h"
#include "core/support/module_numbers.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "platform/ui/focus.h"
#include "stock/common/stock_parameters.h"
#include "stock/counts/screens/count_settings.h"
#include "stock/counts/zeroing/balance_zeroing.h"

namespace {

// Used for the form's default origin and for the date locks. An origin given by the caller changes
// the first but not the second.
constexpr int kProgram = 88;
// Goes to the list of the combo and also caps the preselected index: with 20 types the highest
// index is 19, so a default of 25 would become 19.
constexpr int kZeroingCostTypes = 20;

namespace msg {
constexpr int kMovementDate = 924;
constexpr int kCostLimit = -93213;
constexpr int kBalanceLimit = -93214;
constexpr int kNegativesOnly = -93260;
constexpr int kCostType = -93215;
constexpr int kDescription = 592;
constexpr int kProjectRange = -93261;
constexpr int kFirstStock = -93262;
constexpr int kLastStock = -93263;
constexpr int kWarehouseRange = -93211;
constexpr int kRunning = 957;
constexpr int kDone = 959;
constexpr int kOk = 896;
}  // namespace msg

const LookupRequest kStockLookup{"STSABIT", {{"STOK_KODU", 506}, {"STOK_ADI", 507}}, 498};

// A function and not a constant like kStockLookup, because its condition comes from the session: a
// constant at this level would ask for it during static initialisation, before anybody has logged
// in.
LookupRequest WarehouseLookup() {
  return LookupRequest{"STOKDP", {{"DEPO_KODU", 556}, {"DEPO_ISMI", 646}}, 492}.Where(
      Session().WhereXValue());
}

// The focus must move first, since Abort leaves by an exception and nothing after it runs. Callers
// rely on that and need no return after Stay.
void Stay(QWidget* control) {
  SetFocus(control);
  Abort();
}

}  // namespace

// A negative program means that the origin names none; the form then takes the stock module and
// its own program.
TSayBagBakSifir_Form::TSayBagBakSifir_Form(const FormOrigin& origin)
    : TKavForm(origin.program < 0 ? FormOrigin{kStockModule, kProgram} : origin) {}

void TSayBagBakSifir_Form::BuildScreen() {
  const bool warehouses = GV().Local_Depo;
  // Decides the visibility of the project panel alone. Its edits are built in either case, because
  // Run reads them without a test for null.
  const bool projects = Session().Proje_Uygulamasi;
  SetContent(Column{
      Fields({
                 {Label(msg::kFirstStock),
                  Edit("edtStokkod1").MaxLength(35).As(first_stock_).Lookup(kStockLookup, "StokRehberBtn1")},
                 {Label(msg::kLastStock),
                  Edit("edtStokkod2").MaxLength(35).As(last_stock_).Lookup(kStockLookup, "StokRehberBtn2")},
                 {Label(msg::kWarehouseRange), Row{Integer("depo__1")
                                                       .Value(0)
                                                       .Width(6)
                                                       .As(first_warehouse_)
                                                       .Enabled(warehouses)
                                                       .Lookup(WarehouseLookup, "DepoRehberBtn1")
                                                       .OnExit([this] { WarehouseLeft(first_warehouse_); }),
                                                   Integer("depo__2")
                                                       .Value(0)
                                                       .Width(6)
                                                       .As(last_warehouse_)
                                                       .Enabled(warehouses)
                                                       .Lookup(WarehouseLookup, "DepoRehberBtn2")
                                                       .OnExit([this] { WarehouseLeft(last_warehouse_); })}},
             })
          .Name("pnlstok"),
      Fields({
                 {Label(msg::kProjectRange),
                  Row{Edit("ProjeBas")
                          .Width(15)
                          .As(first_project_)
                          .Lookup(CountProjectLookup(), "Reh_Proje1")
                          .OnExit([this] { CountProjectLeft(first_project_, last_project_); }),
                      Edit("ProjeBit")
                          .Width(15)
                          .As(last_project_)
                          .Lookup(CountProjectLookup(), "Reh_Proje2")
                          .OnExit([this] { CountUpperProjectLeft(last_project_); })}},
             })
          .Name("PnlProje")
          .Visible(projects),
      Fields({
                 {Label(msg::kMovementDate), Date("HarTar").DateValue(Today()).As(movement_date_)},
                 {Label(msg::kCostLimit), Date("SinirTar").DateValue(Today()).As(cost_date_)},
                 {Label(msg::kBalanceLimit), Date("StkSinTar").DateValue(Today()).As(balance_date_)},
                 {Label(msg::kCostType), Combo("MalTur")
                                             .Items(CountCostTypes(kZeroingCostTypes))
                                             .Index(std::min(MaliyetTipiIndex(), kZeroingCostTypes - 1))
                                             .As(cost_type_)},
                 {Label(msg::kDescription), Edit("neAciklama").Width(40).As(description_)},
                 {Check("CBEksiBakiye", msg::kNegativesOnly).As(negatives_only_)},
             })
          .Columns(2),
      Buttons{
          Button("tamambtn", msg::kOk, kbtnOk).Default().OnClick([this] { Run(); }),
          Button("iptalbtn", Msg(255, 25), kbtnCancel).OnClick([this] { Close(); }),
      }
          .Name("pnlalt"),
      Label("").Name("StatusBarInfo").As(status_),
  });
}

void TSayBagBakSifir_Form::WarehouseLeft(TCustomEdit* edit) {
  const QString text = edit->Text().trimmed();
  // Blank and 0 stand for no particular warehouse and are not looked up. Any other entry must
  // exist in STOKDP under the session's condition, or the exit is aborted.
  if (text.isEmpty() || text == "0") return;
  if (!QueryExists("SELECT DEPO_KODU FROM STOKDP WHERE " + Session().WhereXValue() + "\nAND DEPO_KODU = #0",
                   edit->AsInteger()))
    Abort();
}

bool TSayBagBakSifir_Form::InputsAreValid() {
  // Missing dates are caught before the lock check below, so that CheckDateLock gets real dates.
  for (TCustomEdit* date : {movement_date_, cost_date_, balance_date_})
    if (IsNoDate(date->AsDate())) Stay(date);
  // An index of -1 means that nothing is chosen; Run would turn it into cost type 0.
  if (cost_type_->ItemIndex() < 0) Stay(cost_type_);
  // The movement and cost dates must be open for inserting. The balance date is not subject to the
  // lock.
  for (TCustomEdit* date : {movement_date_, cost_date_})
    if (!CheckDateLock(kStockModule, kProgram, LockOperation::kInsert, {.date = date->AsDate()})) Stay(date);
  for (TCustomEdit* edit : {first_warehouse_, last_warehouse_}) {
    const QString text = edit->Text().trimmed();
    bool number = false;
    text.toInt(&number);
    // "12a" keeps the focus here, while " 12 " passes because the text was trimmed. Whether the
    // warehouse exists is left to WarehouseLeft.
    if (!text.isEmpty() && text != "0" && !number) Stay(edit);
  }
  return true;
}

void TSayBagBakSifir_Form::Status(const QString& text) {
  status_->setText(text);
  // Run keeps the thread busy, so a normal paint request would wait until it ends; repaint draws
  // the text at once.
  status_->repaint();
}

void TSayBagBakSifir_Form::Run() {
  // Stands outside the try block below: an abort from a check leaves Run with the form still open,
  // whereas one from the engine is swallowed and goes on to Close.
  if (!InputsAreValid()) return;
  Status(GetMessageText(msg::kRunning));
  std::unique_ptr<balance_zeroing::TSayimIptalMain> engine =
      balance_zeroing::TSayimIptalFactory::GetSayimIptalObj();
  engine->HareketTarihi = movement_date_->AsDate();
  engine->MaliyetTarihi = cost_date_->AsDate();
  engine->StokSinirTarihi = balance_date_->AsDate();
  engine->SadeceEksiBakiye = negatives_only_->Checked();
  // The combo counts from 0 and the engine from 1: the first type, index 0, is passed as 1.
  engine->MaliyetTuru = cost_type_->ItemIndex() + 1;
  engine->Aciklama = description_->Text();
  engine->AltProje = first_project_->Text().trimmed();
  engine->UstProje = last_project_->Text().trimmed();
  engine->StokBas = first_stock_->Text().trimmed();
  engine->StokBit = last_stock_->Text().trimmed();
  // The warehouse range and the progress callback belong to the stock engine; for another kind
  // from the factory they are left out.
  if (auto* stock = dynamic_cast<balance_zeroing::TStokSayimIptal*>(engine.get())) {
    stock->AltDepoKodu = first_warehouse_->AsInteger();
    stock->UstDepoKodu = last_warehouse_->AsInteger();
    stock->OnStSabitRow = [this](const QString& text) { Status(text); };
  }
  try {
    // Commit comes last, so an exception from DoIptal skips it.
    Transaction transaction;
    engine->DoIptal();
    transaction.Commit();
  } catch (const EAbort&) {
  } catch (const Exception& error) {
    ShowMesaj(error.Message(), mkError);
  }
  Status(GetMessageText(msg::kDone));
  Close();
}
