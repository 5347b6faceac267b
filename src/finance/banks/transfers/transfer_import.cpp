// Transfers from an Excel file dropped on the transfer screen: each row is checked, then entered and saved
// as the clerk would save it, without questions.
#include "finance/banks/transfers/transfer_import.h"

#include <QGroupBox>

#include "controls/edits/custom_edit.h"
#include "controls/edits/radio_group.h"
#include "core/baselib/messages.h"
#include "core/baselib/versions.h"
#include "core/business/payments.h"
#include "core/modules/module_object.h"
#include "database/dataset/xquery.h"
#include "finance/banks/transfers/transfer_charges.h"
#include "finance/banks/transfers/transfer_form.h"
#include "forms/import/excel_import.h"
#include "forms/records/form_filling.h"
#include "platform/base/scope_exit.h"
#include "platform/ui/components.h"
#include "platform/ui/containers.h"

namespace {

// Three ways of reading texts meet in this file: plain numbers through BankText, these two through
// GetModulMessageText together with kAccountsModule, and the negative ones through GetMessageText.
// A number moved from one group to another would fetch a different text.
constexpr int kCurrencyMismatch = 2152;
constexpr int kBranchNotListed = 2978;
constexpr int kAccountsModule = 5;
constexpr int kLockedBankAccount = -1372;
constexpr int kFixedRateAccount = -859;
constexpr int kLockedCurrentAccount = -1369;
constexpr int kCurrencyDiffers = -860;

QString Text(int number) { return BankText(number); }

// The caption of a control and the title of a group, as the screen shows them in the user's language.
QString CaptionOf(const QWidget& form, const QString& control) {
  // Captions are found by name: for "KarsiHesKod" the label "KarsiHesKod_L" is looked up. A
  // missing label gives an empty string, so messages lose a word but are still built.
  const QWidget* widget = ::FindComponent<QWidget>(form, control + "_L");
  return widget ? widget->property("text").toString() : QString();
}

QString GroupTitle(const QWidget& form, const char* name) {
  const auto* box = ::FindComponent<QGroupBox>(form, name);
  return box ? box->title() : QString();
}

}  // namespace

// Ties each column name to a member of the row and to the screen control it stands for.
// LocateImportControl compares these names as plain strings, so a name changed here has to be
// changed there as well.
ImportRowClass TransferRowClass() {
  using Row = TBnkHavaleExcelData;
  // Columns are optional unless told otherwise. Only the reference, the operation date and the
  // amount are required from the start; LocateImportControl tightens others according to mode and
  // settings.
  const auto field = [](const char* control, bool optional = true) {
    return TKavFieldProperties{.Optional = optional, .RefControlName = control};
  };
  return MakeRowClass<Row>(
      "TBnkHavaleExcelData",
      {
          {"FKavHesKodu", &Row::FKavHesKodu, field("KavHesKodu")},
          {"FRGTipi", &Row::FRGTipi, field("RGTip")},
          {"FReferansNo", &Row::FReferansNo, field("ReferansNo", false)},
          {"FBnkOpTarih", &Row::FBnkOpTarih, field("BnkOpTarih", false), ImportKind::kDateTime},
          {"FEffektifTarih", &Row::FEffektifTarih, field("EffektifTarih"), ImportKind::kDateTime},
          {"FDekontNo", &Row::FDekontNo, field("DekontNo")},
          {"FYedek1", &Row::FYedek1, field("yedek1")},
          {"FKarsiHesKod", &Row::FKarsiHesKod, field("KarsiHesKod")},
          {"FKarsiBankaKodu", &Row::FKarsiBankaKodu, field("KarsiBankaKodu")},
          {"FKarsiSubeKodu", &Row::FKarsiSubeKodu, field("KarsiSubeKodu")},
          {"FKarsiBankaHesNo", &Row::FKarsiBankaHesNo, field("KarsiBankaHesNo")},
          {"FIbanNo", &Row::FIbanNo, field("IBANNo")},
          {"FDovizTipi", &Row::FDovizTipi, field("DovizTipi")},
          {"FDovizTutar", &Row::FDovizTutar, field("DovizTutar")},
          {"FTutar", &Row::FTutar, field("Tutar", false)},
          {"FAciklama", &Row::FAciklama, field("Aciklama")},
          {"FKarsiAciklama", &Row::FKarsiAciklama, field("KarsiAciklama")},
          {"FYevAciklama", &Row::FYevAciklama, field("YevAciklama")},
          {"FMuhRefKod", &Row::FMuhRefKod, field("MuhRefKod")},
          {"FProjeKodu", &Row::FProjeKodu, field("ProjeKodu")},
          {"FPlasiyerKodu", &Row::FPlasiyerKodu, field("PlasiyerKodu")},
          {"FGelGidKavHesKodu", &Row::FGelGidKavHesKodu, field("GelGidKavHesKodu")},
          {"FGelGidMuhKodu", &Row::FGelGidMuhKodu, field("GelGidMuhKodu")},
          {"FGelGidMuhRefKod", &Row::FGelGidMuhRefKod, field("GelGidMuhRefKod")},
          {"FGelGidProjeKodu", &Row::FGelGidProjeKodu, field("GelGidProjeKodu")},
          {"FGelGidDovizTutar", &Row::FGelGidDovizTutar, field("GelGidDovizTutar")},
          {"FGelGidTutar", &Row::FGelGidTutar, field("GelGidTutar")},
          {"FVergiMuhKodu1", &Row::FVergiMuhKodu1, field("VergiMuhKodu1")},
          {"FVergiMuhRefKod1", &Row::FVergiMuhRefKod1, field("VergiMuhRefKod1")},
          {"FVergiProjeKodu1", &Row::FVergiProjeKodu1, field("VergiProjeKodu1")},
          {"FVergiDovizTutar1", &Row::FVergiDovizTutar1, field("VergiDovizTutar1")},
          {"FVergiTutar1", &Row::FVergiTutar1, field("VergiTutar1")},
      });
}

void TFrmBnkHavale::DataImportWizardShow(const QString& file_name) {
  // Below version 9.0.31 the dropped file is passed over without a message.
  if (!IsVersionAtLeast(9, 0, 31)) return;
  ShowExcelImport(*this, TransferRowClass(), file_name);
}

// Adjusts a column to the mode, the page and the settings in use. The base class goes first, since
// its result is the starting point and some lines below add to it.
void TFrmBnkHavale::LocateImportControl(const QString& field_name, TKavFieldProperties& field) {
  TFormChild::LocateImportControl(field_name, field);
  // On the account page no account is chosen yet, so each row brings its own account and
  // direction. On the other page both come from the screen and those two columns are hidden.
  const bool first_page = pages_->ActivePage() == account_page_;
  const auto caption = [this](const QString& control) { return CaptionOf(*this, control); };
  if (field_name == "FRGTipi" || field_name == "FKavHesKodu") field.Hidden = !first_page;
  if (field_name == "FKarsiHesKod") field.Title = Text(mode_ == dtCariHvl ? 290 : 332);
  const bool bank_column =
      field_name == "FKarsiBankaKodu" || field_name == "FKarsiSubeKodu" || field_name == "FKarsiBankaHesNo";
  // A column the base class has already hidden stays hidden. In dtBankaHvl these four are not
  // asked for, since the row check fills them from the counter account.
  if (bank_column || field_name == "FIbanNo") field.Hidden = field.Hidden || mode_ == dtBankaHvl;
  // The three bank columns are required except in dtVirman, where they come from the counter
  // account's record too.
  if (bank_column) field.Optional = mode_ == dtVirman;
  if (field_name == "FKarsiAciklama") field.Title = caption("KarsiAciklama");
  if (field_name.startsWith("FGelGid"))
    field.Title = GroupTitle(*this, "GBMasraf") + " " + caption(field_name.mid(1));
  if (field_name.startsWith("FVergi"))
    field.Title = GroupTitle(*this, "GBBsmv") + " " + caption(field_name.mid(1));
  // The three reference code columns follow the same pattern. On the account page the general
  // setting decides, as no accounting code is known yet; on the transfer page the flag kept for
  // that particular code does.
  if (field_name == "FMuhRefKod") field.Hidden = !(first_page ? reference_in_use_ : bank_reference_);
  if (field_name == "FGelGidMuhRefKod") field.Hidden = !(first_page ? reference_in_use_ : charge_reference_);
  if (field_name == "FVergiMuhRefKod1") field.Hidden = !(first_page ? reference_in_use_ : tax_reference_);
  if (field_name == "FProjeKodu" || field_name == "FGelGidProjeKodu" || field_name == "FVergiProjeKodu1")
    field.Hidden = !Session().Proje_Uygulamasi;
  // Where projects are in use, the transfer's own project becomes required, while those of the
  // charge and the tax stay optional.
  if (field_name == "FProjeKodu" && Session().Proje_Uygulamasi) field.Optional = false;
  if (field_name == "FPlasiyerKodu") field.Hidden = !GV().Plasiyer_Var;
  if (field_name == "FYedek1") field.Hidden = !GV().CRapKod;
}

// Each failure names the row's fault; a row that passes keeps its first status. Every value reaches the
// statements as a parameter.
void TFrmBnkHavale::ResetImportRowStatus(TBaseExcel& excel) {
  // Checks one row and also completes it: the reference is padded, and bank details or the
  // salesperson may be taken from the counter account. ApplyImportRow later writes these changed
  // values. The first failure ends the check, so a row shows one fault at a time.
  TFormChild::ResetImportRowStatus(excel);
  // The cast relies on the rows having been made by TransferRowClass.
  auto& row = static_cast<TBnkHavaleExcelData&>(excel);
  row.SetStatusWithMessage(dsInitial);
  const auto fail = [&row](const QString& message) { row.SetStatusWithMessage(dsFail, message); };
  if (pages_->ActivePage() == account_page_) {
    const OwnAccount account = ReadOwnAccount(row.FKavHesKodu);
    if (!account.found) return fail(Text(201) + ", " + Text(2878));
  }
  // An empty type is allowed and leaves the direction on the screen as it is; otherwise only "0"
  // and "1" pass.
  if (!row.FRGTipi.isEmpty() && row.FRGTipi != "0" && row.FRGTipi != "1") return fail(Text(2884));
  if (row.FReferansNo.trimmed().isEmpty()) return fail(Text(2887));
  // Padding comes before the lookup so that the number searched for is the number saved: "123"
  // becomes "000000000000123". A longer reference is not cut.
  row.FReferansNo = row.FReferansNo.trimmed().rightJustified(15, '0');
  if (QueryExists("Select ReferansNo From BnkLogTra Where ReferansNo=$0", row.FReferansNo))
    return fail(Text(2885));
  if (!row.FMuhRefKod.isEmpty() && !RefKodKontrol(2, row.FMuhRefKod))
    return fail(Text(356) + " " + Text(2871));
  if (!ProjeKodKontrol(2, row.FProjeKodu)) return fail(Text(261) + " " + Text(2871));
  if (!row.FPlasiyerKodu.isEmpty() && !PlasiyerKodKontrol(2, row.FPlasiyerKodu))
    return fail(Text(260) + " " + Text(2871));
  TDovizKur counter;
  // The file has no rate column, so the rate follows from the two amounts: 3250 against 100 gives
  // 32.5. Without a currency or a currency amount, counter stays empty and the currency checks
  // below treat the row as having no rate.
  if (row.FDovizTipi > 0 && row.FDovizTutar != 0) counter = {row.FDovizTipi, row.FTutar / row.FDovizTutar};
  if (row.FTutar <= 0) return fail(Text(2875));

  if (!row.FKarsiHesKod.isEmpty()) {
    if (mode_ != dtCariHvl) {
      // The counter account may not be the transfer's own account. It must belong to another bank
      // in dtBankaHvl and to the same bank in dtVirman, which is why the comparison sign changes
      // with the mode.
      const TXQuery account(
          "Select KavHesKodu,kilit,FaizDegVar,TCMBBankaKodu,TCMBSubeKodu,BankaHesNo,IBANNo,"
          "DovizTipi From BnkHesSabitOtrAll Where " +
              UsableAccountTypes() + " And KavHesKodu<>$0 And " +
              (mode_ == dtBankaHvl ? "TcmbBankaKodu<>$1" : "TcmbBankaKodu=$1") + " And KavHesKodu=$2",
          account_.code, account_.tcmb_bank, row.FKarsiHesKod);
      if (!account.Found()) return fail(Text(2876));
      // Whatever the file says about bank, branch, account number and IBAN is replaced by the
      // account's own record.
      row.FKarsiBankaKodu = account["TCMBBANKAKODU"].AsString();
      row.FKarsiSubeKodu = account["TCMBSUBEKODU"].AsString();
      row.FKarsiBankaHesNo = account["BANKAHESNO"].AsString();
      row.FIbanNo = account["IBANNO"].AsString();
      if (account["KILIT"].AsString() == "E")
        return fail(row.FKarsiHesKod + GetMessageText(kLockedBankAccount));
      if (account["FAIZDEGVAR"].AsString() == "H")
        return fail(row.FKarsiHesKod + GetMessageText(kFixedRateAccount));
      const int currency = account["DOVIZTIPI"].AsInteger();
      // An account in a currency accepts only a row in that currency with a rate above zero.
      if (currency > 0 && (currency != counter.DovTip || counter.Kur <= 0))
        return fail(GetModulMessageText(kCurrencyMismatch, kAccountsModule));
      // An account without currency drops the row's rate, and this shows again at the charge
      // check, which compares the row's currency with counter.
      if (currency == 0) counter = {};
    } else {
      const TXQuery account(
          "Select cari_kod,c_yedek1,DovizliMi,Doviz_Tipi,PLASIYER_KODU from casabit where cari_kod=$0",
          row.FKarsiHesKod);
      if (!account.Found()) return fail(Text(2555));
      // The salesperson on the customer's card takes precedence over the one in the file.
      if (GV().Plasiyer_Var && !account["PLASIYER_KODU"].AsString().isEmpty())
        row.FPlasiyerKodu = account["PLASIYER_KODU"].AsString();
      if (IsCariKilitli(row.FKarsiHesKod, kBankModule, kCustomerTransfers, false))
        return fail(row.FKarsiHesKod + GetMessageText(kLockedCurrentAccount));
      const int currency = account["DOVIZ_TIPI"].AsInteger();
      // A customer not marked "E" has no currency side, so the rate is dropped. One marked "E" but
      // with currency 0 keeps the row's rate.
      if (account["DOVIZLIMI"].AsString() != "E")
        counter = {};
      else if (currency > 0 && (currency != counter.DovTip || counter.Kur <= 0))
        return fail(GetModulMessageText(kCurrencyMismatch, kAccountsModule));
    }
  }
  QString bank_name;
  QString branch_name;
  // Only outgoing customer transfers need a listed branch, and an IBAN with an empty branch is let
  // through, as in CheckBeforePost.
  if (mode_ == dtCariHvl && direction_->ItemIndex() == 1 &&
      (row.FIbanNo.isEmpty() || !row.FKarsiSubeKodu.isEmpty()) &&
      !TCMBSubeBul(row.FKarsiBankaKodu, row.FKarsiSubeKodu, bank_name, branch_name))
    return fail(GetModulMessageText(kBranchNotListed, kAccountsModule));
  // Either the account number or the IBAN is enough; the direction only picks the wording.
  if (mode_ == dtCariHvl && row.FKarsiBankaHesNo.isEmpty() && row.FIbanNo.isEmpty())
    return fail(BankText(direction_->ItemIndex() == 1 ? 327 : 330) + " " + Text(2873));

  const QString charge = GroupTitle(*this, "GBMasraf");
  const QString tax = GroupTitle(*this, "GBBsmv");
  if (row.FGelGidTutar <= 0) {
    // A tax with no charge is refused as an expense account with no charge is.
    if (!row.FGelGidKavHesKodu.isEmpty() || !row.FGelGidMuhKodu.isEmpty() || row.FVergiTutar1 > 0)
      return fail(Text(370) + "," + Text(2886));
    // Without a charge there is nothing further to check, and the row passes here.
    return;
  }
  if (row.FGelGidKavHesKodu.isEmpty()) return fail(charge + ", " + Text(2876));
  const TXQuery account(ChargeAccountSQL(account_.tcmb_bank, account_.tcmb_branch), row.FGelGidKavHesKodu);
  if (!account.Found()) return fail(charge + ", " + Text(2876));
  if (account["KILIT"].AsString() == "E") return fail(charge + ", " + GetMessageText(kLockedBankAccount));
  if (account["FAIZDEGVAR"].AsString() == "H") return fail(charge + ", " + GetMessageText(kFixedRateAccount));
  const int charge_currency = account["DOVIZTIPI"].AsInteger();
  if (charge_currency == 0) {
    // With a charge account in no currency, the row's currency must still match counter. A row in
    // currency 1 whose counter was emptied above is therefore refused.
    if (row.FDovizTipi != counter.DovTip) return fail(CaptionOf(*this, "KarsiHesKod") + " " + Text(2892));
  } else {
    // A charge account in a currency needs its own currency amount, and the row must be in that
    // same currency.
    if (row.FGelGidDovizTutar <= 0) return fail(charge + ", " + Text(2874));
    if (charge_currency != row.FDovizTipi) return fail(charge + ", " + GetMessageText(kCurrencyDiffers));
  }
  AccountingCode expense{row.FGelGidMuhKodu};
  // An empty expense code is allowed. The same object is read on the next line for
  // reference_required, so the code has to be checked first.
  if (!row.FGelGidMuhKodu.isEmpty() && !MuhKoduKontrol(2, expense, reference_in_use_))
    return fail(charge + ", " + Text(2877));
  if (expense.reference_required && !RefKodKontrol(2, row.FGelGidMuhRefKod))
    return fail(charge + ", " + Text(356) + " " + Text(2878));
  if (!ProjeKodKontrol(2, row.FGelGidProjeKodu)) return fail(charge + ", " + Text(261) + " " + Text(2878));
  // A charge without tax is complete at this point.
  if (row.FVergiTutar1 <= 0) return;
  if (charge_currency > 0 && row.FVergiDovizTutar1 <= 0) return fail(tax + ", " + Text(2879));
  // Unlike the expense code, the tax code may not be empty once there is a tax amount.
  if (row.FVergiMuhKodu1.isEmpty())
    return fail(tax + ", " + CaptionOf(*this, "VergiMuhKodu1") + " " + Text(2871));
  AccountingCode tax_account{row.FVergiMuhKodu1};
  if (!MuhKoduKontrol(2, tax_account, reference_in_use_)) return fail(tax + ", " + Text(2880));
  if (tax_account.reference_required && !RefKodKontrol(2, row.FVergiMuhRefKod1))
    return fail(tax + ", " + Text(356) + " " + Text(2878));
  if (!ProjeKodKontrol(2, row.FVergiProjeKodu1)) return fail(tax + ", " + Text(2881) + " " + Text(2878));
}

// Saves the rows one after another through the ordinary log_ record, so each Post meets the same
// checks as a typed transfer. The user can stop between rows by way of ImportDataFlag, and the
// first failure ends the run.
void TFrmBnkHavale::ImportData(ImportRows& rows, const ImportProgress& progress) {
  // A row in a currency is a transfer in it while it is saved; the account is in its own again afterwards.
  int own_currency = account_.currency;
  // Runs on any way out, exceptions included. own_currency is captured by reference because a row
  // may switch to another account and so change the value to be restored.
  const ScopeExit done([this, &own_currency] {
    SetImportDataFlag(false);
    from_excel_ = false;
    account_.currency = own_currency;
  });
  const bool first_page = pages_->ActivePage() == account_page_;
  for (int index = 0; index < std::ssize(rows) && ImportDataFlag(); ++index) {
    auto& row = static_cast<TBnkHavaleExcelData&>(*rows[index]);
    if (!row.CanImport()) continue;
    row.SetStatus(dsImporting);
    progress(index);
    try {
      // Set again for each row, because the deferred part of Saved switches it off after a save.
      from_excel_ = true;
      if (!row.FRGTipi.isEmpty()) direction_->SetItemIndex(row.FRGTipi == "0" ? 0 : 1);
      if (first_page || !log_.Active()) {
        // HesapKontrol takes no argument, so the code has to be in the edit before the call. On
        // the account page this happens for each row; on the transfer page only if the log is not
        // open.
        account_edit_->SetText(row.FKavHesKodu);
        if (!HesapKontrol()) throw EDataImportException(Text(201) + ", " + Text(2878), account_edit_);
        charge_page_->SetTabVisible(direction_->ItemIndex() == 1);
        OpenLog();
        // Read again after the account is loaded, so that a following row without currency falls
        // back to this account's currency and not to that of an earlier row.
        own_currency = account_.currency;
      }
      // CheckBeforePost and CompleteRecord go by account_.currency. With an own currency of 0, a
      // row in currency 2 is saved with 2, and the next row without one goes back to 0.
      account_.currency = row.FDovizTipi > 0 ? row.FDovizTipi : own_currency;
      if (log_.State() != dsInsert) {
        // An edit left open on the screen is given up before the row's own record is started; a
        // record already being inserted is used as it is.
        if (log_.State() == dsEdit) log_.Cancel();
        log_.Insert();
      }
      // Both rates start from zero, so the previous row's rate can't carry over. They must be set
      // before Post, since SettleCounterCurrency works from counter_rate_.
      bank_rate_ = counter_rate_ = {row.FDovizTipi, 0};
      if (row.FDovizTipi > 0 && row.FDovizTutar != 0)
        bank_rate_.Kur = counter_rate_.Kur = row.FTutar / row.FDovizTutar;
      ApplyImportRow(row);
      if (from_excel_) log_.Post();
      row.SetStatus(dsImportSuccess);
      progress(index);
    } catch (const std::exception& error) {
      row.SetStatusWithMessage(dsImportFail, ExceptionText(error));
      progress(index);
      // The half-filled record is discarded. Rows saved before it stay saved, and those after it
      // are not tried.
      if (log_.State() == dsInsert) log_.Cancel();
      break;
    }
  }
  if (first_page) pages_->SetActivePage(transfer_page_);
  OpenLog();
}

// Copies a checked row into the new record, which must already be in insert state. Empty texts are
// not written, so the record keeps any value it started with; the amounts are written even when
// zero.
void TFrmBnkHavale::ApplyImportRow(const TBnkHavaleExcelData& row) {
  const auto set = [this](const char* field, const QString& value) {
    if (!value.isEmpty()) log_[field] = value;
  };
  log_["REFERANSNO"] = row.FReferansNo;
  if (row.FBnkOpTarih > 0) log_["BNKOPTARIH"].SetAsDateTime(row.FBnkOpTarih);
  // An empty effective date takes the operation date. That date is read back from the record, so
  // it has to be set first, and a default already in the record serves as well.
  log_["EFFEKTIFTARIH"].SetAsDateTime(row.FEffektifTarih > 0 ? row.FEffektifTarih
                                                             : log_["BNKOPTARIH"].AsDateTime());
  set("DEKONTNO", row.FDekontNo);
  set("YEDEK1", row.FYedek1);
  set("KARSIHESKOD", row.FKarsiHesKod);
  set("KARSIBANKAKODU", row.FKarsiBankaKodu);
  set("KARSISUBEKODU", row.FKarsiSubeKodu);
  set("KARSIBANKAHESNO", row.FKarsiBankaHesNo);
  set("KARSIIBANNO", row.FIbanNo);
  log_["TUTAR"] = row.FTutar;
  log_["DOVIZTUTAR"] = row.FDovizTutar;
  set("ACIKLAMA", row.FAciklama);
  set("KARSIACIKLAMA", row.FKarsiAciklama);
  set("YEVACIKLAMA", row.FYevAciklama);
  set("MUHREFKOD", row.FMuhRefKod);
  set("PROJEKODU", row.FProjeKodu);
  set("PLASIYERKODU", row.FPlasiyerKodu);
  // The same condition as in the row check: charge and tax codes are copied only for a charge
  // above zero, where they have been checked.
  if (row.FGelGidTutar > 0) {
    set("GELGIDKAVHESKODU", row.FGelGidKavHesKodu);
    set("GELGIDMUHKODU", row.FGelGidMuhKodu);
    set("GELGIDMUHREFKOD", row.FGelGidMuhRefKod);
    set("GELGIDPROJEKODU", row.FGelGidProjeKodu);
    log_["GELGIDTUTAR"] = row.FGelGidTutar;
    log_["GELGIDDOVIZTUTAR"] = row.FGelGidDovizTutar;
    set("VERGIMUHKODU1", row.FVergiMuhKodu1);
    set("VERGIMUHREFKOD1", row.FVergiMuhRefKod1);
    set("VERGIPROJEKODU1", row.FVergiProjeKodu1);
    log_["VERGITUTAR1"] = row.FVergiTutar1;
    log_["VERGIDOVIZTUTAR1"] = row.FVergiDovizTutar1;
  } else {
    // Without a charge, the record's charge fields are cleared rather than left as they were.
    ClearCharges(log_);
  }
}
