/*
 * Lets the clerk name an invoice and a stock, shows the matching lines and passes them to
 * TransferInvoiceLines with a target. Leaving a stock field looks up its card and keeps it in
 * source_ or target_; leaving the choice of purchase or sale fills the grid. Transfer relies on
 * those cards, but reads the lines afresh and uses the grid only to learn where to start. The exit
 * handlers refuse wrong input by raising, except while the focus is going to the cancel button.
 */
#include "stock_transfers/line_transfer_form.h"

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
#include "stock/movements/movement.h"
#include "stock/movements/movement_messages.h"
#include "stock/variants/code_frame.h"
#include "stock_transfers/line_transfer.h"

namespace {

constexpr int kLineTransfer = 46;
constexpr int kInvoiceNumber = 9103;
constexpr int kLinesToMove = 9104;
constexpr int kTarget = 9105;
constexpr int kPurchase = 510;
constexpr int kSale = 509;
constexpr int kAmount = 642;
constexpr int kOk = 896;
constexpr int kMoveTo = 1462;
constexpr int kMoveToEnd = 1463;
constexpr int kDeleteSerials = 2690;
constexpr int kTransferred = 1120;
constexpr int kTransferFailed = 1140;
constexpr int kErrorDetails = 16684;
// Both the limit of the edit and the width that InvoiceNumberLeft pads to.
constexpr int kInvoiceNumberLength = 15;
constexpr int kStockNeeded = -97361;
constexpr int kNoSuchStock = -95401;
constexpr int kAccountNeeded = -97367;
constexpr int kNoSuchAccount = -98923;
constexpr int kNoSuchWarehouse = 3354;
constexpr int kNoInvoiceLines = -97373;
constexpr int kWarehouseNeeded = -96171;
constexpr int kVariantInvalid = -97364;

const LookupRequest kStockLookup{
    "STSABIT", {{"STOK_KODU", msg::kStockCode}, {"STOK_ADI", msg::kStockName}}, 498};
const LookupRequest kAccountLookup{"CASABIT", {{"CARI_KOD", 587}, {"CARI_ISIM", 1044}}, 497};

// Built when called, since the branch condition comes from the session, which a constant would
// read at program start.
LookupRequest WarehouseLookup() {
  return LookupRequest{"STOKDP", {{"DEPO_KODU", 556}, {"DEPO_ISMI", 646}}, 492}.Where(
      "(DEPO_KILITLE = 'H') AND " + Session().WhereXValue());
}

QString WarehouseName(int warehouse) {
  return QueryString(
      SQLWithNoLock("SELECT DEPO_ISMI FROM STOKDP WHERE DEPO_KODU = #0 AND " + Session().WhereXValue()),
      warehouse);
}

// Asked apart from the name, because a warehouse with an empty name still exists.
bool WarehouseExists(int warehouse) {
  return QueryExists(
      SQLWithNoLock("SELECT DEPO_KODU FROM STOKDP WHERE DEPO_KODU = #0 AND " + Session().WhereXValue()),
      warehouse);
}

// Either direction counts, since the moved lines may be receipts or issues.
bool TracksSerials(const StockCard& card) { return card.serials_on_receipt || card.serials_on_issue; }

}  // namespace

void THarVirmanForm::BuildScreen() {
  // Transfer starts at the current line of the grid, so the position after opening decides what
  // moves if the clerk never touches the grid.
  lines_.AfterOpenOpr = aoFirst;
  SetContent(Column{
      Row{
          Group(kLinesToMove, SourceFields()).Name("AktarilacakRG").Stretch(),
          Group(kTarget, TargetFields()).Name("VirmanRG").Stretch(),
      },
      Buttons{
          Button("tamambtn", kOk, kbtnOk).Default().OnClick([this] { Transfer(); }),
          Button("iptalbtn", Msg(255, 25), kbtnCancel).As(cancel_).OnClick([this] { Close(); }),
      },
  });
  // The grid only shows the lines; the changes are written by TransferInvoiceLines with its own
  // statements.
  UseRecords(lines_, RecordMode::kViewOnly);
  // The controls are known only once the content is built, so this follows SetContent.
  source_variant_->SetStokKoduCtrl(stock_);
  target_variant_->SetStokKoduCtrl(target_stock_);
  for (TEsnekYap* variant : {source_variant_, target_variant_})
    if (auto* wizard = variant->findChild<QWidget*>("sbWizard")) wizard->hide();
}

// The choice of purchase or sale comes after the other parts of the invoice's key, because leaving
// it runs the query with all of them. The order of its two items is what Direction reads.
Node THarVirmanForm::SourceFields() {
  // Choosing in the lookup and leaving the field run the same handler, so a chosen code is checked
  // like a typed one.
  const auto stock_left = [this] { SourceStockLeft(); };
  return Column{
      Fields({
          {Label(msg::kStockCode),
           Edit("STOK_KODU")
               .MaxLength(35)
               .Upper(!IsOracle())
               .As(stock_)
               .Lookup(
                   kStockLookup, [stock_left](const LookupChoice&) { stock_left(); }, "StokRehberBtn1")
               .OnExit(stock_left)
               .Beside(Description("STOK_ADI").Width(30).As(stock_name_))},
          {Label(msg::kDate), Date("TARIH").As(date_)},
          {Label(kInvoiceNumber),
           Edit("FATURA_NO").MaxLength(kInvoiceNumberLength).Upper().As(invoice_).OnExit([this] {
             InvoiceNumberLeft();
           })},
          {Label(587),
           Edit("CARI_KOD")
               .MaxLength(15)
               .As(account_)
               .Lookup(
                   kAccountLookup, [this](const LookupChoice&) { AccountLeft(); }, "CariRehberBtn")
               .OnExit([this] { AccountLeft(); })
               .Beside(Description("CARI_ISIM").Width(30).As(account_name_))},
          {Radio("FaturaTipRG", {{kPurchase, kReceipt}, {kSale, kIssue}}).Columns(2).As(kind_).OnExit([this] {
            LoadLines();
          })},
          {VariantLabel(),
           Use(new TEsnekYap).Name("EsnYap1").As(source_variant_).Visible(GV().EsnekYapVarMi)},
      }),
      Fields(lines_,
             {
                 {Label(msg::kQuantity), Number("STHAR_GCMIK", kdstMiktar).ReadOnly()},
                 {Label(msg::kPrice), Number("STHAR_NF", kdstFiyat).ReadOnly()},
                 {Label(kAmount), Number("XTUTAR", kdstTutar).Name("TUTAR").ReadOnly()},
             }),
  };
}

// The warehouse opens only with warehouse-based stock; otherwise each line keeps the warehouse it
// has.
Node THarVirmanForm::TargetFields() {
  const auto stock_left = [this] { TargetStockLeft(); };
  return Fields({
      {Label(msg::kStockCode),
       Edit("STOK_KODU2")
           .MaxLength(35)
           .Upper(!IsOracle())
           .As(target_stock_)
           .Lookup(
               kStockLookup, [stock_left](const LookupChoice&) { stock_left(); }, "StokRehberBtn2")
           .OnExit(stock_left)
           .Beside(Description("STOK_ADI2").Width(30).As(target_name_))},
      {Label(msg::kWarehouse), Integer("DEPO_KODU")
                                   .Width(6)
                                   .As(warehouse_)
                                   .Enabled(GV().Local_Depo)
                                   .Lookup(WarehouseLookup, "DepoRehberBtn")
                                   .OnExit([this] { WarehouseLeft(); })
                                   .Beside(Description("DEPO_ISMI").Width(30).As(warehouse_name_))},
      {VariantLabel(), Use(new TEsnekYap).Name("EsnYap2").As(target_variant_).Visible(GV().EsnekYapVarMi)},
  });
}

// Asked first by the handlers that refuse input, so that a half-filled field does not hold back a
// clerk who wants to leave the form.
bool THarVirmanForm::Cancelling() const { return FocusDestination(this) == cancel_; }

void THarVirmanForm::SourceStockLeft() {
  if (Cancelling()) return;
  source_ = FindStockCard(stock_->Text().trimmed());
  // Set before the refusal, so that an unknown code does not keep the name of the stock before it.
  stock_name_->SetText(source_ ? source_->name : QString());
  // RefuseStock does not return, so source_ holds a card from here on.
  if (!source_) RefuseStock(stock_->Text().trimmed());
  // The card's own spelling of the code replaces what was typed.
  stock_->SetText(source_->code);
}

// Works as SourceStockLeft does, for the card that Transfer moves the lines to.
void THarVirmanForm::TargetStockLeft() {
  if (Cancelling()) return;
  target_ = FindStockCard(target_stock_->Text().trimmed());
  target_name_->SetText(target_ ? target_->name : QString());
  if (!target_) RefuseStock(target_stock_->Text().trimmed());
  target_stock_->SetText(target_->code);
}

void THarVirmanForm::AccountLeft() {
  if (Cancelling()) return;
  const TXQuery account("SELECT CARI_ISIM FROM CASABIT WHERE CARI_KOD = $0", account_->Text().trimmed());
  account_name_->SetText(account["CARI_ISIM"].AsString());
  // An empty account is told apart from an unknown one, so this test has to come first.
  if (account_->IsEmpty()) RaiseWarning(kAccountNeeded);
  if (!account.Found()) RaiseWarning(kNoSuchAccount, account_->Text().trimmed());
}

void THarVirmanForm::RefuseStock(const QString& code) {
  if (code.isEmpty()) RaiseWarning(kStockNeeded);
  RaiseWarning(kNoSuchStock, code);
}

// Pads with zeros on the left, as the query compares the whole number: "123" becomes
// "000000000000123". An empty field stays empty instead of turning into fifteen zeros.
void THarVirmanForm::InvoiceNumberLeft() {
  if (!invoice_->IsEmpty())
    invoice_->SetText(invoice_->Text().trimmed().rightJustified(kInvoiceNumberLength, u'0'));
}

bool THarVirmanForm::VariantsAreValid() {
  if (!GV().EsnekYapVarMi) return true;
  for (TEsnekYap* variant : {source_variant_, target_variant_}) {
    // A variant needs no check when its field is disabled or its stock has no variants.
    if (!variant->isEnabled() || !variant->StokKoduYapMi() || variant->CheckYapKod()) continue;
    if (CanFocus(&variant->CodeEdit())) SetFocus(&variant->CodeEdit());
    return false;
  }
  return true;
}

// Only the second item means a sale; anything else counts as a purchase.
QChar THarVirmanForm::Direction() const { return kind_->ItemIndex() == 1 ? kIssue : kReceipt; }

void THarVirmanForm::LoadLines() {
  if (Cancelling()) return;
  // The values stand in the order of $0 to $4 in InvoiceLinesSql. No variant condition is given,
  // so the grid lists the lines of all variants.
  lines_.RecSQL(InvoiceLinesSql(), {QString(Direction()), invoice_->Text(), account_->Text().trimmed(),
                                    SqlDate(date_->AsDate()), stock_->Text().trimmed()});
  if (lines_.IsEmpty()) {
    // Back to the first part of the invoice's key, saying why.
    SetFocus(stock_);
    RaiseWarning(kNoInvoiceLines, stock_->Text().trimmed());
  }
  // Proposes the warehouse of the current line, so that the clerk need not enter one when only the
  // stock is wrong.
  if (GV().Local_Depo) {
    warehouse_->SetAsInteger(lines_["DEPO_KODU"].AsInteger());
    warehouse_name_->SetText(WarehouseName(warehouse_->AsInteger()));
  }
}

void THarVirmanForm::WarehouseLeft() {
  if (Cancelling()) return;
  // 0 stands for no warehouse and is let through here; Transfer refuses it where stock is kept by
  // warehouse.
  const int warehouse = warehouse_->AsInteger();
  warehouse_name_->SetText(warehouse == 0 ? QString() : WarehouseName(warehouse));
  if (warehouse != 0 && !WarehouseExists(warehouse)) RaiseWarning(kNoSuchWarehouse);
}

// Checks the right, the date lock, the cards and the variants before it reads any line, and asks
// its questions before the transaction begins, so that no question is put while one is open.
void THarVirmanForm::Transfer() {
  RequireRight(kRightUpdate);
  // One date is enough to check, since the lines keep the date of their invoice.
  const TDateTime date = date_->AsDate();
  if (!CheckDateLock(kStockModule, kLineTransfer, LockOperation::kUpdate, {.date = date})) {
    SetFocus(date_);
    Abort();
  }
  // The cards are set only by the exit handlers, so either may be missing. The focus goes to the
  // first stock that lacks one.
  if (!source_ || !target_) {
    SetFocus(source_ ? target_stock_ : stock_);
    RaiseWarning(kStockNeeded);
  }
  // VariantsAreValid has already put the focus on the wrong variant.
  if (!VariantsAreValid()) RaiseWarning(kVariantInvalid);

  const InvoiceLines source{.stock = source_->code,
                            .variant = source_variant_->YapKod(),
                            .date = date,
                            .invoice = invoice_->Text(),
                            .account = account_->Text().trimmed(),
                            .direction = Direction()};
  // Read again rather than taken from the grid, which may be old by now; the keys and quantities
  // go into the balance check and the updates.
  std::vector<InvoiceLine> lines = FindInvoiceLines(source);
  // From the line that the clerk stands on to the last.
  const int shown = lines_.IsEmpty() ? 0 : lines_["INCKEYNO"].AsInteger();
  if (const auto from = std::ranges::find(lines, shown, &InvoiceLine::key); from != lines.end())
    lines.erase(lines.begin(), from);
  if (lines.empty()) RaiseWarning(kNoInvoiceLines, source_->code);
  if (!AskYesNo(GetMessageText(kMoveTo) + ' ' + target_->code + ' ' + GetMessageText(kMoveToEnd))) return;

  bool is_number = false;
  // Text that is no number, an empty field included, becomes 0, which the next test refuses with
  // warehouse-based stock.
  warehouse_->Text().trimmed().toInt(&is_number);
  if (!is_number) warehouse_->SetAsInteger(0);
  if (GV().Local_Depo && warehouse_->AsInteger() == 0) {
    SetFocus(warehouse_);
    RaiseWarning(kWarehouseNeeded);
  }

  // Serials follow the lines if both stocks track them. If only the source does, the clerk decides
  // between deleting them and leaving them under the old stock.
  SerialTreatment serials = SerialTreatment::kKeep;
  if (GV().Seri_Takibi && TracksSerials(*source_))
    serials = TracksSerials(*target_)    ? SerialTreatment::kFollow
              : AskYesNo(kDeleteSerials) ? SerialTreatment::kDelete
                                         : SerialTreatment::kKeep;

  try {
    TransferInvoiceLines(source, lines,
                         {.stock = target_->code,
                          .warehouse = warehouse_->AsInteger(),
                          .variant = target_variant_->YapKod(),
                          .configurable = target_variant_->StokKoduYapMi()},
                         serials);
  } catch (const EAbort&) {
    // An abort, such as that of a stopping balance, is passed on and not shown as a failed
    // transfer.
    throw;
  } catch (const Exception& error) {
    // The form stays open with its entries, so the clerk can correct them and try again.
    ShowError(GetMessageText(kTransferFailed) + kLineBreak + GetMessageText(kErrorDetails) + error.Message());
    return;
  }
  ShowError(kTransferred);
  // Lines that went to another stock no longer match the query. What remains are those before the
  // starting line, and with none left the form has nothing more to do.
  lines_.ReFresh();
  if (lines_.IsEmpty()) Close();
}
