// The commands of the transfer page's menu: reverse entry, cancel, prints and the views of the account.
#include "controls/edits/radio_group.h"
#include "controls/grids/sql_grid.h"
#include "controls/lookups/commercial_windows.h"
#include "core/baselib/messages.h"
#include "core/baselib/suite_programs.h"
#include "core/baselib/versions.h"
#include "core/modules/module_object.h"
#include "core/rights/date_locks.h"
#include "database/dataset/xquery.h"
#include "finance/accounts/account_support.h"
#include "finance/banks/notices/bank_notices.h"
#include "finance/banks/transfers/transfer_dialogs.h"
#include "finance/banks/transfers/transfer_form.h"
#include "finance/banks/transfers/transfer_printing.h"
#include "finance/banks/transfers/transfer_reverse.h"
#include "finance/papers/dishonoured_payment_form.h"
#include "platform/base/exception.h"
#include "platform/base/scope_exit.h"
#include "platform/ui/containers.h"
#include "platform/ui/focus.h"
#include "platform/ui/guard.h"
#include "platform/ui/popup_menu.h"

namespace {

// These numbers are looked up through BankText. Reverse asks with kAskReverse, CancelRecord
// refuses with kInterestRecordsExist, and the remaining six are the pieces from which CancelRecord
// puts its question together.
constexpr int kAskReverse = 348;
constexpr int kInterestRecordsExist = 2951;
constexpr int kAskCancel = 1967;
constexpr int kHasReversal = 1969;
constexpr int kPaired = 1970;
constexpr int kCancelWithReversal = 1971;
constexpr int kIsReversal = 1972;
constexpr int kCancelWithOriginal = 1973;

}  // namespace

// Items are created once, but what is visible and enabled is worked out in OnPopup, because it
// depends on the record, its state and the chosen direction at that moment. Each command is
// wrapped in RunCommand; wire a new item the same way, or it loses the error handling and the
// reset of the session's program.
void TFrmBnkHavale::MakeMenu() {
  menu_ = new TPopupMenu(this, "PopupMenu1");
  // Commands that work on the shown record need an open log that is neither empty nor being
  // edited. The tests that read record fields put this call first, so that && stops before a field
  // is read without a record.
  const auto browsing = [this] { return log_.Active() && log_.State() == dsBrowse && !log_.IsEmpty(); };
  QAction* reverse =
      menu_->Add("TersKayt1", GetMessageText(-97670), [this] { RunCommand([this] { Reverse(); }); });
  QAction* cancel =
      menu_->Add("KaydptalEt1", GetMessageText(-97669), [this] { RunCommand([this] { CancelRecord(); }); });
  QAction* print =
      menu_->Add("HavaleEftBasm1", GetMessageText(-97668), [this] { RunCommand([this] { PrintOne(); }); });
  menu_->Add("TopluHavaleEftBasm1", GetMessageText(-97656), [this] { RunCommand([this] { PrintBatch(); }); });
  QAction* instruction = menu_->Add("HavaleEftTalimatBasm1", GetMessageText(-97667),
                                    [this] { RunCommand([this] { PrintInstruction(false); }); });
  menu_->Add("TopluHavaleEftTalimatBasm1", GetMessageText(-97666),
             [this] { RunCommand([this] { PrintInstruction(true); }); });
  QAction* movements = menu_->Add("CariHareketzleme1", GetMessageText(-97665),
                                  [this] { RunCommand([this] { ShowAccountMovements(); }); });
  QAction* dishonoured = menu_->Add("KarsiliksizCekSenetOdemesi1", GetMessageText(-97651),
                                    [this] { RunCommand([this] { DishonouredPayment(); }); });
  // The lambda runs long after this method has returned, so the action pointers and the browsing
  // helper are captured by copy; capturing them by reference would leave them dangling.
  menu_->OnPopup = [=, this] {
    reverse->setVisible(!GV().Mh_Hes_Ent);
    // A filled TERSREFERANSNO means the transfer already has a partner, so neither a reversal nor
    // a reversed transfer can be reversed again from here.
    reverse->setEnabled(browsing() && log_["TERSREFERANSNO"].AsString().isEmpty());
    cancel->setVisible(IsVersionAtLeast(3, 0, 6));
    // The lock is tested for a deletion on the record's own date, not on today's, and with show
    // off, because this only decides whether the item is greyed.
    cancel->setEnabled(browsing() &&
                       CheckDateLock(kBankModule, TransferProgram(mode_), LockOperation::kDelete,
                                     {.date = log_["BNKOPTARIH"].AsDateTime(), .show = false}));
    print->setEnabled(browsing());
    instruction->setEnabled(browsing());
    movements->setEnabled(mode_ == dtCariHvl);
    dishonoured->setVisible(IsVersionAtLeast(9, 0, 29) && mode_ == dtCariHvl);
    dishonoured->setEnabled(log_.State() != dsInsert && direction_->ItemIndex() == 0);
  };
  menu_->AttachTo(*log_grid_);
}

// The session's program number is shared, so it is set before the command and again afterwards, in
// case the command changed it. The reset sits inside Guarded and therefore also runs when the
// command throws, which keeps the buttons in step with the record after a failure.
void TFrmBnkHavale::RunCommand(const std::function<void()>& command) {
  Guarded([&] {
    const ScopeExit reset([this] {
      Session().SetKavrel_Program(TransferProgram(mode_));
      SetButtons();
    });
    Session().SetKavrel_Program(TransferProgram(mode_));
    command();
  });
}

// Nothing is written until the clerk has agreed and chosen a date in the dialog. After the posting
// come the notices, the voucher and the account closing, and the screen ends on a new record.
void TFrmBnkHavale::Reverse() {
  const QString reference = log_["REFERANSNO"].AsString();
  if (!AskYesNo(reference + kLineBreak + BankText(kAskReverse))) return;
  TFrmTersKayTar dialog(&log_, LookupRestriction(), 1);
  if (dialog.ShowModal() != mrOk) return;
  TransferPosting posting{.mode = mode_,
                          .reverse = true,
                          .new_record = new_record_,
                          .caption = Caption().left(30),
                          .reference_in_use = reference_in_use_,
                          .card_charges_from_sales = card_charges_from_sales_,
                          .counter_rate = counter_rate_,
                          .decimals = decimals_};
  from_reverse_ = true;
  // The scope exit clears the flag if the posting throws. The plain assignment after the call
  // clears it early, so that the notices and windows that follow no longer run as part of a
  // reversal.
  const ScopeExit reset([this] { from_reverse_ = false; });
  const TransferReversed reversed = ReverseTransfer(log_, dialog.FRetTarih, posting, series_);
  from_reverse_ = false;
  const QString counter = log_["KARSIHESKOD"].AsString();
  const QString caption = Caption();
  // The reversal is already posted here, so each follow-up has a guard of its own: a mail that
  // fails does not keep the SMS, the notification, the voucher or the closing window from their
  // turn.
  if (Session().EPosta_Uygulamasi)
    Guarded([&] { TersIslemEPostaGonder(reversed.reference, caption, account_.code, account_.description); });
  if (Session().KavrelSMSAcik)
    Guarded([&] { TersIslemSMSGonder(reversed.reference, account_.code, account_.description); });
  Guarded([&] {
    TersIslemBildirimGonder(reversed.reference, account_.code, account_.description, nullptr, caption);
  });
  Guarded([&] {
    if (reversed.posted.can_print_voucher)
      PrintFormVoucher(this, reversed.posted.voucher, reversed.posted.voucher_month,
                       reversed.posted.voucher_year);
  });
  // The value -1 stands for no account movement, and then no closing window opens. Otherwise the
  // window gets that single movement as its key list; side "B" passes false, another side passes
  // true.
  if (reversed.posted.account_movement != -1) {
    const QStringList keys{QString::number(reversed.posted.account_movement)};
    Guarded([&] { CariOzelHesapKapatmaAc(counter, reversed.side != "B", -1, &keys); });
  }
  RefreshAfterSave();
  log_.ReFresh();
  log_.Insert();
}

void TFrmBnkHavale::CancelRecord() {
  const QString reference = log_["REFERANSNO"].AsString();
  const QString partner = log_["TERSREFERANSNO"].AsString();
  // A time deposit is not cancelled while a type 7 record exists on the same account with the same
  // YEDEK15 and a VADETARIH on or after the deposit's effective date. With an effective date of 10
  // March, such a record due on 10 April blocks the cancellation.
  if (time_deposit_ && log_["ISLEMTIPI"].AsInteger() == dtVadeliParaYatirma &&
      QueryExists("Select * From BnkLogTra Where " + Session().WhereXValue() +
                      " And IslemTipi=7 And KavHesKodu=$0 And VadeTarih>=$1 And Yedek15=$2",
                  account_.code, SqlDate(log_["EFFEKTIFTARIH"].AsDateTime()), log_["YEDEK15"].AsString())) {
    ShowMesaj(BankText(kInterestRecordsExist), mkError);
    return;
  }
  // The question depends on the partner. Without one it is the plain question; with one it names
  // the partner's reference and tells the clerk which of the two is shown, TERSKAYIT "E" marking
  // the reversal itself.
  QString question = reference + kLineBreak;
  if (partner.isEmpty())
    question += BankText(kAskCancel);
  else if (log_["TERSKAYIT"].AsString() == "E")
    question += BankText(kIsReversal) + kLineBreak + BankText(kPaired) + " " + partner + kLineBreak + " " +
                BankText(kCancelWithOriginal);
  else
    question += BankText(kHasReversal) + kLineBreak + BankText(kPaired) + " " + partner + kLineBreak + " " +
                BankText(kCancelWithReversal);
  if (!AskYesNo(question)) return;
  // With this setting on, the integration check must also agree, and it has to do so before
  // anything is removed.
  if (GV().Mh_Hes_Ent && !CheckFormIntegrationEntry(this, true)) return;
  // The notices go out once the removal has succeeded, with what the record said before it went.
  const BankNoticeRecord notice = BankNoticeRecordOf(log_);
  bool done = false;
  // CancelTransfer reports success through done and its text through the return value. The text is
  // shown in both cases, the notices go out only when done is set.
  const QString answer = CancelTransfer(log_, mode_, Caption().left(30), done);
  if (done) {
    if (Session().EPosta_Uygulamasi)
      Guarded([&] { IptalEPostaGonder(notice, Caption(), account_.code, account_.description); });
    Guarded([&] { IptalBildirimGonder(notice, Caption(), account_.code, account_.description); });
  }
  log_grid_->Refresh();
  ShowMesaj(answer, mkError);
  log_.ReFresh();
  RefreshAfterSave();
  log_.Insert();
}

// A single print is named by reference and receipt number, with 0 for the date. PrintBatch leaves
// the reference empty and selects by the receipt number and date from its dialog.
void TFrmBnkHavale::PrintOne() {
  HavaleEftBasimYap(mode_, log_["REFERANSNO"].AsString(), log_["DEKONTNO"].AsString(), 0, false);
}

void TFrmBnkHavale::PrintBatch() {
  TfrmHvlEftBasSor dialog(&log_, LookupRestriction());
  if (dialog.ShowModal() != mrOk) return;
  HavaleEftBasimYap(mode_, {}, dialog.FRetDekontNo, dialog.FRetTarih, true);
}

// The template name is remembered separately for single and batch prints of each program. It is
// read before the dialog to be offered there, and written back last, so a cancelled dialog or a
// print that throws leaves the remembered name alone.
void TFrmBnkHavale::PrintInstruction(bool batch) {
  QString remembered;
  SablonAdiOku(kBankModule, TransferProgram(mode_), batch, remembered);
  TfrmBnkTalBas dialog(&log_, LookupRestriction(), batch, kBankModule, TransferProgram(mode_), remembered);
  if (dialog.ShowModal() != mrOk) return;
  const InstructionBatch which{.mode = mode_,
                               .account = account_.code,
                               .incoming = direction_->ItemIndex() == 0,
                               .receipt = dialog.FRetDekontNo,
                               .day = dialog.FRetTarih,
                               .branch_filter = Session().WhereXValue()};
  // A batch passes no record and relies on the selection in which; a single instruction also hands
  // over the log standing on the shown transfer.
  TalimatBasimYap(dialog.FSablonIsmi, batch ? nullptr : &log_, which, batch, decimals_);
  SablonAdiYaz(kBankModule, TransferProgram(mode_), dialog.FSablonIsmi, batch);
}

// The view lock is checked against today, since the movements are not tied to the record's date.
// An empty account, or one without a row in casabit, ends the command without a message.
void TFrmBnkHavale::ShowAccountMovements() {
  const QString account = log_["KARSIHESKOD"].AsString();
  if (!CheckDateLock(kBankModule, TransferProgram(mode_), LockOperation::kView, {.date = Today()})) return;
  if (account.isEmpty() || !QueryExists("Select 1 From casabit Where cari_kod=$0", account)) return;
  DazidShowCariHareket(account);
}

// The payment window is filled from the shown record, which is why the menu keeps this command
// disabled while a transfer is being inserted.
void TFrmBnkHavale::DishonouredPayment() {
  TFrmKarsiliksizOdeme payment({.kind = 3,
                                .number = log_["REFERANSNO"].AsString(),
                                .sequence = 1,
                                .amount = log_["TUTAR"].AsFloat(),
                                .date = log_["BNKOPTARIH"].AsDateTime(),
                                .currency = log_["DOVIZTIPI"].AsInteger(),
                                .currency_amount = log_["DOVIZTUTAR"].AsFloat(),
                                .bank_account = log_["KAVHESKODU"].AsString()});
  payment.ShowModal();
}
