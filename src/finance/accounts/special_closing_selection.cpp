// The special closing form's selection, matching and saving.

#include "controls/edits/screen.h"
#include "controls/selection/grid_box.h"
#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/switches.h"
#include "core/baselib/warning.h"
#include "core/business/exchange_rates.h"
#include "core/modules/module_object.h"
#include "core/rights/date_locks.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "finance/accounts/source_documents.h"
#include "finance/accounts/special_closing_form.h"
#include "finance/accounts/special_closing_grid.h"
#include "finance/accounts/special_closing_matches.h"
#include "platform/ui/containers.h"
#include "platform/ui/focus.h"
#include "platform/ui/guard.h"
#include "platform/ui/messages.h"

namespace {

constexpr int kAccountsModule = 5;
constexpr int kClosingProgram = 14;
constexpr int kAmountsDiffer = 644;
constexpr int kSaveFailed = 713;
constexpr int kNoCoveringCounterpart = 2894;
constexpr int kAccountLost = 2892;
constexpr int kRemoveChosen = 2891;
constexpr int kLeaveWithOpenBalance = 1522;
constexpr int kLeaveUnclosed = 2893;
constexpr int kMustClose = -2623;
constexpr int kChooseDebit = -97954;
constexpr int kChooseCredit = -97955;
constexpr int kAlreadyClosed = -97956;
constexpr int kAmountOutOfRange = -97957;

QString Text5(int number) { return GetModulMessageText(number, kAccountsModule); }

void FocusOn(QWidget* control) { SetFocus(control); }

SelectionItem ItemOf(const QString& text) { return KalemCoz(text).value_or(SelectionItem{}); }

std::vector<SelectionItem> ItemsOf(const QStringList& texts) {
  std::vector<SelectionItem> items;
  for (const QString& text : texts) items.push_back(ItemOf(text));
  return items;
}

}  // namespace

TGridKayit* TCOzelFormEx::Selected(bool debit) {
  const int record = debit ? selected_debit_ : selected_credit_;
  return record >= 0 && record < std::ssize(Side(debit)) ? &Side(debit)[record] : nullptr;
}

std::vector<int> TCOzelFormEx::ViewOrder(bool debit) const {
  const TClosingGrid* grid = debit ? debit_grid_ : credit_grid_;
  std::vector<int> records;
  if (!grid) {
    for (int record = 0; record < std::ssize(debit ? debits_ : credits_); ++record) records.push_back(record);
    return records;
  }
  for (int row = 0; row < grid->ViewRowCount(); ++row)
    if (const int record = grid->RecordAt(row); record >= 0) records.push_back(record);
  return records;
}

double TCOzelFormEx::Amount(bool debit) const {
  return (debit ? debit_panel_ : credit_panel_).amount->AsFloat();
}

void TCOzelFormEx::SetAmount(bool debit, double amount) {
  (debit ? debit_panel_ : credit_panel_).amount->SetText(numbers_.Show(amount));
}

void TCOzelFormEx::BilgiTemizle(bool debit) {
  PanelEdits& panel = debit ? debit_panel_ : credit_panel_;
  for (TCustomEdit* edit :
       {panel.number, panel.description, panel.currency, panel.project, panel.average_due})
    edit->Clear();
  SetAmount(debit, 0);
  if (Items(debit).isEmpty())
    (debit ? debit_total_ : credit_total_) = (debit ? debit_weighted_ : credit_weighted_) = 0;
}

void TCOzelFormEx::TekKalemBilgisi(bool debit) {
  const SelectionItem item = ItemOf(Items(debit).value(0));
  PanelEdits& panel = debit ? debit_panel_ : credit_panel_;
  panel.number->SetText(QString::number(item.key));
  for (const TGridKayit& row : Side(debit))
    if (row.IncKeyNo == item.key) panel.description->SetText(row.Aciklama);
  panel.project->SetText(item.project);
}

void TCOzelFormEx::ShowTotals() {
  SetAmount(true, debit_total_);
  SetAmount(false, credit_total_);
  if (debit_total_ > 0 && debit_weighted_ > 0)
    debit_panel_.average_due->SetText(DateToStr(debit_weighted_ / debit_total_));
  if (credit_total_ > 0 && credit_weighted_ > 0)
    credit_panel_.average_due->SetText(DateToStr(credit_weighted_ / credit_total_));
}

double TCOzelFormEx::Rate(int currency, const QString& account, TDateTime date) const {
  return currency == 0 ? 1 : DovizKuruGetir(currency, date, account);
}

void TCOzelFormEx::SecimDegisti(bool debit) {
  across_currencies_ = false;
  const bool multiple = multiple_->Checked() || modal_;
  const TGridKayit* clicked = Selected(debit);
  for (const bool side : {true, false}) {
    PanelEdits& panel = side ? debit_panel_ : credit_panel_;
    if (const TGridKayit* row = Selected(side); row && row->Secim) {
      panel.number->SetText(QString::number(row->IncKeyNo));
      panel.description->SetText(row->Aciklama);
      panel.project->SetText(row->ProjeKodu);
      SetAmount(side, row->Bakiye);
      panel.currency->SetText(currencies_.Name(row->DovTip));
      panel.average_due->SetText(DateToStr(row->VadeTarihi));
    } else if (clicked && side == debit) {
      SetAmount(side, clicked->Bakiye);
      panel.currency->SetText(currencies_.Name(clicked->DovTip));
    }
  }
  const TGridKayit* debit_row = Selected(true);
  const TGridKayit* credit_row = Selected(false);
  const bool both = debit_row && debit_row->Secim && credit_row && credit_row->Secim;
  if (multiple || !both || debit_row->DovTip == credit_row->DovTip) {
    if (Amount(false) != 0 && Amount(false) < Amount(true)) SetAmount(true, Amount(false));
    if (Amount(true) != 0 && Amount(true) < Amount(false)) SetAmount(false, Amount(true));
  } else {
    across_currencies_ = true;
    const TDateTime day = parity_->ItemIndex() == 0   ? debit_row->Tarih
                          : parity_->ItemIndex() == 1 ? credit_row->Tarih
                                                      : Today();
    debit_rate_ = Rate(debit_row->DovTip, debit_row->CariKod, day);
    credit_rate_ = Rate(credit_row->DovTip, credit_row->CariKod, day);
    debit_local_ = Amount(true) * debit_rate_;
    credit_local_ = Amount(false) * credit_rate_;
    const int decimals = numbers_.decimals[kdstDovTutar];
    if (Amount(false) != 0 && debit_local_ > credit_local_ && debit_rate_ != 0)
      SetAmount(true, RoundDecimal(decimals, credit_local_ / debit_rate_));
    if (Amount(true) != 0 && credit_local_ > debit_local_ && credit_rate_ != 0)
      SetAmount(false, RoundDecimal(decimals, debit_local_ / credit_rate_));
  }
  if (!multiple || !clicked) return;
  const QString item = KalemMetni(*clicked, OzelHesapOpsiyonKontrol());
  double& total = debit ? debit_total_ : credit_total_;
  double& weighted = debit ? debit_weighted_ : credit_weighted_;
  if (clicked->Secim && !Items(debit).contains(item)) {
    Items(debit) << item;
    total += clicked->Bakiye;
    weighted += clicked->Bakiye * clicked->VadeTarihi;
  } else if (!clicked->Secim && Items(debit).removeOne(item)) {
    total -= clicked->Bakiye;
    weighted -= clicked->Bakiye * clicked->VadeTarihi;
  }
  ShowTotals();
  for (const bool side : {true, false}) {
    if (Items(side).size() == 1) TekKalemBilgisi(side);
    if (Items(side).isEmpty()) BilgiTemizle(side);
  }
}

bool TCOzelFormEx::FifoKullanilabilir() const {
  if (multiple_->Checked() || modal_) return true;
  const bool debit = selected_debit_ >= 0 && debits_[selected_debit_].Secim;
  const bool credit = selected_credit_ >= 0 && credits_[selected_credit_].Secim;
  return debit != credit;
}

void TCOzelFormEx::EnableFifo() { fifo_->setEnabled(FifoKullanilabilir()); }

void TCOzelFormEx::ToggleRow(bool debit, int record) {
  if (record < 0 || record >= std::ssize(Side(debit))) return;
  TGridKayit& row = Side(debit)[record];
  if (!Items(debit).isEmpty() && ItemOf(Items(debit).first()).currency != row.DovTip) return;
  if (multiple_->Checked() || modal_) {
    row.Secim = !row.Secim;
  } else {
    for (TGridKayit& other : Side(debit)) other.Secim = false;
    Items(debit).clear();
    BilgiTemizle(debit);
    row.Secim = true;
  }
  (debit ? selected_debit_ : selected_credit_) = record;
  SecimDegisti(debit);
  ShowRows();
  EnableFifo();
  fifo_prepared_ = false;
}

void TCOzelFormEx::SelectAll(bool debit, bool selected) {
  if (selected) {
    Items(debit).clear();
    (debit ? debit_total_ : credit_total_) = (debit ? debit_weighted_ : credit_weighted_) = 0;
    for (TGridKayit& row : Side(debit)) row.Secim = false;
  }
  for (int record = 0; record < std::ssize(Side(debit)); ++record) {
    TGridKayit& row = Side(debit)[record];
    if (row.Secim == selected) continue;
    row.Secim = selected;
    (debit ? selected_debit_ : selected_credit_) = record;
    SecimDegisti(debit);
  }
  ShowRows();
  fifo_->setEnabled(FifoKullanilabilir() && (!debit_items_.isEmpty() || !credit_items_.isEmpty()));
}

void TCOzelFormEx::CrossCurrencyAmountLeft(bool debit) {
  if (!across_currencies_ || Amount(debit) == amount_on_enter_) return;
  const int decimals = numbers_.decimals[kdstDovTutar];
  if (debit) {
    debit_local_ = Amount(true) * debit_rate_;
    if (Amount(true) != 0 && credit_rate_ != 0)
      SetAmount(false, RoundDecimal(decimals, debit_local_ / credit_rate_));
  } else {
    credit_local_ = Amount(false) * credit_rate_;
    if (Amount(false) != 0 && debit_rate_ != 0)
      SetAmount(true, RoundDecimal(decimals, credit_local_ / debit_rate_));
  }
}

// FIFO: counterparts in grid order, until the chosen row's amount is covered.
void TCOzelFormEx::Fifo() {
  debit_total_ = credit_total_ = 0;
  const TGridKayit* debit_row = Selected(true);
  const TGridKayit* credit_row = Selected(false);
  const bool from_debit = debit_row && debit_row->Secim;
  const TGridKayit* chosen =
      from_debit ? debit_row : (credit_row && credit_row->Secim ? credit_row : nullptr);
  if (!chosen) return;
  const bool debit = from_debit;
  std::vector<TGridKayit>& others = Side(!debit);
  const bool with_due = OzelHesapOpsiyonKontrol();
  if (multiple_->Checked() || modal_) {
    Items(!debit).clear();
    double remaining = Amount(debit);
    (debit ? debit_total_ : credit_total_) = remaining;
    (debit ? credit_weighted_ : debit_weighted_) = 0;
    // The counterparts are taken in the order the grid shows them, as the user sorted and filtered it.
    for (const int record : ViewOrder(!debit)) {
      TGridKayit& row = others[record];
      if (row.DovTip != chosen->DovTip || !ProjeUyumlu(chosen->ProjeKodu, row.ProjeKodu) || row.Bakiye <= 0)
        continue;
      (debit ? credit_total_ : debit_total_) += row.Bakiye;
      (debit ? credit_weighted_ : debit_weighted_) += row.Bakiye * row.VadeTarihi;
      remaining -= row.Bakiye;
      row.Secim = true;
      Items(!debit) << KalemMetni(row, with_due);
      if (remaining <= 0) break;
    }
    ShowTotals();
    (debit ? debit_fifo_ : credit_fifo_) = true;
  } else {
    Items(debit) = {KalemMetni(*chosen, with_due)};
    (debit ? debit_total_ : credit_total_) = chosen->Bakiye;
    Items(!debit).clear();
    for (const int record : ViewOrder(!debit)) {
      TGridKayit& row = others[record];
      if (row.Bakiye < chosen->Bakiye || row.DovTip != chosen->DovTip ||
          !ProjeUyumlu(chosen->ProjeKodu, row.ProjeKodu) || row.Bakiye <= 0)
        continue;
      (debit ? credit_total_ : debit_total_) += row.Bakiye;
      row.Secim = true;
      Items(!debit) << KalemMetni(row, with_due);
      (debit ? selected_credit_ : selected_debit_) = record;
      PanelEdits& panel = debit ? credit_panel_ : debit_panel_;
      panel.number->SetText(QString::number(row.IncKeyNo));
      panel.description->SetText(row.Aciklama);
      panel.project->SetText(row.ProjeKodu);
      panel.average_due->SetText(DateToStr(row.VadeTarihi));
      panel.currency->SetText(currencies_.Name(row.DovTip));
      break;
    }
    if (Items(!debit).isEmpty()) ShowInfo(Text5(kNoCoveringCounterpart));
  }
  if (debit)
    SetAmount(false, credit_total_);
  else
    SetAmount(true, debit_total_);
  ShowRows();
  fifo_prepared_ = true;
}

void TCOzelFormEx::SecimleriHazirla() {
  if (debit_items_.size() == 1 && credit_items_.size() == 1) return;
  const TGridKayit* debit_row = Selected(true);
  const TGridKayit* credit_row = Selected(false);
  if (!debit_row || !credit_row) return;
  const bool with_due = OzelHesapOpsiyonKontrol();
  if (modal_) {
    const bool own_debit = modal_closing_.debits;
    const TGridKayit& own = *(own_debit ? debit_row : credit_row);
    Items(!own_debit).clear();
    double remaining = Amount(own_debit);
    (own_debit ? debit_total_ : credit_total_) = remaining;
    double& other_total = own_debit ? credit_total_ : debit_total_;
    other_total = 0;
    bool ran_out = false;
    for (const int record : ViewOrder(!own_debit)) {
      TGridKayit& row = Side(!own_debit)[record];
      if (!row.Secim) continue;
      if (row.DovTip != own.DovTip || !ProjeUyumlu(own.ProjeKodu, row.ProjeKodu) || row.Bakiye <= 0) {
        row.Secim = false;
        continue;
      }
      other_total += row.Bakiye;
      remaining -= row.Bakiye;
      if (!ran_out) Items(!own_debit) << KalemMetni(row, with_due);
      if (remaining < 0) ran_out = true;
    }
    (own_debit ? debit_fifo_ : credit_fifo_) = true;
  } else {
    const bool debit_first = debit_items_.size() == 1 || debit_fifo_;
    const TGridKayit& first = *(debit_first ? debit_row : credit_row);
    double left = debit_first ? Amount(true) : credit_row->Bakiye;
    double sum = 0;
    for (const SelectionItem& item : ItemsOf(Items(!debit_first))) {
      if (item.currency != first.DovTip || !ProjeUyumlu(first.ProjeKodu, item.project) || item.amount <= 0)
        continue;
      sum += item.amount;
      left -= item.amount;
      if (left <= 0) break;
    }
    (debit_first ? debit_total_ : credit_total_) = debit_first ? Amount(true) : credit_row->Bakiye;
    (debit_first ? credit_total_ : debit_total_) = sum;
  }
  SetAmount(false, credit_total_);
  SetAmount(true, debit_total_);
  ShowRows();
  fifo_prepared_ = true;
}

bool TCOzelFormEx::StillHolds() {
  if (!ClosingHolders::Used(modal_) || holders_.IsInUse()) return true;
  ShowInfo(Text5(kAccountLost));
  dummy_ = true;
  close();
  return false;
}

void TCOzelFormEx::Refused(int message) { ShowInfo(Text5(message)); }

bool TCOzelFormEx::SaveMultiple() {
  const bool debits_first = debit_fifo_ || debit_items_.size() == 1;
  try {
    Transaction transaction;
    if (const int refusal = CokluEslestir(debits_first, ItemsOf(debit_items_), ItemsOf(credit_items_),
                                          account_->Text().trimmed())) {
      Refused(refusal);
      RaiseWarning(GetMessageText(-98928));
    }
    transaction.Commit();
  } catch (const Exception&) {
    return false;
  }
  debit_items_.clear();
  credit_items_.clear();
  return true;
}

bool TCOzelFormEx::SaveSingleItem() {
  const bool single_debit = debit_items_.size() == 1;
  const SelectionItem single = ItemOf((single_debit ? debit_items_ : credit_items_).first());
  try {
    Transaction transaction;
    if (const int refusal =
            SingleItemMatch(single, single_debit, ItemsOf(single_debit ? credit_items_ : debit_items_),
                            account_->Text().trimmed(), numbers_.decimals[kdstTutar])) {
      Refused(refusal);
      return false;
    }
    transaction.Commit();
  } catch (const EKavrelWarning&) {
    throw;
  } catch (const Exception&) {
    ShowInfo(GetMessageText(kSaveFailed));
    throw;
  }
  debit_items_.clear();
  credit_items_.clear();
  return true;
}

bool TCOzelFormEx::SaveManualPair() {
  TGridKayit* debit_row = Selected(true);
  TGridKayit* credit_row = Selected(false);
  // Each refusal puts the focus on that side's amount and says why.
  const auto refuse = [this](bool debit, int message) {
    FocusOn((debit ? debit_panel_ : credit_panel_).amount);
    ShowInfo(GetMessageText(message));
    return false;
  };
  if (!debit_row || debit_panel_.number->IsEmpty()) return refuse(true, kChooseDebit);
  if (!credit_row || credit_panel_.number->IsEmpty()) return refuse(false, kChooseCredit);
  for (const bool side : {true, false}) {
    const TGridKayit& row = *(side ? debit_row : credit_row);
    if (row.Bakiye == 0) return refuse(side, kAlreadyClosed);
    if (Amount(side) == 0 || Amount(side) > row.Bakiye) return refuse(side, kAmountOutOfRange);
  }
  if (OzelHesapOpsiyonKontrol() &&
      credit_row->VadeTarihi - debit_row->VadeTarihi - OzelHesOpsGunAl(account_->Text().trimmed()) > 0) {
    Refused(2241);
    return false;
  }
  if (!ProjeUyumlu(debit_panel_.project->Text(), credit_panel_.project->Text())) {
    Refused(2149);
    return false;
  }
  if (currency_control_ && debit_row->DovTip != credit_row->DovTip) {
    Refused(2150);
    return false;
  }
  if (!across_currencies_ && Amount(true) != Amount(false)) {
    ShowInfo(GetMessageText(kAmountsDiffer));
    FocusOn(debit_panel_.amount);
    return false;
  }
  try {
    Transaction transaction;
    const PairRates rates{debit_rate_, credit_rate_};
    WriteMatch(debit_row->IncKeyNo, credit_row->IncKeyNo, Amount(true), Amount(false),
               across_currencies_ ? &rates : nullptr);
    transaction.Commit();
  } catch (const Exception&) {
    ShowInfo(GetMessageText(kSaveFailed));
    throw;
  }
  return true;
}

void TCOzelFormEx::Save() {
  if (!StillHolds()) return;
  if (multiple_->Checked() || modal_ || fifo_prepared_) {
    SecimleriHazirla();
    if (debit_items_.isEmpty() || credit_items_.isEmpty())
      return ShowInfo(GetMessageText(debit_items_.isEmpty() ? kChooseDebit : kChooseCredit));
    if (debit_fifo_ || credit_fifo_ || multiple_->Checked() || modal_) {
      if (!SaveMultiple()) return;
    } else if (!SaveSingleItem()) {
      return;
    }
  } else if (!SaveManualPair()) {
    return;
  }
  if (!modal_) HareketleriYukle();
  if (modal_) {
    balance_left_ = !KapatmaSonrasiKontrol();
    if (!balance_left_) {
      all_closed_ = true;
      KendiniKapat();
    }
  }
}

// Removing matches.

void TCOzelFormEx::RemoveMatches(bool debit) {
  if (!CheckDateLock(kAccountsModule, kClosingProgram, LockOperation::kDelete, {.date = 2.0})) return;
  if (!StillHolds()) return;
  const QString sql =
      debit ? "DELETE FROM OZELHESAP WHERE BORCNO = #0" : "DELETE FROM OZELHESAP WHERE ALACAKNO = #0";
  for (const TGridKayit& row : Side(debit)) {
    if (!row.Secim) continue;
    ExecuteSQL(sql, row.IncKeyNo);
    if (multiple_->Checked()) Items(debit).removeOne(KalemMetni(row, OzelHesapOpsiyonKontrol()));
  }
  if (modal_) debit_total_ = credit_total_ = debit_weighted_ = credit_weighted_ = 0;
  HareketleriYukle();
}

void TCOzelFormEx::ShowClosed(bool debit, int record) {
  if (record < 0 || record >= std::ssize(Side(debit))) return;
  const TGridKayit row = Side(debit)[record];
  if (row.KapatilmisTutar <= 0) return;
  const QStringList chosen = ChooseClosedCounterparts(row, currency_account_, currencies_);
  if (chosen.isEmpty() || !AskYesNo(Text5(kRemoveChosen))) return;
  try {
    for (const QString& key : chosen)
      ExecuteSQL(row.IsDebit() ? "DELETE FROM OZELHESAP WHERE ALACAKNO = $0"
                               : "DELETE FROM OZELHESAP WHERE BORCNO = $0",
                 key);
  } catch (const Exception&) {
    // What was deleted stays deleted.
  }
  HareketleriYukle();
}

void TCOzelFormEx::OpenDocument(bool debit, int record) {
  if (record >= 0 && record < std::ssize(Side(debit))) BelgeDetayAc(Side(debit)[record]);
}

// Modal use.

bool TCOzelFormEx::KapatmaSonrasiKontrol() {
  saved_ = true;
  BilgiTemizle(true);
  BilgiTemizle(false);
  debit_total_ = credit_total_ = debit_weighted_ = credit_weighted_ = 0;
  HareketleriYukle();
  return std::ranges::all_of(Side(modal_closing_.debits),
                             [](const TGridKayit& row) { return row.Bakiye <= 0; });
}

void TCOzelFormEx::KendiniKapat() {
  closes_itself_ = true;
  PostCall(this, [this] { close(); });
}

bool TCOzelFormEx::CloseQuery() {
  if (!modal_ || closed_for_lack_of_rows_ || dummy_ || Side(!modal_closing_.debits).empty())
    return TKavForm::CloseQuery();
  const bool may_leave = !GetPrgParamBool("CARI", "OZELHESAPZORUNLU") &&
                         GetCachedQuery(PRM_CARI).Text("OZHES_CIKILMASIN") != "E";
  if (may_leave) {
    if (balance_left_) {
      if (!AskYesNo(Text5(kLeaveWithOpenBalance) + " " + GetMessageText(-1427))) return false;
    } else if (!closes_itself_ && !AskYesNo(Text5(kLeaveUnclosed))) {
      return false;
    }
  } else if (!all_closed_) {
    ShowInfo(GetMessageText(kMustClose));
    return false;
  }
  return TKavForm::CloseQuery();
}

bool TCOzelFormEx::ModalOnKontrol() {
  const QString& account = modal_closing_.account;
  const bool own_debit = modal_closing_.debits;
  const TXQuery card(
      SQLWithNoLock("SELECT CARI_ISIM, HESAPTUTMASEKLI, DOVIZ_TIPI, DOVIZLIMI FROM CASABIT WHERE "
                    "CARI_KOD =$0"),
      account);
  if (!card.Found() || card["HESAPTUTMASEKLI"].AsString() != "K") return false;
  currency_account_ = card["DOVIZLIMI"].AsString() == "E";
  account_currency_ = card["DOVIZ_TIPI"].AsInteger();
  const TXQuery own("SELECT DOVIZ_TURU FROM CAHAR " +
                    BakiyeKosulu(account, own_debit, kOpenMovements, currency_account_) + " AND " +
                    IncKeyKosulu(modal_closing_.keys));
  if (!own.Found()) return false;
  own_currency_ = own["DOVIZ_TURU"].AsInteger();
  const QString other = BorcAlacakKolon(!own_debit);
  QString sum = currency_account_ ? "Select Sum(CASE WHEN DOVIZ_TURU=0 THEN " + other +
                                        "-KAPATILMIS_TUTAR ELSE DOVIZ_TUTAR-KAPATILMIS_TUTAR END)"
                                  : "Select Sum(" + other + "-KAPATILMIS_TUTAR)";
  sum += " FROM CAHAR WHERE CARI_KOD = " + SQLQuotedStr(account) + " AND " + other + " > 0";
  if (currency_control_ && currency_account_) sum += " AND DOVIZ_TURU= " + QString::number(own_currency_);
  if (QueryFloat(sum) <= 0) return false;
  project_control_ = Session().Proje_Uygulamasi &&
                     QueryString("SELECT YEDEK17 FROM PARAM WHERE " + Session().WhereXValue()) == "E";
  return true;
}

bool TCOzelFormEx::RunModal() {
  EnsureCreated();
  account_->SetText(modal_closing_.account);
  ReadAccount(modal_closing_.account, true);
  multiple_->SetChecked(true);
  if (modal_closing_.account_fixed) account_->setEnabled(false);
  GoNext();
  if (closed_for_lack_of_rows_) return false;
  ShowModal();
  return true;
}
