/*
 * Runs a two-tab dialog that assigns part of a collection to a protested cheque or note. DoShow
 * works out what the collection has left, NumberLeft loads the paper and what it still owes,
 * CheckPaid tests the typed amount against both, and Confirm stores the matching. The two pages
 * use the same handlers, each bound to its own PaperPage, and share the collection's remainder. A
 * paper must be loaded by leaving its number box before an amount other than zero can pass.
 */
#include "finance/papers/dishonoured_payment_form.h"

#include "controls/edits/screen.h"
#include "controls/lookups/lookup.h"
#include "core/baselib/messages.h"
#include "core/business/payments.h"
#include "core/session/session.h"
#include "database/dataset/xquery.h"
#include "finance/papers/paper_lookup.h"
#include "platform/base/exception.h"
#include "platform/ui/containers.h"

namespace {

constexpr int kOwnTexts = 255;
constexpr int kStored = 1644;
constexpr int kNotStored = 4440;
constexpr int kNoRate = 93402;
// Amounts are compared to the cent.
constexpr double kCent = 0.005;

}  // namespace

TFrmKarsiliksizOdeme::TFrmKarsiliksizOdeme(const DishonouredCollection& collection)
    : TKavForm({.modul = Session().Kavrel_Modul, .program = Session().Kavrel_Program}),
      collection_(collection) {}

// The handlers keep a reference to page, so it must live as long as the controls do; cheque_ and
// note_ are members of the form.
Node TFrmKarsiliksizOdeme::PageContent(PaperPage& page, const QString& prefix, const QString& number_name,
                                       const QString& button_name) {
  return Fields({
      {Label(prefix == "Cek" ? "Çek No" : "Senet No"),
       Edit(number_name)
           .As(page.number)
           .Width(18)
           .Button(button_name, [this, &page] { ChoosePaper(page); })
           .OnExit([this, &page] { NumberLeft(page); })},
      {Label(-97624),
       Number("neEslesmemis" + prefix + "Tutar", kdstTutar)
           .As(page.unmatched)
           .ReadOnly()
           .Beside(Description("edTah" + prefix + "Doviz1").As(page.collection_currency[0]).Width(12))},
      {Label(-97623),
       Number("neOdenmemis" + prefix + "Tutar", kdstTutar)
           .As(page.unpaid)
           .ReadOnly()
           .Beside(Description("ed" + prefix + "Doviz1").As(page.paper_currency[0]).Width(12))},
      {Label(-97622),
       Number("neOdenen" + prefix + "Tutar", kdstTutar)
           .As(page.paid)
           .OnExit([this, &page] {
             if (!CheckPaid(page)) Abort();
           })
           .Beside(Description("ed" + prefix + "Doviz2").As(page.paper_currency[1]).Width(12))},
      {Label(-97621),
       Number("neEslesen" + prefix + "Tutar", kdstTutar)
           .As(page.matched)
           .ReadOnly()
           .Visible(false)
           .Beside(Description("edTah" + prefix + "Doviz2").As(page.collection_currency[1]).Width(12))},
  });
}

void TFrmKarsiliksizOdeme::BuildScreen() {
  SetCaption(GetMessageText(-97620));
  SetContent(Column{
      Tabs{Page(-97619, PageContent(cheque_, "Cek", "cek_no", "NRcek_no")).Name("tbCek"),
           Page(-97618, PageContent(note_, "Senet", "senet_no", "NRSenet_no")).Name("tbSenet")}
          .Name("PageControl1")
          .As(pages_),
      Buttons{OkButton("Tamam").As(ok_).OnClick([this] { Confirm(); }), CancelButton("Iptal")},
  });
}

QString TFrmKarsiliksizOdeme::CurrencyName(int currency) const {
  if (currency == 0) return Session().TamSayiParaBr;
  return QueryString("SELECT ISIM FROM KUR WHERE SIRA = #0", currency);
}

void TFrmKarsiliksizOdeme::DoShow() {
  TKavForm::DoShow();
  // remainder_ first holds what earlier matchings took and is then turned into what is left: 1000
  // with 400 matched leaves 600. It stays empty when a rate is missing, which shows 0 and disables
  // OK.
  remainder_ = MatchedAmount(collection_);
  if (remainder_) remainder_ = collection_.Total() - *remainder_;
  const QString name = CurrencyName(collection_.currency);
  for (PaperPage* page : {&cheque_, &note_}) {
    page->unmatched->SetAsFloat(remainder_.value_or(0));
    for (TCustomEdit* box : page->collection_currency) box->SetText(name);
  }
  if (!remainder_) ShowError(GetModulMessageText(kNoRate, kOwnTexts));
  if (!remainder_ || *remainder_ <= kCent) ok_->setEnabled(false);
}

TFrmKarsiliksizOdeme::PaperPage& TFrmKarsiliksizOdeme::Active() {
  // Follows the tab order of BuildScreen, where the cheque page comes first.
  return pages_->ActivePageIndex() == 0 ? cheque_ : note_;
}

void TFrmKarsiliksizOdeme::ChoosePaper(PaperPage& page) {
  CekSenetRehberiAc(page.kind == u'C' ? "MCEK" : "MSEN", page.module, u' ', u'P', {}, -999);
  const QString chosen = LastLookupValue().trimmed();
  if (chosen.isEmpty()) return;
  page.number->SetText(chosen);
  // Focus returns to the number box so that leaving it runs NumberLeft for the chosen paper.
  SetFocus(page.number);
}

void TFrmKarsiliksizOdeme::NumberLeft(PaperPage& page) {
  const QString number = GetCekSenetSeri(page.number->Text(), page.module);
  page.number->SetText(number);
  if (number.isEmpty()) return;
  // page.paper is replaced even when nothing is found, so an earlier paper does not remain behind
  // a number that failed.
  page.paper = FindProtestedPaper(number, page.kind);
  if (!page.paper) Abort();
  // Both sides are in the paper's currency: a paper of 1000 with 400 paid leaves 600.
  page.unpaid_amount = page.paper->Total() - GetCekSenOdenenTutar(number, page.kind);
  page.unpaid->SetAsFloat(page.unpaid_amount);
  if (page.unpaid_amount <= kCent) ok_->setEnabled(false);
  const QString name = CurrencyName(page.paper->currency);
  for (TCustomEdit* box : page.paper_currency) box->SetText(name);
  page.matched->setVisible(page.paper->currency != collection_.currency);
}

bool TFrmKarsiliksizOdeme::CheckPaid(PaperPage& page) {
  const double paid = page.paid->AsFloat();
  // Zero passes so that the box can be left untouched; Confirm refuses it separately.
  if (paid == 0) return true;
  if (!page.paper || !remainder_) return false;
  const auto converted = ConvertAmount(paid, page.paper->currency, collection_.currency, collection_.date);
  if (!converted) {
    ShowError(GetModulMessageText(kNoRate, kOwnTexts));
    SetFocus(page.paid);
    return false;
  }
  if (page.paper->currency != collection_.currency) page.matched->SetAsFloat(*converted);
  // The first test is in the paper's currency, the second in the collection's. With 50 typed at a
  // rate of 40 against a local collection with 1500 left, the converted 2000 is refused even if
  // the paper still owes 50.
  if (paid > page.unpaid_amount + kCent || *converted > *remainder_ + kCent) {
    SetFocus(page.paid);
    return false;
  }
  return true;
}

void TFrmKarsiliksizOdeme::Confirm() {
  PaperPage& page = Active();
  const QString number = page.number->Text().trimmed();
  if (number.isEmpty()) {
    SetFocus(page.number);
    Abort();
  }
  // The amount is tested again, as another paper may have been loaded since the box was left.
  if (page.paid->AsFloat() == 0 || !CheckPaid(page)) {
    SetFocus(page.paid);
    Abort();
  }
  if (!page.paper) {
    SetFocus(page.number);
    Abort();
  }
  try {
    WriteMatching(collection_, page.kind, number, *page.paper, page.paid->AsFloat());
  } catch (const EAbort&) {
    throw;
  } catch (const std::exception& failure) {
    ShowError(GetModulMessageText(kNotStored, kOwnTexts) + QString::fromUtf8(failure.what()));
    Abort();
  }
  ShowMesaj(GetModulMessageText(kStored, kOwnTexts), mkNotice);
}
