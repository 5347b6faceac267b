/*
 * Asks for a new account code in place of an old one and closes only on a code that is acceptable
 * for the kind of account. The kind letter steers the lookup, the card link and the checks alike:
 * B is a bank account, M a ledger account, and anything else is handled as a current account by
 * lookup and checks. Confirm only reads the database; the accepted code is got through NewCode.
 */
#include "finance/papers/code_change_form.h"

#include "controls/edits/screen.h"
#include "controls/lookups/lookup.h"
#include "core/baselib/messages.h"
#include "core/baselib/versions.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/xquery.h"
#include "finance/accounts/bank_data.h"
#include "finance/papers/bordro_summary.h"
#include "finance/papers/paper_kinds.h"
#include "forms/links/link_label.h"

namespace {

// TBnkAccType: papers given as collateral, and sent for collection.
constexpr int kCollateralCheques = 3;
constexpr int kCollateralNotes = 4;
constexpr int kCollectionCheques = 5;
constexpr int kCollectionNotes = 6;
// A program number, not an account type, though it equals kCollectionCheques.
constexpr int kCollectionProgram = 5;
constexpr int kLockedBankAccount = -1372;
constexpr int kAskBeforeUse = -861;

}  // namespace

TfrmKodDegis::TfrmKodDegis(int module, int program, const QString& old_code, QChar kind, int currency)
    : TKavForm({.modul = module, .program = program, .text_modul = module}),
      module_(module),
      program_(program),
      old_code_(old_code),
      kind_(kind),
      currency_(currency) {
  Session().SetKavrel_Modul(module_);
  Session().SetKavrel_Program(program_);
}

QString TfrmKodDegis::NewCode() const { return new_code_->Text().trimmed(); }

// The card of the new code's kind of account; none where that kind has no card here.
TKavFormLink TfrmKodDegis::NewCodeLink() const {
  // Zero is the mark for no card, because HesapTipiBilgisi leaves the outputs alone for a letter
  // it does not handle. For C it gives module 5, program 2 and the control CARI_KOD, filled with
  // the code typed so far.
  int module = 0;
  int program = 0;
  QString column;
  HesapTipiBilgisi(kind_, module, program, column);
  if (module == 0) return {};
  return TKavFormLink{.ModulNo = module,
                      .ProgramNo = program,
                      .Controls = {{.CtrlName = column.toUpper(), .CtrlValue = NewCode()}}};
}

void TfrmKodDegis::BuildScreen() {
  SetCaption(GetModulMessageText(1107, module_));
  SetContent(Column{
      Fields({
          {Label(1108).Name("EskiKod_L"), Edit("EskiKod").ReadOnly().Width(15).Value(old_code_)},
          {Label(1109).Name("YeniKod_L").Link([this] { return NewCodeLink(); }),
           Edit("YeniKod").As(new_code_).Width(15).Button("NRYeniKod", [this] { ChooseCode(); })},
      }),
      Buttons{OkButton("Tamam").OnClick([this] { Confirm(); }), CancelButton("Iptal")},
  });
}

void TfrmKodDegis::Activate() {
  Session().SetKavrel_Modul(module_);
  Session().SetKavrel_Program(program_);
  TKavForm::Activate();
}

// Program 5 means collection and any other collateral; a module other than customer notes counts
// as cheques. Customer notes give 6 in program 5 and 4 elsewhere, cheques 5 and 3.
int TfrmKodDegis::BankAccountType() const {
  if (program_ == kCollectionProgram)
    return module_ == kCustomerNotes ? kCollectionNotes : kCollectionCheques;
  return module_ == kCustomerNotes ? kCollateralNotes : kCollateralCheques;
}

// The lists for bank and ledger accounts are narrowed by the same type or AGM condition that
// Confirm tests. A locked bank account can still be picked here and is refused there.
void TfrmKodDegis::ChooseCode() {
  LookupChoice choice;
  if (kind_ == u'B') {
    choice = BankaHesapRehberi(" HesapTipi=" + QString::number(BankAccountType()), 0);
  } else if (kind_ == u'M') {
    choice = OpenLookup({"MUPLAN", {{"HESAP_KODU", 710}, {"HS_ADI", 741}}, 740, "AGM = 'M'"});
  } else {
    choice = OpenLookup({"CASABIT", {{"CARI_KOD", 622}, {"CARI_ISIM", 711}}, 709});
  }
  // A lookup closed without a choice leaves the typed code as it was.
  if (!choice) return;
  new_code_->SetText(choice.Key());
  SetFocus(new_code_);
}

// Each refusal keeps the dialog open.
void TfrmKodDegis::Confirm() {
  // The code may have been typed by hand, so it is checked again here. Abort leaves silently,
  // RaiseWarning with a message.
  const QString code = NewCode();
  if (code.isEmpty()) Abort();
  if (kind_ == u'B') {
    // The account must also be of the type for this module and program, so an existing code of
    // another type is refused like an unknown one.
    const TXQuery account(TXQuery::SQLWithNoLock("SELECT KILIT, DURUM FROM BNKHESSABITOTR") +
                              " WHERE HESAPTIPI = #0 AND KAVHESKODU = $1",
                          BankAccountType(), code);
    if (!account.Found()) Abort();
    if (account["KILIT"].AsString() == "E") RaiseWarning(code + GetMessageText(kLockedBankAccount));
    // Status 1 is no refusal in itself: the user may accept the account, and answering no keeps
    // the dialog open.
    if (account["DURUM"].AsInteger() == 1 && !AskYesNo(code + "\n" + GetMessageText(kAskBeforeUse))) Abort();
  } else if (kind_ == u'M') {
    if (!QueryExists("SELECT 1 FROM MUPLAN WHERE HESAP_KODU = $0 AND AGM = 'M'", code)) Abort();
  } else {
    const TXQuery account("SELECT DOVIZLIMI FROM CASABIT WHERE CARI_KOD = $0", code);
    if (!account.Found()) Abort();
    // All four conditions must hold for a refusal: version 9.0.40 or later, the parameter switched
    // on, a currency of 1 or above, and an account not marked E in DOVIZLIMI. With currency 0 the
    // account passes whatever its mark.
    if (IsVersionAtLeast(9, 0, 40) && GetCachedQuery(PRM_CARI).Yes("DOVCARI_BELGEDE") && currency_ >= 1 &&
        account["DOVIZLIMI"].AsString() != "E") {
      // The focus is set first because the warning leaves the method.
      SetFocus(new_code_);
      RaiseWarning(GetMessageText(-98930));
    }
  }
}
