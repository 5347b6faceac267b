/*
 * Runs an entry screen of three lines, for what is issued, what is received and the difference
 * between them. The handlers of the issue line fill in the receipt line, and the gap between the
 * two quantities opens or closes the difference line. Each line keeps its controls, its stock card
 * and its serials in lines_. Save has CheckComplete look up the cards again, turns the lines into
 * a QuickEntry for SaveQuickEntry and clears the screen for the next one.
 */
#include "stock_transfers/quick_entry_form.h"

#include <QLineEdit>

#include "controls/edits/screen.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "core/rights/date_locks.h"
#include "core/session/session.h"
#include "core/support/module_numbers.h"
#include "database/dataset/write_checks.h"
#include "database/dataset/xquery.h"
#include "platform/ui/guard.h"
#include "stock/costing/stock_cost.h"
#include "stock/movements/movement.h"
#include "stock/movements/movement_messages.h"
#include "stock/movements/movement_queries.h"
#include "stock/serials/serial_line.h"
#include "stock/variants/code_frame.h"
#include "stock_transfers/quick_entry.h"

namespace {

constexpr int kQuickEntry = 102;
constexpr int kDifference = 9102;
constexpr int kOk = 896;
constexpr int kDateNotValid = -2577;
constexpr int kNegativeQuantity = -92901;
constexpr int kNegativePrice = -97460;
constexpr int kNoSuchStock = -95401;
constexpr int kWarehouseNeeded = -96171;
constexpr int kNoSuchProject = -96175;
constexpr int kStockNeeded = -97361;
constexpr int kQuantityNeeded = -97362;
constexpr int kProjectNeeded = -97363;
constexpr int kVariantInvalid = -97364;
constexpr int kWarehouseNotUsable = -97431;

const LookupRequest kStockLookup{
    "STSABIT", {{"STOK_KODU", msg::kStockCode}, {"STOK_ADI", msg::kStockName}}, 498};
const LookupRequest kProjectLookup{
    "PROJE", {{"PROJE_KODU", msg::kProject}, {"PROJE_ACIKLAMA", 1155}}, 1156, "(TUR = 'M')"};

LookupRequest WarehouseLookup() {
  // A lock field that is NULL counts as not locked. UsableWarehouse applies the same test, so
  // typing and choosing allow the same warehouses.
  return LookupRequest{"STOKDP", {{"DEPO_KODU", 556}, {"DEPO_ISMI", 646}}, 492}.Where(
      SQLIsNullFuncName() + "(DEPO_KILITLE, 'H') = 'H' AND " + Session().WhereXValue());
}

bool UsableWarehouse(int warehouse) {
  return QueryExists(
      SQLWithNoLock("SELECT DEPO_KODU FROM STOKDP WHERE DEPO_KODU = #0 AND " + SQLIsNullFuncName() +
                    "(DEPO_KILITLE, 'H') = 'H' AND " + Session().WhereXValue()),
      warehouse);
}

// Each choice pairs the text of a movement kind with its letter; Save stores the letter.
std::vector<Choice> KindChoices() {
  std::vector<Choice> choices;
  for (char kind = 'A'; kind <= 'F'; ++kind)
    choices.emplace_back(MovementKindMessage(QLatin1Char(kind)), kind);
  return choices;
}

// 1 January 1900: no date on or before it counts.
constexpr TDateTime kEarliestDate = 2;

QString Numbered(const char* name, int line) { return QString("%1%2").arg(name).arg(line + 1); }
QString Suffixed(const char* name, int line) { return QString("%1__%2").arg(name).arg(line + 1); }

// The card tracks issues and receipts separately, so the same stock may need serials on one line
// and none on another.
bool TracksSerials(const StockCard& card, QChar direction) {
  return GV().Seri_Takibi && (direction == kIssue ? card.serials_on_issue : card.serials_on_receipt);
}

}  // namespace

void TStokHarHizForm::BuildScreen() {
  SetContent(Column{
      Group(1002, LineFields(kIssueLine)).Name("CikisGB"),
      Group(598, LineFields(kReceiptLine)).Name("GirisGB"),
      Group(kDifference, LineFields(kDifferenceLine)).Name("FarkGB"),
      Buttons{
          Button("tamambtn", kOk, kbtnOk).Default().OnClick([this] { Save(); }),
          Button("iptalbtn", Msg(255, 25), kbtnCancel).As(cancel_).OnClick([this] { Close(); }),
      },
  });
  // The controls exist only after SetContent, so they are tied together and enabled from here on.
  for (LineControls& controls : lines_) {
    controls.variant->SetStokKoduCtrl(controls.stock);
    controls.variant->SetYapKodAcikVisible(false);
  }
  // The difference line is left to OpenDifference, which starts it closed.
  for (const Line line : {kIssueLine, kReceiptLine}) {
    Enable(lines_[line].warehouse, GV().Local_Depo);
    Enable(lines_[line].project, Session().Proje_Uygulamasi);
  }
  OpenDifference(false);
  // Qt sends textEdited only for typing, not for setText, so values that the handlers copy between
  // lines do not count as typed.
  for (QLineEdit* edit : findChildren<QLineEdit*>())
    Connect(edit, &QLineEdit::textEdited, this, [this] { typed_ = true; });
}

// What a close would lose: lines typed, or given values chosen in lookups, and not yet saved.
bool TStokHarHizForm::HasTypedChanges() const {
  return typed_ || std::ranges::any_of(findChildren<QLineEdit*>(),
                                       [](const QLineEdit* edit) { return edit->isModified(); });
}

// Builds the same fields for each line and varies only the handlers and the kind, so that a new
// field appears on all three.
Node TStokHarHizForm::LineFields(Line line) {
  LineControls& controls = lines_[line];
  const auto stock_left = [this, line] { StockLeft(line); };
  // Only the issue line has a choice of kind; the others show its text. Therefore controls.kind
  // stays null for the issue line.
  const Node kind =
      line == kIssueLine
          ? Node(Combo(Suffixed("STHAR_HTUR", line), KindChoices()).Index(0).As(kind_).OnExit([this] {
              CopyToReceipt();
            }))
          : Node(Edit(Suffixed("STHAR_HTUR", line)).Width(16).ReadOnly().As(controls.kind));
  // Indexed by line further down, so the order of the handlers has to be that of Line.
  const std::function<void()> quantity_left[] = {[this] { IssueQuantityLeft(); },
                                                 [this] { ReceiptQuantityLeft(); },
                                                 [this] { DifferenceQuantityLeft(); }};

  auto date = Date(Suffixed("STHAR_TARIH", line)).As(controls.date);
  if (line == kIssueLine) date.OnExit([this] { IssueDateLeft(); });
  if (line == kReceiptLine)
    date.OnExit([this] {
      if (!Cancelling()) lines_[kReceiptLine].date->AsDate();
    });
  auto price = Number(Suffixed("STHAR_NF", line), kdstFiyat).As(controls.price);
  auto voucher = Edit(Suffixed("FISNO", line)).MaxLength(15).As(controls.voucher);
  // The receipt takes over price and voucher from the issue line, never the other way round.
  if (line == kIssueLine) {
    price.OnExit([this] { CopyToReceipt(); });
    voucher.OnExit([this] { CopyToReceipt(); });
  }

  return Fields({
                    {Label(msg::kStockCode),
                     Edit(Suffixed("STOK_KODU", line))
                         .MaxLength(35)
                         .Upper(!IsOracle())
                         .As(controls.stock)
                         .Lookup(
                             kStockLookup, [stock_left](const LookupChoice&) { stock_left(); },
                             Numbered("StokRehberBtn", line))
                         .OnExit(stock_left)
                         .Beside(Description(Suffixed("STOK_ADI", line)).Width(30).As(controls.name))},
                    {Label(msg::kDate), date},
                    {Label(msg::kPrice), price},
                    {Label(msg::kKind), kind},
                    {Label(msg::kWarehouse), Integer(Suffixed("DEPO_KODU", line))
                                                 .Width(6)
                                                 .As(controls.warehouse)
                                                 .Lookup(WarehouseLookup, Numbered("DepoRehberBtn", line))
                                                 .OnExit([this, line] { WarehouseLeft(line); })},
                    {Label(msg::kQuantity), Number(Suffixed("STHAR_GCMIK", line), kdstMiktar)
                                                .As(controls.quantity)
                                                .OnExit(quantity_left[line])},
                    {Label(msg::kVoucher), voucher},
                    {Label(msg::kDescription),
                     Edit(Suffixed("STHAR_ACIKLAMA", line)).Width(30).As(controls.description)},
                    {Label(msg::kProject), Edit(Suffixed("PROJE_KODU", line))
                                               .MaxLength(15)
                                               .As(controls.project)
                                               .Lookup(kProjectLookup, Numbered("ProjeRehberBtn", line))
                                               .OnExit([this, line] { ProjectLeft(line); })},
                    {VariantLabel(), Use(new TEsnekYap)
                                         .Name(Numbered("EsnYap", line))
                                         .As(controls.variant)
                                         .Visible(GV().EsnekYapVarMi)},
                })
      .Columns(2);
}

// The wanted state goes through SetKavrelVCLEnabled, and its answer is what the control gets;
// calls to setEnabled elsewhere would bypass it.
void TStokHarHizForm::Enable(QWidget* control, bool enabled) {
  control->setEnabled(SetKavrelVCLEnabled(*control, enabled));
}

// Lets handlers skip their refusals when the clerk is on the way to the cancel button.
bool TStokHarHizForm::Cancelling() const { return FocusDestination(this) == cancel_; }

// Leaves out stock, date, price and voucher. After a locked stock the clerk can therefore still
// reach the stock field and enter another one.
void TStokHarHizForm::EnableEntry(Line line, bool enabled) {
  LineControls& controls = lines_[line];
  Enable(controls.quantity, enabled);
  Enable(controls.description, enabled);
  // Without a card it is not known whether the stock has variants, so the field stays closed.
  Enable(controls.variant, enabled && controls.card && controls.card->configurable);
  Enable(controls.warehouse, enabled && GV().Local_Depo);
  Enable(controls.project, enabled && Session().Proje_Uygulamasi);
}

// A stock that cannot be taken keeps the focus and says why.
void TStokHarHizForm::StockLeft(Line line) {
  LineControls& controls = lines_[line];
  if (Cancelling()) return;
  const QString code = controls.stock->Text().trimmed();
  // Stored before the refusal, so an unknown code also drops the card of the stock before it.
  controls.card = FindStockCard(code);
  // RefuseStock always raises, so there is a card on the lines below.
  if (!controls.card) RefuseStock(code);
  if (controls.card->locked) {
    EnableEntry(line, false);
    RaiseWarning(GetModulMessageText(msg::kStockLocked, kStockModule));
  }
  // A locked stock disabled the line; another stock opens it again.
  if (!controls.quantity->isEnabled()) {
    EnableEntry(line, true);
    if (line == kDifferenceLine) KavFormFocus(controls.quantity);
  }
  // Set for each accepted stock, since the line may have been open already with a stock that
  // differs in this.
  Enable(controls.variant, controls.quantity->isEnabled() && controls.card->configurable);
  controls.stock->SetText(controls.card->code);
  controls.name->SetText(controls.card->name);
}

// Takes the unit cost of the stock on this date as the price, and passes date and price on to the
// receipt. It reads the stock field, which therefore comes before the date on the screen. Leaving
// the date again sets the price anew.
void TStokHarHizForm::IssueDateLeft() {
  LineControls& issue = lines_[kIssueLine];
  const TDateTime date = issue.date->AsDate();
  lines_[kReceiptLine].date->SetAsDate(date);
  issue.price->SetAsFloat(OzelMaliyetBirimMaliyeti(issue.date->Text(), issue.stock->Text()));
  lines_[kReceiptLine].price->SetAsFloat(issue.price->AsFloat());
}

// Overwrites what the receipt line holds, so a different price or voucher there has to be entered
// after the issue line is done.
void TStokHarHizForm::CopyToReceipt() {
  const LineControls& issue = lines_[kIssueLine];
  LineControls& receipt = lines_[kReceiptLine];
  receipt.price->SetAsFloat(issue.price->AsFloat());
  receipt.voucher->SetText(issue.voucher->Text());
  receipt.kind->SetText(kind_->Text());
}

void TStokHarHizForm::IssueQuantityLeft() {
  // An empty receipt is shown as 0, and the whole issued quantity then counts as the difference
  // until the receipt is filled in.
  if (lines_[kReceiptLine].quantity->IsEmpty()) lines_[kReceiptLine].quantity->SetAsFloat(0);
  OpenOrCloseDifference();
  // With a quantity of 0 this returns at once, so a receipt not yet entered brings up no serials.
  AskForSerials(kReceiptLine, kReceipt);
  AskForSerials(kIssueLine, kIssue);
}

void TStokHarHizForm::ReceiptQuantityLeft() {
  OpenOrCloseDifference();
  AskForSerials(kReceiptLine, kReceipt);
}

// The direction is worked out from the quantities, as SaveQuickEntry does, so the serials are
// asked for the movement that is stored.
void TStokHarHizForm::DifferenceQuantityLeft() {
  const double issued = lines_[kIssueLine].quantity->AsFloat();
  const double received = lines_[kReceiptLine].quantity->AsFloat();
  AskForSerials(kDifferenceLine, DifferenceDirection(issued, received));
}

// Starts the difference line anew each time either quantity is left, so its stock has to be
// entered again afterwards. Issuing 10 and receiving 8 opens it with 2; equal quantities close it.
void TStokHarHizForm::OpenOrCloseDifference() {
  const LineControls& issue = lines_[kIssueLine];
  LineControls& difference = lines_[kDifferenceLine];
  const double gap = issue.quantity->AsFloat() - lines_[kReceiptLine].quantity->AsFloat();
  for (TCustomEdit* edit : {difference.stock, difference.name, difference.date, difference.price,
                            difference.kind, difference.warehouse, difference.quantity, difference.voucher,
                            difference.description, difference.project})
    edit->Clear();
  difference.variant->Clear();
  // Has to precede OpenDifference, which would otherwise open the variant by the card of the
  // former stock.
  difference.card.reset();
  OpenDifference(gap != 0);
  if (gap == 0) return;

  // The gap is negative when more is received than issued. The sign is dropped here, as
  // DifferenceDirection expresses it.
  difference.quantity->SetAsFloat(std::abs(gap));
  // The rest comes from the issue line, except stock and description, which the clerk enters.
  difference.date->SetText(issue.date->Text());
  difference.price->SetText(issue.price->Text());
  difference.kind->SetText(kind_->Text());
  difference.warehouse->SetText(issue.warehouse->Text());
  difference.voucher->SetText(issue.voucher->Text());
  difference.project->SetText(issue.project->Text());
  difference.variant->SetYapKod(issue.variant->CodeEdit().Text());
}

void TStokHarHizForm::OpenDifference(bool open) {
  const LineControls& difference = lines_[kDifferenceLine];
  // These are the edits that EnableEntry does not touch. The state of the stock edit also tells
  // DifferenceOpen whether the line takes part.
  for (TCustomEdit* edit : {difference.stock, difference.date, difference.price, difference.voucher})
    Enable(edit, open);
  EnableEntry(kDifferenceLine, open);
}

void TStokHarHizForm::AskForSerials(Line line, QChar direction) {
  LineControls& controls = lines_[line];
  // Nothing to ask without a quantity, without a card or where this direction needs no serials.
  if (controls.quantity->AsFloat() == 0 || !controls.card || !TracksSerials(*controls.card, direction))
    return;
  // The list stays with the line until ClearLines, and RowOf hands it to the entry.
  SeriGirisFormuAc({.stock = controls.card->code,
                    .variant = controls.variant->YapKod(),
                    .quantity = controls.quantity->AsFloat(),
                    .direction = direction,
                    .date = controls.date->AsDate(),
                    .warehouse = controls.warehouse->AsInteger()},
                   controls.serials);
}

// A warehouse that does not exist or is locked becomes 0, and the clerk is told why.
void TStokHarHizForm::WarehouseLeft(Line line) {
  TCustomEdit& warehouse = *lines_[line].warehouse;
  const int typed = warehouse.AsInteger();
  // 0 stands for no warehouse and passes here; CheckComplete refuses it where stock is kept by
  // warehouse.
  if (typed <= 0 || UsableWarehouse(typed)) return;
  // Reset even when cancelling; only the message is left out then.
  warehouse.SetAsInteger(0);
  if (!Cancelling()) ShowError(kWarehouseNotUsable, QString::number(typed));
}

void TStokHarHizForm::ProjectLeft(Line line) {
  const QString project = lines_[line].project->Text().trimmed();
  // An empty project is refused too, with its own message, which is why the two cases are
  // separated only after this test.
  if (Cancelling() || ProjectExists(project)) return;
  if (project.isEmpty()) RaiseWarning(kProjectNeeded);
  RaiseWarning(kNoSuchProject, project);
}

void TStokHarHizForm::RefuseStock(const QString& code) {
  if (code.isEmpty()) RaiseWarning(kStockNeeded);
  RaiseWarning(kNoSuchStock, code);
}

// There is no separate flag: the line counts as open as long as its stock edit is enabled.
bool TStokHarHizForm::DifferenceOpen() const { return lines_[kDifferenceLine].stock->isEnabled(); }

void TStokHarHizForm::Save() {
  RequireRight(kRightInsert);
  // Has to run before RowOf, which reads the cards that are looked up here.
  CheckComplete();
  // With no kind chosen the entry is stored as an opening movement.
  QuickEntry entry{.kind = kind_->ItemIndex() < 0 ? MovementKind::kOpening : kind_->Value().front(),
                   .issue = RowOf(kIssueLine),
                   .receipt = RowOf(kReceiptLine)};
  if (DifferenceOpen()) entry.difference = RowOf(kDifferenceLine);
  // A stopping balance aborts here, so the lines stay for correction. After a failure of the
  // database the call returns, and the lines are cleared as after a success.
  SaveQuickEntry(entry);
  ClearLines();
  SetFocus(lines_[kIssueLine].stock);
}

// Goes rule by rule over all lines, not line by line, and stops at the first breach with the focus
// on the control concerned.
void TStokHarHizForm::CheckComplete() {
  std::vector<Line> lines{kIssueLine, kReceiptLine};
  // A closed difference line is empty and would fail the first check.
  if (DifferenceOpen()) lines.push_back(kDifferenceLine);
  // For checks that have already given their message; RefuseAt is used with a message of its own.
  const auto refuse_at = [](QWidget* control) {
    SetFocus(control);
    Abort();
  };

  for (const Line line : lines) {
    LineControls& controls = lines_[line];
    const QString code = controls.stock->Text().trimmed();
    // Looked up again, because the stock may have been locked or its code changed without its
    // handler accepting it.
    controls.card = FindStockCard(code);
    if (!controls.card || controls.card->locked) {
      SetFocus(controls.stock);
      if (controls.card) RaiseWarning(GetModulMessageText(msg::kStockLocked, kStockModule));
      RefuseStock(code);
    }
  }
  for (const Line line : lines) {
    TCustomEdit* warehouse = lines_[line].warehouse;
    // Without warehouse-based stock an empty warehouse means 0; with it, 0 is refused on the next
    // line.
    if (!GV().Local_Depo && warehouse->IsEmpty()) warehouse->SetAsInteger(0);
    if (GV().Local_Depo && warehouse->AsInteger() == 0) RefuseAt(warehouse, kWarehouseNeeded);
  }
  for (const Line line : lines)
    if (lines_[line].project->isEnabled() && lines_[line].project->IsEmpty())
      RefuseAt(lines_[line].project, kProjectNeeded);
  for (const Line line : lines) {
    TEsnekYap& variant = *lines_[line].variant;
    // The conditions before CheckYapKod leave out lines whose stock has no variants or whose field
    // is closed.
    if (GV().EsnekYapVarMi && variant.isEnabled() && variant.StokKoduYapMi() && !variant.CheckYapKod())
      RefuseAt(&variant.CodeEdit(), kVariantInvalid);
  }
  for (const Line line : lines) {
    const TDateTime date = lines_[line].date->AsDate();
    if (date <= kEarliestDate) RefuseAt(lines_[line].date, kDateNotValid);
    // The check says why itself.
    if (!CheckDateLock(kStockModule, kQuickEntry, LockOperation::kInsert, {.date = date}))
      refuse_at(lines_[line].date);
  }
  // The direction of a movement comes from its line, so a minus sign would turn an issue into a
  // receipt. A quantity of 0 passes here.
  for (const Line line : lines)
    if (lines_[line].quantity->AsFloat() < 0) RefuseAt(lines_[line].quantity, kNegativeQuantity);
  for (const Line line : lines)
    if (lines_[line].price->AsFloat() < 0) RefuseAt(lines_[line].price, kNegativePrice);
  // Nothing issued and nothing received would store two empty movements.
  if (lines_[kIssueLine].quantity->AsFloat() == 0 && lines_[kReceiptLine].quantity->AsFloat() == 0)
    RefuseAt(lines_[kIssueLine].quantity, kQuantityNeeded);
}

// Needs the card that CheckComplete has set. Closed fields give neutral values: warehouse 0, and
// no project, which is stored as NULL.
QuickEntryRow TStokHarHizForm::RowOf(Line line) const {
  const LineControls& controls = lines_[line];
  return {.stock = controls.card->code,
          .variant = controls.variant->YapKod(),
          .configurable = controls.variant->StokKoduYapMi(),
          .date = controls.date->AsDate(),
          .price = controls.price->AsFloat(),
          .warehouse = controls.warehouse->isEnabled() ? controls.warehouse->AsInteger() : 0,
          .quantity = controls.quantity->AsFloat(),
          .voucher = controls.voucher->Text(),
          .description = controls.description->Text(),
          .project = controls.project->isEnabled() ? std::optional(controls.project->Text().trimmed())
                                                   : std::nullopt,
          .serials = controls.serials};
}

void TStokHarHizForm::ClearLines() {
  for (LineControls& controls : lines_) {
    for (TCustomEdit* edit :
         {controls.stock, controls.name, controls.date, controls.price, controls.warehouse, controls.quantity,
          controls.voucher, controls.description, controls.project})
      edit->Clear();
    controls.variant->Clear();
    // Null for the issue line. Its choice of kind is not cleared, so the next entry starts with
    // the same one.
    if (controls.kind) controls.kind->Clear();
    controls.card.reset();
    // Also after a failed save: the next entry starts without them.
    controls.serials.clear();
  }
  // Reopens lines that a locked stock had closed. The cards are gone by now, so the variants stay
  // closed until a stock is entered.
  EnableEntry(kIssueLine, true);
  EnableEntry(kReceiptLine, true);
  OpenDifference(false);
  // HasTypedChanges reads both this flag and the modified state of the edits, so both have to be
  // reset.
  typed_ = false;
  for (QLineEdit* edit : findChildren<QLineEdit*>()) edit->setModified(false);
}
