/*
 * Shows and stores a card's excise through one edit that serves as rate, amount or code. The kind
 * chosen beside it retypes the edit, and these two controls are unbound, so ReadExcise fills them
 * and WriteExcise puts them back. Two flags keep the directions apart: showing_ silences the
 * change handlers while the panel itself sets values, and changed_ records that the user did.
 * Whether the tax applies, and the list the goods are on, are bound to the card directly.
 */
#include "stock/cards/pages/excise_panel.h"

#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/baselib/switches.h"
#include "core/baselib/warning.h"
#include "core/support/module_numbers.h"
#include "database/dataset/xquery.h"
#include "forms/links/form_link.h"
#include "forms/links/link_label.h"
#include "platform/base/exception.h"
#include "platform/base/scope_exit.h"
#include "stock/cards/card_messages.h"

namespace {

constexpr int kExciseCodesProgram = 357;

constexpr int kValueLabel = 1517;
constexpr int kCodeLabel = 3063;
constexpr int kExciseTitle = 16060;
constexpr int kCommunicationTaxTitle = 1977;

const LookupRequest kCodeLookup{"STOKOTVKODMAS", {{"OTVKOD", kCodeLabel}, {"OTVACIK", 3068}}, 3064};

std::vector<Choice> ExciseLists() {
  const auto list = [](const char* name, const char* code) {
    return Choice(GetMessageText(16062, name), code);
  };
  return {{" ", ""},          list("1", "0071"),  list("2", "9077"),  list("3", "0073"),
          list("3A", "0074"), list("3B", "0075"), list("3C", "0076"), list("4", "0077")};
}

}  // namespace

Node ExcisePanel::Content() {
  // Reads the edit when it is called, so the link carries the code now entered and not the one
  // present when the panel was built.
  const auto code_link = [this] {
    return TKavFormLink{kStockModule, kExciseCodesProgram, {{"OtvKodu", value_->Text()}}};
  };
  return Group(
      GetPrgParamBool("FATURA", "OZELILETISIMVERGISI") ? kCommunicationTaxTitle : kExciseTitle,
      Fields({
          {Label(1521), Radio("B_YEDEK1", {{1518, 0}, {1519, 1}, {1520, 2}})
                            .Name("Otv")
                            .As(applies_)
                            .OnChange([this] {
                              // Index 0 means that no excise applies, and -1 that nothing is
                              // chosen. Both disable the kind and the value.
                              kind_->setEnabled(applies_->ItemIndex() > 0);
                              value_->setEnabled(applies_->ItemIndex() > 0);
                            })
                            .OnExit([this] { DropWithoutExcise(); })},
          {Label(16061), Radio("rgOtvOranTutar", {779, 642, kCodeLabel}).Unbound().As(kind_).OnChange([this] {
             KindChanged();
           })},
          {Label(kValueLabel).As(label_).Link(code_link),
           Edit("OtvTut")
               .Unbound()
               .Width(14)
               .As(value_)
               .With([this](auto& edit) { lookup_button_ = &AttachLookup(edit, kCodeLookup, "rbOtvKodu"); })
               .OnChange([this] { Entered(); })
               .OnExit([this] { Store(); })},
          {Label(16063), Combo("STSABITEK.S_YEDEK1", ExciseLists())
                             .Name("cbotvlist")
                             .OnChange([this] { ListChanged(); })
                             .Beside(Check("OtvTevkifat", 16064).As(withholding_))},
      }));
}

// The radio choices must stay in the order of Excise::Kind, rate, amount, code, because the index
// is cast to it: index 2 gives kCode.
Excise::Kind ExcisePanel::Kind() const { return static_cast<Excise::Kind>(kind_->ItemIndex()); }

void ExcisePanel::ShowCard() {
  const QScopedValueRollback showing(showing_, true);
  const Excise excise = ReadExcise(card_);
  // The kind comes before the value, because changing it runs KindChanged, which sets the edit's
  // type and empties it. In the other order the value just shown would be lost.
  kind_->SetItemIndex(excise.kind);
  if (excise.kind == Excise::kCode)
    value_->SetText(excise.code);
  else
    value_->SetAsFloat(excise.value);
  withholding_->setEnabled(card_["STSABITEK.S_YEDEK1"].AsString() == kWithholdingExciseList);
  changed_ = false;
}

void ExcisePanel::KindChanged() {
  const bool by_code = Kind() == Excise::kCode;
  value_->SetTypeOfField(by_code ? taString : taDouble);
  value_->SetKDSType(by_code ? kdstNone : kdstTutar);
  value_->SetComma(!by_code);
  // A number entered as a rate or amount makes no sense as a code, nor the reverse, so a change of
  // kind starts with an empty edit.
  value_->Clear();
  lookup_button_->setVisible(by_code);
  label_->SetCaption(GetMessageText(by_code ? kCodeLabel : kValueLabel));
  label_->KavFormLinkEnabled = by_code;
  Entered();
}

void ExcisePanel::Entered() {
  if (showing_) return;
  changed_ = true;
  card_["F_YEDEK1"] = card_["F_YEDEK1"].AsFloat();  // so that the card can be saved at once
}

void ExcisePanel::Store() {
  if (!changed_) return;
  const Excise excise{Kind(), value_->AsFloat(), value_->Text().trimmed()};
  // The code is looked up only if the tax applies and the kind is a code. An empty code passes.
  // After a refusal changed_ stays true, so the next call, on exit or on saving, tests the code
  // again.
  if (ExciseApplies(card_) && excise.kind == Excise::kCode && !excise.code.isEmpty() &&
      !ExciseCodeExists(excise.code)) {
    SetFocus(value_);
    RaiseWarning(card_msg::kNoSuchCode, excise.code);
  }
  WriteExcise(card_, excise);
  changed_ = false;
}

// Without excise the card keeps no number, and the disabled edit shows none.
void ExcisePanel::DropWithoutExcise() {
  if (applies_->ItemIndex() != 0 || card_["F_YEDEK1"].AsFloat() == 0) return;
  card_["F_YEDEK1"] = 0;
  // Keeps Entered from taking this zero for the user's own entry.
  const QScopedValueRollback showing(showing_, true);
  value_->SetAsFloat(0);
}

void ExcisePanel::ListChanged() {
  // The list's new choice must reach the card first, since the next line reads the field. Changing
  // from 0071 to 0073, for example, disables the withholding box and sets OTVTEVKIFAT to H.
  card_.UpdateRecord();
  withholding_->setEnabled(card_["STSABITEK.S_YEDEK1"].AsString() == kWithholdingExciseList);
  if (!withholding_->isEnabled()) card_["OTVTEVKIFAT"] = "H";
}
