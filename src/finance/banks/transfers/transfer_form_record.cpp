// The transfer shown on the transfer page: defaults, the reference number, and what may be edited.
#include <QLineEdit>
#include <algorithm>

#include "controls/edits/custom_edit.h"
#include "controls/edits/radio_group.h"
#include "controls/grids/sql_grid.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/warning.h"
#include "core/business/due_dates.h"
#include "core/modules/module_object.h"
#include "database/cache/parameter_cache.h"
#include "finance/accounts/bank_data.h"
#include "finance/banks/iban/iban_rules.h"
#include "finance/banks/transfers/transfer_form.h"
#include "platform/ui/components.h"
#include "platform/ui/containers.h"
#include "platform/ui/focus.h"
#include "platform/ui/guard.h"

namespace {

// One of the first three words opens the default descriptions, chosen by mode and by EftMi;
// kReceiptWord follows the receipt number in the journal text.
constexpr int kInternalWord = 2083;
constexpr int kTransferWord = 2084;
constexpr int kEftWord = 2362;
constexpr int kReceiptWord = 2085;
constexpr int kDropTypedTransfer = -97383;  // as another key asks on every screen
// The lookup library's calendar of a bank account.
constexpr int kBankAccountKind = 1;

}  // namespace

// Fills a freshly inserted record and clears what the screen still holds from the previous one.
// The order matters: names and IBAN parts are emptied before the descriptions are built from them,
// and the reference flags are set before AlanlariAc reads them.
void TFrmBnkHavale::NewRecord() {
  charge_reference_ = false;
  tax_reference_ = false;
  // During an Excel import the rates are kept, because clearing them here would lose rates already
  // set for the row.
  if (!from_excel_) counter_rate_ = bank_rate_ = charge_rate_ = {};
  // The names shown beside the counter party belong to the previous record.
  for (TCustomEdit* name : {counter_name_, bank_name_, branch_name_}) name->Clear();
  ClearIbanDescription();
  iban_bank_.clear();
  iban_account_.clear();
  VarsayilanAciklamalar(false);
  // The session's entry date wins when it is set; zero or less falls back to today.
  TDateTime date = Session().Ent_Kayit_Tar();
  if (date <= 0) date = Today();
  log_["BNKOPTARIH"].SetAsDateTime(date);
  log_["EFFEKTIFTARIH"].SetAsDateTime(date);
  log_["GELGIDKAVHESKODU"] = account_.code;
  const ParameterRow branch = GetCachedQuery(PRM_BANKA_SUBE);
  if (branch.Found()) {
    AccountingCode charge{branch.Text("ISMASMUHKODU")};
    // The branch's default charge and tax accounts are entered only when they pass the check.
    // Whether they require a reference is remembered either way, since that decides if their
    // reference fields open.
    if (MuhKoduKontrol(0, charge, reference_in_use_)) log_["GELGIDMUHKODU"] = charge.code;
    charge_reference_ = charge.reference_required;
    AccountingCode tax{branch.Text("BSMVMUHKODU")};
    if (MuhKoduKontrol(0, tax, reference_in_use_)) log_["VERGIMUHKODU1"] = tax.code;
    tax_reference_ = tax.reference_required;
    if (auto* name = FindComponent<TCustomEdit>(*this, "GelGidMuhIsim")) name->SetText(charge.name);
    if (auto* name = FindComponent<TCustomEdit>(*this, "VergiMuhIsim1")) name->SetText(tax.name);
  }
  // A number is drawn only for a record started on the visible screen. While ReferenceLeft is
  // searching or inserting, from_find_key_ is set and the typed number must stand, so no other one
  // is drawn and the focus stays.
  if (!from_find_key_ && isVisible()) {
    GoToTransferPage();
    QString reference;
    BankaReferansNoAl(series_, series_, {}, reference);
    log_["REFERANSNO"] = reference;
    reference_on_enter_ = reference;
    SetFocus(reference_);
  }
  if (lookup_choice_->isEnabled()) lookup_choice_->SetItemIndex(mode_ == dtCariHvl ? 0 : 1);
  balance_->SetText("0");
  new_record_ = true;
  AlanlariAc(true);
}

void TFrmBnkHavale::Cancelled() {
  // If the log is still inserting after the cancel, the emptied record gets its defaults again.
  if (log_.State() == dsInsert) NewRecord();
}

// A transfer counts as EFT only when the counter bank is known and differs from the own bank, both
// in the record and in the IBAN. With own bank A and counter bank B it is EFT; if the IBAN belongs
// to A, it is not, and an empty counter bank is never EFT.
bool TFrmBnkHavale::EftMi() const {
  const QString counter_bank = log_["KARSIBANKAKODU"].AsString();
  return !counter_bank.isEmpty() && counter_bank != account_.tcmb_bank && iban_bank_ != account_.tcmb_bank;
}

// ACIKLAMA names the counter party, so it is rewritten only when the call comes from the counter
// panel. Names are cut to 28 characters and the whole text to 50.
void TFrmBnkHavale::VarsayilanAciklamalar(bool from_counter_panel) {
  const QString word = BankText(mode_ == dtVirman ? kInternalWord : EftMi() ? kEftWord : kTransferWord);
  if (from_counter_panel) log_["ACIKLAMA"] = (word + " " + counter_name_->Text().left(28)).left(50);
  log_["KARSIACIKLAMA"] = (word + " " + account_.description.left(28)).left(50);
  const QString head = word + " " + log_["DEKONTNO"].AsString() + " " + BankText(kReceiptWord);
  if (mode_ == dtVirman) {
    log_["YEVACIKLAMA"] = head;
    return;
  }
  // The name gets what is left of 50 characters after the head and a space: a head of 26 leaves
  // 23. The lower bound of 0 matters because QString::left returns the whole string for a negative
  // length.
  const qsizetype room = std::max<qsizetype>(0, 50 - head.size() - 1);
  log_["YEVACIKLAMA"] = head + " " + counter_name_->Text().left(room);
}

void TFrmBnkHavale::ReceiptLeft() {
  // Outside an edit or insert there is nothing to rewrite, and leaving the field while browsing
  // must not touch the record.
  if (log_.State() == dsBrowse) return;
  const QString word = BankText(mode_ == dtVirman ? kInternalWord : EftMi() ? kEftWord : kTransferWord);
  log_["YEVACIKLAMA"] = word + " " + log_["DEKONTNO"].AsString() + " " + BankText(kReceiptWord);
}

// The bank's value date of the day follows once the field is left; it is only a proposal.
void TFrmBnkHavale::DateLeft() {
  if (log_.State() == dsBrowse) return;
  log_["EFFEKTIFTARIH"].SetAsDateTime(log_["BNKOPTARIH"].AsDateTime());
  // The lookup is deferred, so the record may have been saved or cancelled by the time it runs;
  // the state is therefore tested again inside. A result of zero or less keeps the typed date. If
  // the 6th is typed and the lookup gives the 8th, both dates become the 8th.
  CallLater([this] {
    try {
      if (log_.State() == dsBrowse) return;
      const TDateTime value_date =
          BankaVadeBul(kBankAccountKind, account_.code, 0, log_["BNKOPTARIH"].AsDateTime());
      if (value_date <= 0) return;
      log_["BNKOPTARIH"].SetAsDateTime(value_date);
      log_["EFFEKTIFTARIH"].SetAsDateTime(value_date);
    } catch (const std::exception&) {
      // The date stays as typed.
    }
  });
}

// A full number finds its transfer, or starts one under it; a shorter text is the prefix of a series.
void TFrmBnkHavale::ReferenceLeft() {
  const QString typed = reference_->Text().trimmed();
  if (typed.isEmpty()) return;
  // Fifteen characters or more are a full number, fourteen or fewer a series prefix.
  if (typed.size() > 14) {
    SetCaption(BankText(TransferProgram(mode_) == kCustomerTransfers ? 29 : mode_ == dtBankaHvl ? 31 : 33));
    const QString reference = typed.rightJustified(15, '0');
    // The new record already carries this number and no stored transfer has it, so there is
    // nothing to find. Without this return, merely passing through the field would cancel the
    // entry.
    if (log_.State() != dsBrowse && log_["REFERANSNO"].AsString() == reference && log_.State() == dsInsert &&
        !QueryExists("Select 1 From BnkLogTra Where ReferansNo=$0", reference))
      return;
    // The reference edit itself has just been typed in, so it is left out of the test. On refusal
    // the former number returns and Abort breaks off the exit before the record is touched.
    if (!MayDropTypedTransfer(true)) {
      reference_->SetText(reference_on_enter_);
      Abort();
    }
    if (log_.State() != dsBrowse) log_.Cancel();
    from_find_key_ = true;
    // Finding counts only if the log really stands on this number; otherwise a new record is
    // inserted below, and the number is assigned after Insert so that the defaults cannot replace
    // it.
    const bool found = log_.FindKey({reference}) && log_["REFERANSNO"].AsString() == reference;
    from_find_key_ = false;
    if (found) {
      RecordShown();
      return;
    }
    from_find_key_ = true;
    log_.Insert();
    from_find_key_ = false;
    log_["REFERANSNO"] = reference;
    return;
  }
  // The prefix is replaced by a number drawn for that series, and Abort stops the exit from
  // completing, so the clerk sees the number first.
  if (log_.State() == dsBrowse) log_.Insert();
  QString reference;
  BankaReferansNoAl(typed, series_, {}, reference);
  log_["REFERANSNO"] = reference;
  Abort();
}

// What the clerk typed into the transfer being edited, on its pages: the account chosen on the first page is
// not the transfer's, and the reference being typed over does not count when it is left.
bool TFrmBnkHavale::TypedIntoTransfer(bool but_the_reference) const {
  if (!log_.Active() || log_.State() == dsBrowse) return false;
  for (const TTabSheet* page : {transfer_page_, charge_page_, multiple_charge_page_}) {
    const QList<QLineEdit*> edits = page->findChildren<QLineEdit*>();
    // Qt sets the modified flag when the user types and clears it on setText, so defaults and
    // loaded values do not count as typed.
    if (std::ranges::any_of(edits, [&](const QLineEdit* edit) {
          return edit->isModified() && !edit->isReadOnly() && !(but_the_reference && edit == reference_);
        }))
      return true;
  }
  return false;
}

bool TFrmBnkHavale::HasTypedChanges() const { return TypedIntoTransfer(false); }

// A transfer being typed and not saved goes only when the clerk agrees.
bool TFrmBnkHavale::MayDropTypedTransfer(bool but_the_reference) const {
  return !TypedIntoTransfer(but_the_reference) || AskYesNo(GetMessageText(kDropTypedTransfer));
}

// Tells by the integration key and the reference whether the transfer belongs to this screen's
// mode; RecordShown and LastFieldEntered allow changes to a stored record only then.
bool TFrmBnkHavale::KendiKaydi() const {
  return KendiKaydiMi(mode_, log_["ENTEGREFKEY"].AsString(), log_["REFERANSNO"].AsString());
}

// A reversal, and a transfer that has one, stay as they are: they share their postings' key with their
// partner, and posting either again would take the partner's postings away.
void TFrmBnkHavale::RecordShown() {
  reference_on_enter_ = log_["REFERANSNO"].AsString();
  const QString iban = log_["KARSIIBANNO"].AsString();
  ClearIbanDescription();
  // In a Turkish IBAN the bank code takes five characters from position 4 and the account sixteen
  // from position 10, counting from 0 after "TR" and two check digits.
  const QString match = MatchIBANBankCode(iban.mid(4, 5), log_["KARSIBANKAKODU"].AsString());
  iban_bank_ = match == kIBANBankNotFound ? match : ShortBankCode(match);
  iban_account_ = iban.mid(10, 16);
  if (!iban.isEmpty()) IBANAciklamaYaz(iban_bank_, iban_account_);
  // A counter party that fails its check must not stop the rest of the record from being shown,
  // hence the guard.
  Guarded([this] { KarsiHesapKontrol(1); });
  ShowBankNames();
  for (const auto& [field, name] :
       {std::pair{"GELGIDMUHKODU", "GelGidMuhIsim"}, {"VERGIMUHKODU1", "VergiMuhIsim1"}}) {
    AccountingCode code{log_[field].AsString()};
    MuhKoduKontrol(0, code, reference_in_use_);
    if (auto* edit = FindComponent<TCustomEdit>(*this, name)) edit->SetText(code.name);
  }
  // This must come before AlanlariAc, which opens the charge fields only if the charge page's tab
  // is visible.
  CokluMasrafGoster();
  new_record_ = false;
  RefreshFormIntegrationLock(this);
  const bool paired = !log_["TERSREFERANSNO"].AsString().isEmpty() || log_["TERSKAYIT"].AsString() == "E";
  AlanlariAc(log_.State() == dsInsert || (KendiKaydi() && !paired && !time_deposit_));
}

void TFrmBnkHavale::CokluMasrafGoster() {
  const bool several = log_["MASRAFTEKCOK"].AsInteger() == 1;
  multiple_charge_page_->SetTabVisible(several);
  // The single charge page is for outgoing transfers only and gives way to the list when
  // MASRAFTEKCOK is 1, so the two never show together.
  charge_page_->SetTabVisible(!several && direction_->ItemIndex() == 1);
  if (!several) return;
  // The outer joins keep a charge line in the list even if its account or cost key has no master
  // row; for the same reason the AGM test stands in the join and not in the WHERE.
  charges_grid_->SetSQL(
      "SELECT M.MUHKODU, P.HS_ADI, K.KSTKODU, K.KSTORANI, M.TUTAR, M.DOVIZTIPI, M.DOVIZTUTARI, M.PROJEKODU "
      "FROM BNKMSRF M LEFT OUTER JOIN MUPLAN P ON P.HESAP_KODU = M.MUHKODU AND P.AGM = 'M' "
      "LEFT OUTER JOIN BNKKSTMAS K ON K.INCKEYNO = M.BNKKSTINCKEYNO WHERE M.REFERANSNO = " +
      SQLQuotedStr(log_["REFERANSNO"].AsString()));
  charges_grid_->Refresh();
}

// Label and button are found by naming: "Tutar" also switches "Tutar_L" and "NRTutar". Missing
// controls are skipped. The focus is parked on "golge" before disabling, since Qt would otherwise
// move it to another field by itself.
void TFrmBnkHavale::KontrolAc(const QString& name, bool enabled) {
  QWidget* control = FindComponent<QWidget>(*this, name);
  if (!control) return;
  if (!enabled && control->hasFocus()) SetFocus(FindComponent<QWidget>(*this, "golge"));
  control->setEnabled(enabled);
  if (QWidget* label = FindComponent<QWidget>(*this, name + "_L")) label->setEnabled(enabled);
  if (QWidget* button = FindComponent<QWidget>(*this, "NR" + name)) button->setEnabled(enabled);
}

void TFrmBnkHavale::AlanlariAc(bool enabled) {
  const bool outgoing = direction_->ItemIndex() == 1;
  for (const char* name :
       {"ReferansNo", "BnkOpTarih", "EffektifTarih", "DekontNo", "KarsiHesKod", "RGRehber", "KarsiSubeKodu",
        "KarsiBankaHesNo", "IBANNo", "Tutar", "Aciklama", "KarsiAciklama", "YevAciklama"})
    KontrolAc(name, enabled);
  // The reference stays open even on a locked record, because typing a number there is how another
  // transfer is called up.
  KontrolAc("ReferansNo", true);
  KontrolAc("Degissin", enabled && GV().Doviz_Takibi && mode_ == dtCariHvl);
  KontrolAc("yedek1", enabled && mode_ == dtCariHvl && GV().CRapKod);
  KontrolAc("MuhRefKod", enabled && bank_reference_);
  KontrolAc("PlasiyerKodu", enabled && GV().Plasiyer_Var);
  KontrolAc("ProjeKodu", enabled && Session().Proje_Uygulamasi);
  KontrolAc("KarsiBankaKodu", enabled && outgoing && mode_ == dtCariHvl);
  KontrolAc("DovizTutar", enabled && account_.currency > 0);
  const bool charges = enabled && charge_page_->TabVisible();
  for (const char* name :
       {"GelGidKavHesKodu", "GelGidMuhKodu", "GelGidTutar", "VergiMuhKodu1", "VergiTutar1"})
    KontrolAc(name, charges);
  KontrolAc("GelGidMuhRefKod", charges && charge_reference_);
  KontrolAc("VergiMuhRefKod1", charges && tax_reference_);
  KontrolAc("GelGidProjeKodu", charges && Session().Proje_Uygulamasi);
  KontrolAc("VergiProjeKodu1", charges && Session().Proje_Uygulamasi);
  KontrolAc("GelGidDovizTutar", charges && account_.currency > 0);
  KontrolAc("VergiDovizTutar1", charges && account_.currency > 0);
}

void TFrmBnkHavale::FocusField(const QString& name, bool charge_page) {
  // The page has to be active before one of its fields can take the focus.
  pages_->SetActivePage(charge_page ? charge_page_ : transfer_page_);
  SetFocus(FindComponent<QWidget>(*this, name));
}

void TFrmBnkHavale::CodeFieldLeft(const QString& name, bool valid) {
  if (!valid) {
    GoToTransferPage();
    Abort();
  }
  // On a new transfer the reference code and the project are carried over to the charge and tax
  // lines. A stored transfer keeps the values those lines already have.
  if (log_.State() != dsInsert) return;
  if (name == "MUHREFKOD") {
    log_["GELGIDMUHREFKOD"] = log_[name].AsString();
    log_["VERGIMUHREFKOD1"] = log_[name].AsString();
  } else if (name == "PROJEKODU") {
    log_["GELGIDPROJEKODU"] = log_[name].AsString();
    log_["VERGIPROJEKODU1"] = log_[name].AsString();
  }
}

// The hidden edits at the end of the pages move on to the charge page, or save.
void TFrmBnkHavale::LastFieldEntered() {
  Guarded([this] {
    if (pages_->ActivePage() == transfer_page_ && charge_page_->TabVisible()) {
      pages_->SetActivePage(charge_page_);
      return;
    }
    // Posting is limited to new transfers and to edited ones of this screen; a time deposit is not
    // saved from here in either state.
    const bool editable = log_.State() == dsInsert || (log_.State() == dsEdit && KendiKaydi());
    if (editable && !time_deposit_) log_.Post();
  });
}
