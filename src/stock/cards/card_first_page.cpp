/*
 * Builds the form's first tab and handles the stock code: finding a card by what was typed, taking
 * values from a link, and copying from another card. Leaving the code box leads to GoToCode, which
 * moves to a stored card or inserts a new one; SetCode gets there through the focus,
 * AfterLinkExecute directly. A copy runs from StartCopy through CopySourceLeft and only fills the
 * open card. The source's rows in other tables follow when the card is saved, by way of
 * copied_from_.
 */
#include "controls/attachments/attachment_panel.h"
#include "controls/grids/grid_nodes.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/baselib/warning.h"
#include "core/business/stock_code_search.h"
#include "core/session/session.h"
#include "core/support/profiler.h"
#include "database/driver/statement_text.h"
#include "forms/links/link_label.h"
#include "platform/base/variant.h"
#include "stock/cards/barcodes.h"
#include "stock/cards/card_codes.h"
#include "stock/cards/card_form.h"
#include "stock/cards/card_messages.h"
#include "stock/cards/card_rules.h"
#include "stock/cards/card_storage.h"
#include "stock/cards/pages/card_page.h"
#include "stock/cards/stock_card.h"
#include "stock/warehouses/warehouse_lookup.h"

namespace {

LookupRequest StockLookup() {
  return {"STSABIT", {{"STOK_KODU", 506}, {"STOK_ADI", 507}}, 498, "1=1" + GetWorkPlaceMarker()};
}

LookupRequest AccountingCodeLookup() {
  return {"STMUHDETAY",
          {{"MUH_DETAYKOD", 1045}, {"SATIS_HESABI", 772}, {"ALIS_HESABI", 770}, {"S_YEDEK1", 1746}},
          496,
          Session().WhereXValue()};
}

// What a link for a new card carries beside its code, and the field of each.
constexpr std::pair<const char*, const char*> kLinkValues[] = {
    {"StokAdi", "STOK_ADI"},       {"Kdv", "ALIS_KDV_KODU"}, {"DepoKodu", "DEPO_KODU"},
    {"OlcuBr1", "OLCU_BR1"},       {"Fiyat", "ALIS_FIAT1"},  {"DovizTip", "ALIS_DOV_TIP"},
    {"DovFiyat", "DOV_ALIS_FIAT"},
};

}  // namespace

Node TStokPageForm::FirstPage() {
  const Node names = Fields({
      {Label(506), Edit("STOK_KODU")
                       .Name("STOK_KODUDB")
                       .As(code_)
                       .Lookup(
                           StockLookup, [this](const LookupChoice&) { CodeLeft(); }, "StokRehberBtn")
                       .OnExit([this] { CodeLeft(); })
                       .Beside(CheckDigitBox("CDigit_Stok", card_, "STOK_KODU").As(code_check_digit_))},
      {Label(1360), Edit("Kopyakod")
                        .Unbound()
                        .MaxLength(35)
                        .As(copy_source_)
                        .Visible(false)
                        .Lookup(StockLookup)
                        .OnExit([this] { CopySourceLeft(); })},
      {Label(507), Edit("STOK_ADI").As(name_).Stretch().OnExit([this] { ShowTitle(); })},
      {Label(16004), Edit("INGISIM").Stretch()},
  });
  // A warehouse typed is one of the branch's, or none. The one that a card has may be another branch's: the
  // card is common to them.
  const auto warehouse_left = [this] {
    const TField& field = card_["DEPO_KODU"];
    KeepFocusUnless(!field.Modified() || field.AsInteger() == 0 || BranchWarehouseExists(field.AsInteger()),
                    card_msg::kNoSuchWarehouse);
  };
  const Node details = Fields({
                                  {Label(1198), Number("KDV_ORANI").Decimals(2).Width(8)},
                                  {Label(1197), Number("ALIS_KDV_KODU").Decimals(2).Width(8)},
                                  {Label(520).Link(ActMuhDetayKod, "MUH_DETAYKODU"),
                                   Integer("MUH_DETAYKODU")
                                       .Width(8)
                                       .Lookup(AccountingCodeLookup, "MuhDetayRehberBtn")
                                       .OnExit([this] {
                                         const int code = card_["MUH_DETAYKODU"].AsInteger();
                                         KeepFocusUnless(code == 0 || MuhDetayKoduVarMi(code),
                                                         card_msg::kNoSuchCode, QString::number(code));
                                       })},
                                  {Label(556).Link(ActDepoKodu, "DEPO_KODU"),
                                   Integer("DEPO_KODU")
                                       .Width(8)
                                       .Lookup(BranchWarehouseLookup, "DepoRehberBtn")
                                       .OnExit(warehouse_left)},
                                  {Label(536), Integer("RISK_SURESI").Width(8)},
                                  {Label(537), Edit("ZAMAN_BIRIMI").Width(8)},
                              })
                           .Columns(2);
  // The shadow edit golge_text is the stop after the fields: entering it saves the card.
  return Column{
      Row{
          Column{names, details, ShadowEdit("golge_text").OnEnter([this] { SaveFromLastField(); })}.Stretch(
              2),
          Attachments("NISTOK", ttStok).As(pictures_).Stretch(1),
      }
          .Stretch(0),
      CardList(),
  };
}

// The switch GRID / PERFORMANS asks for a plain list, which cannot be sorted or filtered.
Node TStokPageForm::CardList() {
  const bool plain = IsGridPerformansKey(kStockModule, kStockCardProgram);
  return Grid(card_, {{"STOK_KODU", 506},
                      {"STOK_ADI", 507},
                      {"OLCU_BR1", 580},
                      {"OLCU_BR2", 581},
                      {"PAY_1", 583},
                      {"PAYDA_1", 584},
                      {"OLCU_BR3", 582},
                      {"PAY2", 585},
                      {"PAYDA2", 586},
                      {"SATIS_FIAT1", 655, kdstFiyat},
                      {"ALIS_FIAT1", 676, kdstFiyat}})
      .Name(plain ? "stsabit_gridOld" : "stsabit_grid")
      .As(list_)
      .With([plain](TKavrelGrid2& grid) {
        grid.CanArrange = !plain;
        grid.ShowDataLoadMenu = true;
        grid.RemoveWildCharFromQuery = true;
      });
}

void TStokPageForm::CodeLeft() {
  const ProfileScope profile("TStokPage.StokKoduExit");
  const QString code = code_->Text().trimmed();
  if (code.isEmpty()) {
    // Going to the list is let be; anywhere else an empty code keeps the focus and says why.
    const QWidget* going_to = FocusDestination(this);
    if (going_to && (going_to == list_ || list_->isAncestorOf(going_to))) return;
    RaiseWarning(card_msg::kStockNeeded);
  }
  // OldValue is the stored code, as the field itself may already hold what was typed. When this is
  // true the form stays on its card.
  if (card_.State() == dsEdit && KeepsTypedRecord(*code_, VarToStr(card_["STOK_KODU"].OldValue()))) return;
  GoToCode(code);
  // Put off until this exit is over and the focus has settled. If it is still on the code, it
  // moves to the check digit box, or to the name when the box does not take it; ShowCard disables
  // the box for a stored card.
  CallLater([this] {
    if (ActiveControl() == code_ && !Code().isEmpty() && !SetFocus(code_check_digit_)) SetFocus(name_);
  });
}

// A producer's code or a barcode stands for its stock; what is neither starts a new card.
void TStokPageForm::GoToCode(const QString& code) {
  TField& field = card_["STOK_KODU"];
  const QString stored = card_.State() == dsInsert ? QString() : VarToStr(field.OldValue());
  if (DBCompareStr(code, stored) == 0) {
    // The code equals the stored one as the database compares, but may be spelled otherwise: the
    // stored spelling is put back so that the key does not change.
    if (field.AsString() != stored) field = stored;
    return;
  }
  if (card_.FindKey({code})) return;
  const QString owner = BuildStokKoduBulSQL(code, {.stock_code = false, .barcode_table = BarkodDosyadanMi()});
  if (!owner.isEmpty() && card_.FindKey({owner})) return;
  // Insert comes first because its AfterInsert runs StartCard, which sets the defaults and shows
  // the title before there is a code. The code is then filled in and the title set again.
  card_.Insert();
  field = code;
  ShowTitle();
}

// Acts as if the user had typed the code: moving on from the box fires its exit, and CodeLeft does
// the search. If the box does not take the focus, the code is not set.
void TStokPageForm::SetCode(const QString& code) {
  ActivateForm();
  if (!SetFocus(code_)) return;
  code_->SetText(code);
  SelectNext(this);
}

void TStokPageForm::AfterLinkExecute(const QMap<QString, QString>& values) {
  TFormChild::AfterLinkExecute(values);
  const QString code = values.value("StokKodu").trimmed();
  if (code.isEmpty()) return;
  GoToCode(code);
  // The values go to the card that GoToCode ended on, found or new, and an empty one leaves its
  // field as it is. Nothing is saved here.
  for (const auto& [name, field] : kLinkValues)
    if (const QString value = values.value(name).trimmed(); !value.isEmpty()) card_[field].SetText(value);
  // Needed again because the pages were last told of the card before these values were set.
  ShowCard();
  SetFocus(name_);
}

void TStokPageForm::StartCopy() {
  // Committing a code that is still being typed runs CodeLeft, so the copy goes into the card
  // which that code means.
  if (code_->IsEmpty() || !CommitActiveControl(this)) return;
  copy_source_->Clear();
  copy_source_->show();
  SetFocus(copy_source_);
  // Hidden only after the focus has moved, as Qt passes on the focus of a widget that is hidden.
  code_->hide();
}

void TStokPageForm::CopySourceLeft() {
  // A separate query finds the source, so that card_ stays on the card being filled.
  TXQuery source;
  SetCardTables(source);
  source.Open();
  const QString typed = copy_source_->Text().trimmed();
  KeepFocusUnless(!typed.isEmpty(), card_msg::kStockNeeded);
  KeepFocusUnless(source.FindKey({typed}), card_msg::kNoSuchStock, typed);
  const QString source_code = source["STOK_KODU"].AsString();
  KeepFocusUnless(DBCompareStr(source_code, Code()) != 0, card_msg::kCopiedFromItself);

  CopyCardValues(card_, source);
  // ShowCard must come before the two steps below: it tells every page of a card change, and it
  // clears copied_from_, without which StoreCard would copy none of the source's other rows. It
  // also brings the code box back.
  ShowCard();
  for (const auto& page : pages_) page->CopiedFrom(source_code);
  copied_from_ = source_code;
  SetFocus(name_);
}

void TStokPageForm::KopyalamadanCik() {
  // The test reads the box's own flag, so it also holds while another tab is in front. ShowCard, a
  // cancel and a save call this whether or not a copy is under way.
  if (copy_source_->isHidden()) return;
  code_->show();
  copy_source_->hide();
  ShowCheckDigitBoxes(*this);
}
