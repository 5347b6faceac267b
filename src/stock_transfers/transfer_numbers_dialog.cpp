/*
 * Builds a form for a receipt number and an issue number and hands both to
 * WriteFreeTransferVouchers. A number is handled in stages: NumberChanged reacts to its first
 * character, NumberLeft checks it when the field is left, and Save checks both again before
 * writing. The outcome is the modal result, mrOk after the write and mrCancel when it threw. In
 * ftDetay the number fields are disabled and the button that runs Save is hidden.
 */
#include "stock_transfers/transfer_numbers_dialog.h"

#include "controls/edits/buttons.h"
#include "controls/edits/screen.h"
#include "core/baselib/messages.h"
#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"
#include "forms/links/link_label.h"
#include "platform/base/date_time.h"
#include "platform/base/exception.h"
#include "platform/ui/components.h"
#include "platform/ui/focus.h"
#include "trade/library/series_edit.h"

namespace {

namespace msg {
constexpr int kCaption = -92509;
constexpr int kReceipt = 3041;
constexpr int kIssue = 3042;
constexpr int kJournal = -92510;
constexpr int kOk = -44;
}  // namespace msg

constexpr int kAccountingModule = 12;
constexpr int kJournalProgram = 4;

}  // namespace

// prm is kept by reference, so the caller's object must outlive the dialog. The branch parameters
// are loaded here because NumberChanged picks its series setting from them.
TVirmanAmbarFis::TVirmanAmbarFis(TFormTip kind, TGirisCikisPrm& prm) : kind_(kind), prm_(prm) {
  Tag = msg::kCaption;
  FaturaParametreleriCache(nullptr, params_, GV().Kavrel_Sube());
}

void TVirmanAmbarFis::BuildScreen() {
  const bool detail = kind_ == ftDetay;
  SetContent(Column{
      Fields({
          {Label(msg::kReceipt).Name("numara_L"), Edit("numara")
                                                      .Width(15)
                                                      .MaxLength(15)
                                                      .As(numara)
                                                      .Enabled(!detail)
                                                      .OnChange([this] { NumberChanged(*numara, true); })
                                                      .OnExit([this] { NumberLeft(*numara, true); })},
          {Label(msg::kIssue).Name("Edit1_L"), Edit("Edit1")
                                                   .Width(15)
                                                   .MaxLength(15)
                                                   .As(Edit1)
                                                   .Enabled(!detail)
                                                   .OnChange([this] { NumberChanged(*Edit1, false); })
                                                   .OnExit([this] { NumberLeft(*Edit1, false); })},
          {Label(msg::kJournal)
               .Name("edtYevmiyeno_L")
               .Link([this] { return JournalVoucherLink(); })
               .Visible(detail && GV().Mh_Hes_Ent),
           Edit("edtYevmiyeno").Width(15).As(edtYevmiyeno).Enabled(false).Visible(detail && GV().Mh_Hes_Ent)},
      }),
      Buttons{Button("tamambtn", msg::kOk, kbtnOk).Default().As(tamambtn).Visible(!detail).OnClick([this] {
        Save();
      })},
  });
  for (TCustomEdit* edit : {numara, Edit1, edtYevmiyeno}) edit->SetUpperCase(true);
  // Runs after SetContent, which fills the edit pointers used here.
  if (detail) {
    numara->SetText(prm_.GirisFisNo);
    Edit1->SetText(prm_.CikisFisNo);
    edtYevmiyeno->SetText(prm_.YevmiyeFisNo);
    // The number is only shown, but its caption still opens the voucher.
    FindComponent<QWidget>(*this, "edtYevmiyeno_L")->setEnabled(true);
  }
}

// The journal vouchers of the transfer's month, on its voucher.
TKavFormLink TVirmanAmbarFis::JournalVoucherLink() const {
  // The month goes in without a leading zero: a transfer of 15 March passes "3".
  return {kAccountingModule,
          kJournalProgram,
          {{"aykodu", QString::number(ToQDate(prm_.Tarih).month())}, {"MAS_FISNO", edtYevmiyeno->Text()}}};
}

void TVirmanAmbarFis::NumberChanged(TCustomEdit& edit, bool receipt) {
  // Only a text of exactly one character starts the lookup: "A" does, "A1" does not.
  if (edit.Text().size() != 1) return;
  TXQuery query;
  SeriHarfindenNumaraGetir(edit, params_[receipt ? 1 : 0].FATURADA_SERI_VARMI, query,
                           receipt ? afAmbarG : afAmbarC);
}

void TVirmanAmbarFis::NumberLeft(TCustomEdit& edit, bool receipt) {
  // A null focus destination lets the field go unchecked. Save repeats the check, so an empty or
  // taken number still does not reach the write.
  if (kind_ == ftDetay || FocusDestination(this) == nullptr) return;
  const QString number = edit.Text().trimmed();
  if (number.isEmpty() ||
      TransferVoucherTaken(receipt, number, receipt ? prm_.CikisStokKodu : prm_.GirisStokKodu)) {
    // Focus is set first because Abort throws and ends the exit handling.
    SetFocus(&edit);
    Abort();
  }
}

void TVirmanAmbarFis::Save() {
  // The receipt is checked first, so it gets the focus when both numbers are bad. Returning
  // without a modal result keeps the form open for a correction.
  for (const auto& [edit, receipt] : {std::pair{numara, true}, {Edit1, false}}) {
    const QString number = edit->Text().trimmed();
    if (number.isEmpty() ||
        TransferVoucherTaken(receipt, number, receipt ? prm_.CikisStokKodu : prm_.GirisStokKodu)) {
      SetFocus(edit);
      return;
    }
  }
  // A failed write has spoilt the caller's transaction: it can only be rolled back.
  try {
    // The numbers are trimmed as in the checks, so what was checked is what is written. An EAbort
    // closes the form silently; another exception shows its text first.
    WriteFreeTransferVouchers(prm_, kind_, numara->Text().trimmed(), Edit1->Text().trimmed());
  } catch (const EAbort&) {
    SetModalResult(mrCancel);
    return;
  } catch (const std::exception& error) {
    ShowInfo(ExceptionText(error));
    SetModalResult(mrCancel);
    return;
  }
  SetModalResult(mrOk);
}
