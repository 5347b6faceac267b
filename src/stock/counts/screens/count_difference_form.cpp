/*
 * Collects the settings for processing a stock count and runs the count engine with them. The
 * fields are built in panels, and their exit handlers fill in names and dependent values. Run
 * validates the input, saves edited offset accounts, copies the fields into the engine that the
 * factory returns and calls DoSayim inside a transaction. The engine reports its progress back
 * through the status label. Once the input is accepted, the form closes whatever the outcome.
 */
#include "stock/counts/screens/count_difference_form.h"

#include "controls/edits/screen.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/modules/module_object.h"
#include "core/rights/date_locks.h"
#include "core/support/module_numbers.h"
#include "database/dataset/transaction.h"
#include "platform/ui/focus.h"
#include "stock/common/stock_parameters.h"
#include "stock/counts/engine/count_engine.h"

namespace {

constexpr int kProgram = 86;

namespace msg {
constexpr int kCountDate = -93210;
constexpr int kWarehouseRange = -93211;
constexpr int kAccount = 587;
constexpr int kByProject = -93212;
constexpr int kMovementDate = 924;
constexpr int kCostLimit = -93213;
constexpr int kBalanceLimit = -93214;
constexpr int kCostType = -93215;
constexpr int kDescription = 592;
constexpr int kOffset = -93216;
constexpr int kDecimals = -93217;
constexpr int kSurpluses = -93218;
constexpr int kDone = -97960;
constexpr int kSurplusesPassed = -97961;
constexpr int kRunning = 960;
constexpr int kOk = 896;
}  // namespace msg

const LookupRequest kAccountLookup{"CASABIT", {{"CARI_KOD", 587}, {"CARI_ISIM", 1044}}, 497};

LookupRequest WarehouseLookup() {
  return LookupRequest{"STOKDP", {{"DEPO_KODU", 556}, {"DEPO_ISMI", 646}}, 492}.Where(
      "(SUBE_KODU = " + QString::number(GV().Kavrel_Sube()) + ")");
}

// Throws through Abort, so the validation below needs no return after calling it.
void Stay(QWidget* control) {
  SetFocus(control);
  Abort();
}

}  // namespace

TSayFarkI_Form::TSayFarkI_Form(const FormOrigin& origin)
    : TKavForm(origin.program < 0 ? FormOrigin{kStockModule, kProgram} : origin) {}

void TSayFarkI_Form::BuildScreen() {
  // The settings and the account set are prepared before CountAccountFields receives them for the
  // offset panel.
  PrepareCountSettings(settings_);
  accounts_.older = true;
  SetContent(Column{
      StockPanel(),
      CommonPanel(),
      Group(msg::kOffset, CountAccountFields(settings_, accounts_))
          .Name("MahsupPanel")
          .As(offset_panel_)
          .Visible(false),
      Buttons{
          Button("tamambtn", msg::kOk, kbtnOk).Default().OnClick([this] { Run(); }),
          Button("iptalbtn", Msg(255, 25), kbtnCancel).OnClick([this] { Close(); }),
      }
          .Name("pnlAlt")
          .As(buttons_),
      Label("").Name("StatusBarInfo").As(status_),
  });
  // These two can be set only now: offset_ is filled and the cancel button exists once SetContent
  // has built the controls.
  accounts_.offset = offset_;
  accounts_.cancel = findChild<QWidget*>("iptalbtn");
}

// Only the first warehouse's exit handler passes true, which copies its code and name into the
// second field.
Node TSayFarkI_Form::StockPanel() {
  const bool warehouses = GV().Local_Depo;
  return Fields({
                    {Label(msg::kCountDate),
                     Date("SayTar").DateValue(Today()).As(count_date_).OnExit([this] { CountDateLeft(); })},
                    {Label(msg::kWarehouseRange),
                     Integer("depo__1")
                         .Value(0)
                         .Width(6)
                         .As(first_warehouse_)
                         .Enabled(warehouses)
                         .Lookup(WarehouseLookup, "DepoRehberBtn1")
                         .OnExit([this] { WarehouseLeft(first_warehouse_, first_name_, true); })
                         .Beside(Description("DepoIsim__1").As(first_name_).Width(20))},
                    {Label(""), Integer("depo__2")
                                    .Value(0)
                                    .Width(6)
                                    .As(last_warehouse_)
                                    .Enabled(warehouses)
                                    .Lookup(WarehouseLookup, "DepoRehberBtn2")
                                    .OnExit([this] { WarehouseLeft(last_warehouse_, last_name_, false); })
                                    .Beside(Description("DepoIsim__2").As(last_name_).Width(20))},
                    {Label(msg::kAccount), Edit("CariKod")
                                               .MaxLength(15)
                                               .As(account_)
                                               .Lookup(kAccountLookup, "CariRehberBtn")
                                               .OnExit([this] { AccountLeft(); })
                                               .Beside(Description("CariIsim").As(account_name_).Width(30))},
                    {Check("CBProjeKirilimiYapilsin", msg::kByProject)
                         .As(by_project_)
                         .Checked(Session().Proje_Uygulamasi)
                         .Visible(Session().Proje_Uygulamasi)},
                })
      .Name("pnlstok")
      .As(stock_panel_);
}

Node TSayFarkI_Form::CommonPanel() {
  // The decimals field starts with the value stored for this user and program, and can be changed
  // for the run.
  TKDSVal decimals{};
  GetDecimalValues(Session().Kavrel_User, kStockModule, kProgram, decimals);
  return Fields({
                    {Label(msg::kMovementDate), Date("HarTar").DateValue(Today()).As(movement_date_)},
                    {Label(msg::kCostLimit), Date("SinirTar").DateValue(Today()).As(cost_date_)},
                    {Label(msg::kBalanceLimit), Date("StkSinTar").DateValue(Today()).As(balance_date_)},
                    {Label(msg::kCostType),
                     Combo("MalTur").Items(CountCostTypes()).Index(MaliyetTipiIndex()).As(cost_type_)},
                    {Label(msg::kDescription), Edit("neAciklama").Width(40).As(description_)},
                    {Check("MasupYap", msg::kOffset).As(offset_).Visible(GV().Mh_Hes_Ent).OnClick([this] {
                      OffsetClicked();
                    })},
                    {Label(msg::kDecimals),
                     Integer("seOndalik").Value(decimals[kdstMiktar]).Width(3).As(decimals_)},
                    {Check("EksilerG_Isle", msg::kSurpluses).As(surpluses_)},
                })
      .Columns(2)
      .Name("pnlortak")
      .As(common_panel_);
}

// Locks the entry panels and the buttons together. The offset panel is not among them and stays
// usable.
void TSayFarkI_Form::SetIntegrationLocked(bool locked) {
  for (QWidget* panel : {stock_panel_, common_panel_, buttons_}) panel->setEnabled(!locked);
}

// Each time the count date is left, it overwrites the movement, cost limit and balance limit
// dates. A different value for one of them must therefore be entered after the count date.
void TSayFarkI_Form::CountDateLeft() {
  for (TCustomEdit* date : {movement_date_, cost_date_, balance_date_}) date->SetText(count_date_->Text());
}

void TSayFarkI_Form::AccountLeft() {
  const QString code = account_->Text().trimmed();
  // Cleared before the lookup, so an unknown code does not keep the name of the previous account
  // beside it.
  account_name_->SetText({});
  if (code.isEmpty()) return;
  const TXQuery account("select cari_isim from casabit where cari_kod = $0", code);
  if (!account.Found()) Abort();
  account_name_->SetText(account.Field(0).AsString());
}

// Zero or less means no warehouse bound and is not looked up; its name stays empty.
void TSayFarkI_Form::WarehouseLeft(TCustomEdit* code, TCustomEdit* name, bool copy) {
  const int warehouse = code->AsInteger();
  name->SetText({});
  if (warehouse > 0) {
    const TXQuery found(
        "SELECT DEPO_ISMI FROM STOKDP WHERE " + Session().WhereXValue() + " AND (DEPO_KODU = #0)", warehouse);
    if (!found.Found()) Abort();
    name->SetText(found.Field(0).AsString());
  }
  // Comes after the lookup, so an unknown code aborts before it reaches the second field. Leaving
  // the first field with 4 makes the range 4 to 4, and a wider range is set by changing the second
  // field afterwards.
  if (copy) {
    last_warehouse_->SetText(code->Text());
    last_name_->SetText(name->Text());
  }
}

// The settings are open only while the box is ticked, and Run tests Active before posting them.
// The panel is shown before the focus is set, because a hidden field cannot take it.
void TSayFarkI_Form::OffsetClicked() {
  offset_panel_->setVisible(offset_->Checked());
  if (offset_->Checked()) {
    settings_.Open();
    SetFocus(accounts_.SFBD);
  } else {
    settings_.Close();
  }
}

// Returns true or leaves through Abort at the first bad field, which gets the focus.
bool TSayFarkI_Form::InputsAreValid() {
  for (TCustomEdit* date : {count_date_, movement_date_, cost_date_, balance_date_})
    if (IsNoDate(date->AsDate())) Stay(date);
  // No selection is index -1, which Run would turn into cost type 0, while the types start at 1.
  if (cost_type_->ItemIndex() < 0) Stay(cost_type_);
  if (!CheckDateLock(kStockModule, kProgram, LockOperation::kInsert, {.date = movement_date_->AsDate()}))
    Stay(movement_date_);
  // The text must read as a whole number: "2" passes, but an empty field or "2,5" does not.
  bool number = false;
  decimals_->Text().trimmed().toInt(&number);
  if (!number) Stay(decimals_);
  return true;
}

void TSayFarkI_Form::Status(const QString& text) {
  status_->setText(text);
  // Drawn at once because the engine runs inside the click handler, and a normal update would wait
  // until the event loop is reached again.
  status_->repaint();
}

void TSayFarkI_Form::Run() {
  if (!InputsAreValid()) return;
  std::unique_ptr<TSayimMain> engine = TSayimFactory::GetSayimObj();
  Status(GetMessageText(msg::kRunning));
  // Posted before the transaction below begins, so a count that fails does not take the edited
  // accounts back with it. Without an edit nothing is written.
  if (GV().Mh_Hes_Ent && offset_->Checked() && settings_.Active() && settings_.AnyFieldEdited())
    settings_.Post();
  engine->HareketTarihi = movement_date_->AsDate();
  engine->MaliyetSinirTar = cost_date_->AsDate();
  engine->StokSinirTarihi = balance_date_->AsDate();
  // The combo counts from 0 and the engine from 1.
  engine->MaliyetTipi = cost_type_->ItemIndex() + 1;
  engine->Aciklama = description_->Text();
  // The parameter is tested as well as the box, since the box is hidden without it.
  engine->MahsupYap = GV().Mh_Hes_Ent && offset_->Checked();
  engine->Ondalik = decimals_->AsInteger();
  engine->EksileriIsle = surpluses_->Checked();
  engine->FAZLABORCMKOD = accounts_.SFBM->Text();
  engine->FAZLABORCDKOD = accounts_.SFBD->Text();
  engine->FAZLAALACMKOD = accounts_.SFAM->Text();
  engine->FAZLAALACDKOD = accounts_.SFAD->Text();
  engine->ESKIBORCMKOD = accounts_.SEBM->Text();
  engine->ESKIBORCDKOD = accounts_.SEBD->Text();
  engine->ESKIALACMKOD = accounts_.SEAM->Text();
  engine->ESKIALACDKOD = accounts_.SEAD->Text();
  engine->SayimTarihi = count_date_->AsDate();
  // The warehouse range, the account and the project split exist only on the stock engine; another
  // engine from the factory runs without them. The callback holds this form, which is possible
  // because the engine lives no longer than Run.
  if (auto* stock = dynamic_cast<TStokSayim*>(engine.get())) {
    stock->AltDepoKodu = first_warehouse_->AsInteger();
    stock->UstDepoKodu = last_warehouse_->AsInteger();
    stock->CariKodu = account_->Text().trimmed();
    stock->ProjeKirilimiYapilsin = Session().Proje_Uygulamasi && by_project_->Checked();
    stock->OnSayimSatir = [this](const QString& text) { Status(text); };
  }
  // EAbort is caught ahead of Exception so that a deliberate stop ends without a message, while
  // other errors are shown. In both cases Commit is not reached.
  try {
    Transaction transaction;
    engine->DoSayim();
    transaction.Commit();
    // The run ends with its outcome said, and with the surpluses that it did not receive named.
    QString said = GetMessageText(msg::kDone);
    // Fills the message with three values: the number of surpluses passed over, the caption of the
    // option that would process them, and their stocks. Two of them, A1 and B2, give 2 and "A1,
    // B2".
    if (engine->PassedSurpluses > 0)
      said += "\n" + GetMessageText(msg::kSurplusesPassed)
                         .arg(engine->PassedSurpluses)
                         .arg(GetMessageText(msg::kSurpluses), engine->PassedSurplusStocks.join(", "));
    ShowInfo(said);
  } catch (const EAbort&) {
  } catch (const Exception& error) {
    ShowMesaj(error.Message(), mkError);
  }
  Close();
}
