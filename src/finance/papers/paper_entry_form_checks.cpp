// The checks of the fields as the clerk leaves them: the number, the giver, the debtor, the codes, the dates,
// the currency, the amount and the serial.
#include "controls/edits/custom_edit.h"
#include "core/baselib/messages.h"
#include "core/baselib/switches.h"
#include "core/baselib/versions.h"
#include "core/baselib/warning.h"
#include "core/business/due_dates.h"
#include "core/business/payments.h"
#include "core/modules/module_object.h"
#include "core/modules/server_queries.h"
#include "database/cache/parameter_cache.h"
#include "finance/accounts/account_support.h"
#include "finance/accounts/sales_agreement.h"
#include "finance/papers/bordro_posting.h"
#include "finance/papers/bordro_summary.h"
#include "finance/papers/currency_reading.h"
#include "finance/papers/paper_entry.h"
#include "finance/papers/paper_entry_form.h"
#include "finance/papers/paper_entry_form_support.h"
#include "finance/papers/paper_kinds.h"
#include "finance/papers/paper_prompts.h"
#include "platform/ui/components.h"

namespace {

constexpr int kRequired = 850;
constexpr int kStoredPaper = -97466;
constexpr int kUnknown = 851;
constexpr int kBlacklisted = 854;
constexpr int kDueBeforeEntry = 1082;
constexpr int kNotesStandardText = 1;
constexpr int kChequesStandardText = 5;
constexpr int kLockedAccount = -1369;
constexpr int kAmountAboveZero = -97989;
constexpr int kNoSuchProject = -96175;
constexpr int kReferenceNeeded = -94312;
constexpr int kNoSuchReference = -94311;
constexpr int kSerialUsedOnCheque = -93400;
constexpr int kSerialUsedOnNote = -93401;

}  // namespace

// The screen finds a stored paper through its bordro. A stored paper's number that the clerk types in place
// of a new one's is refused with the bordro that holds it, rather than be replaced in silence when the paper
// is saved; a proposed number that another clerk took meanwhile is not typed, and is replaced as before.
void TMusGiris::NumberLeft() {
  if (papers_.State() != dsInsert || !number_->isModified() || number_->Text().trimmed().isEmpty()) return;
  const QString paper = GetCekSenetSeri(number_->Text().trimmed(), kind_);
  const QString bordro = QueryString(TXQuery::SQLWithNoLock("SELECT SC_ALB_NO FROM " + table_) +
                                         " WHERE SC_NO = $0 AND " + Session().WhereXValue(),
                                     paper);
  if (!bordro.isEmpty()) RaiseWarning(kStoredPaper, paper, bordro);
}

void TMusGiris::GiverLeft(bool by_user) {
  QString account = giver_->Text().trimmed();
  balance_->Clear();
  // Leaving the giver again, as after the agreement list closes, keeps the agreement that was chosen.
  const bool offer = by_user && account != agreement_giver_;
  if (offer) BaglantiNo = 0;
  if (account.isEmpty()) RaiseWarning(Text(kRequired));
  QString name;
  CheckGiver(account, name);
  if (IsVersionAtLeast(9, 0, 40) && GetCachedQuery(PRM_CARI).Yes("DOVCARI_BELGEDE") &&
      papers_["DOVTIP"].AsInteger() > 0 &&
      QueryString("SELECT DOVIZLIMI FROM CASABIT WHERE CARI_KOD = $0", account) != "E")
    RaiseWarning(GetMessageText(-98929));
  TXQuery main_account;
  if (CariAltKoddanCariBul(main_account, account)) RaiseWarning(GetModulMessageText(2020, 1));
  if (offer) ChooseAgreement(account, name);
  ShowGiver(account);
  // The account's reference project comes along, where projects are in use.
  if (Session().Proje_Uygulamasi && papers_.State() != dsBrowse)
    if (const std::optional<RefProje> ref = GetRefProje({}, {}, account))
      papers_["PROJE_KODU"] = ref->proje_kodu;
  if (papers_.State() != dsBrowse && papers_["AS_C"].AsString() != "C") papers_["SC_ABORCLU"] = name;
  if (!by_user) return;
  if (kind_ == kCustomerCheques && GetCachedQuery(PRM_MCEK).Yes("KARS_CEK") &&
      QueryExists("SELECT 1 FROM MCEK WHERE SC_VERENK = $0 AND SC_SONDUR = 'P'", account))
    ShowError(GetModulMessageText(1078, kCustomerCheques));
  if (Blacklisted("ISIM", name)) ShowError(Text(kBlacklisted));
  ApplyReferenceCode(account);
}

void TMusGiris::CheckGiver(const QString& account, QString& name) {
  if (!CariIsimGetir(account, name)) RaiseWarning(Text(kUnknown));
  if (IsCariKilitli(account, kind_, kPaperEntryProgram, false))
    RaiseWarning(account + "\n" + GetMessageText(kLockedAccount));
}

// An agreement of another account (the giver's main account) makes that account the giver.
void TMusGiris::ChooseAgreement(QString& account, QString& name) {
  agreement_giver_ = account;
  TBaglantiYapi agreement;
  if (!SalesAgreementChoice()(account, false, agreement)) return;
  const QString owner = agreement.CariKod.trimmed();
  if (!owner.isEmpty() && owner != account) {
    CheckGiver(owner, name);
    account = owner;
    papers_["SC_VERENK"] = owner;
  }
  agreement_giver_ = account;
  BaglantiNo = agreement.BaglantiNo;
}

// A reference code is asked for only of givers whose accounting class needs one.
void TMusGiris::ApplyReferenceCode(const QString& account) {
  bool needed = false;
  const ParameterRow accounting = GetCachedQuery(PRM_MUHASEBE);
  if (!account.isEmpty() && accounting.Has("REF") && accounting.Text("REF") == "E") {
    QString classes;
    for (const char* column : {"CREF1", "CREF2", "CREF3", "CREF4", "CREF5"})
      if (accounting.Has(column)) classes += accounting.Text(column).trimmed();
    const QString block =
        QueryString(
            "SELECT M.HS_BLKZ FROM MUPLAN M, CASABIT C WHERE M.HESAP_KODU = C.M_KOD AND C.CARI_KOD = $0",
            account)
            .trimmed();
    needed = !block.isEmpty() && classes.contains(block);
  }
  reference_->setEnabled(needed);
}

// Papers are not taken from those on the blacklist.
bool TMusGiris::Blacklisted(const QString& column, const QString& value) const {
  return !value.trimmed().isEmpty() &&
         QueryExists("SELECT 1 FROM KARALISTE WHERE " + column + " = $0", value.trimmed());
}

void TMusGiris::DebtorLeft() {
  const auto text = [this](const char* name) {
    return FindComponent<TCustomEdit>(*this, name)->Text().trimmed();
  };
  if (Blacklisted("TCKIMLIKNO", text("ABorcluTCKIMLIK1")) ||
      Blacklisted("VERGI_NUMARASI", text("ABorcluVERGI_DNo")))
    return ShowError(Text(kBlacklisted));
  const QString debtor = debtor_->Text().trimmed();
  QString name;
  if (!debtor.isEmpty() && CariIsimGetir(debtor, name)) {
    if (IsCariKilitli(debtor, kind_, kPaperEntryProgram, false))
      RaiseWarning(debtor + "\n" + GetMessageText(kLockedAccount));
    papers_["SC_ABORCLU"] = name;
  } else if (papers_["AS_C"].AsString() == "C" && Blacklisted("ISIM", debtor)) {
    ShowError(Text(kBlacklisted));
  }
}

void TMusGiris::RepresentativeEntered() {
  if (!papers_["PLASIYER_KODU"].AsString().trimmed().isEmpty() || papers_.State() == dsBrowse) return;
  papers_["PLASIYER_KODU"] =
      QueryString("SELECT PLASIYER_KODU FROM CASABIT WHERE CARI_KOD = $0", papers_["SC_VERENK"].AsString());
}

void TMusGiris::RepresentativeLeft() {
  const QString code = FindComponent<TCustomEdit>(*this, "PLASIYER_KODU")->Text().trimmed();
  representative_->Clear();
  if (code.isEmpty()) return;
  QString description;
  if (!PlasiyerAciklamaGetir(code, description)) RaiseWarning(Text(kUnknown));
  representative_->SetText(description);
}

// A refused project or amount keeps the focus and says why.
void TMusGiris::ProjectLeft() {
  const QString project = papers_["PROJE_KODU"].AsString().trimmed();
  if (project.isEmpty()) RaiseWarning(Text(kRequired));
  if (!QueryExists("SELECT 1 FROM PROJE WHERE PROJE_KODU = $0 AND TUR = 'M'", project))
    RaiseWarning(kNoSuchProject, project);
}

// A class that needs a reference code takes a known one.
void TMusGiris::ReferenceCodeLeft() {
  const QString code = papers_["REFKOD"].AsString().trimmed();
  if (code.isEmpty()) RaiseWarning(kReferenceNeeded);
  if (!QueryExists("SELECT 1 FROM MUHAREF WHERE GRUP_KOD = $0", code)) RaiseWarning(kNoSuchReference, code);
}

// An emptied entry date is filled as a new paper's is.
void TMusGiris::EntryDateEntered() {
  if (paper_entry_form::EarlierThan1900(papers_["SC_GIRTRH"].AsDateTime()))
    papers_["SC_GIRTRH"].SetAsDateTime(DefaultEntryDate());
}

void TMusGiris::EntryDateLeft() {
  if (paper_entry_form::EarlierThan1900(papers_["SC_GIRTRH"].AsDateTime())) RaiseWarning(Text(kRequired));
}

void TMusGiris::DueDateEntered() {
  due_on_enter_ = due_->Text();
  if (GetCachedQuery(kind_ == kCustomerNotes ? PRM_MSEN : PRM_MCEK).Yes("SC_CARIDETAY"))
    EditMovementDescription();
}

// A bordro completed with a movement a paper writes each paper's description; the user may change it
// while he enters the paper.
void TMusGiris::EditMovementDescription() {
  const QString paper = papers_["SC_NO"].AsString();
  const QString before =
      HasMovementDescription(HarAcikList, paper)
          ? MovementDescription(HarAcikList, paper)
          : CekSenetStandartAciklama(kind_ == kCustomerNotes ? kNotesStandardText : kChequesStandardText);
  HarAciklama = before;
  HareketAciklamaOku(HarAciklama);
  if (HarAciklama == before) return;
  SetMovementDescription(HarAcikList, paper, HarAciklama);
  AciklamaDegistiMi = true;
}

void TMusGiris::DueDateLeft() {
  const TDateTime due = papers_["VADETRH"].AsDateTime();
  if (paper_entry_form::EarlierThan1900(due)) RaiseWarning(Text(kRequired));
  if (due_->Text() != due_on_enter_) papers_["SC_ODETRH"].SetAsDateTime(due);
  if (!GetPrgParamBool("CEKSENET", "GIRIS_VADEDEN_BUYUK") && due < papers_["SC_GIRTRH"].AsDateTime()) {
    ShowMesaj(Text(kDueBeforeEntry), mkError);
    due_on_enter_ = due_->Text();
    SetFocus(due_);
  }
}

// The payment date falls on a day the due-date rules allow, a working day where holidays are kept.
void TMusGiris::PaymentDateLeft() {
  const TDateTime date = papers_["SC_ODETRH"].AsDateTime();
  if (papers_["SC_ODETRH"].IsNull() || paper_entry_form::EarlierThan1900(date)) return;
  if (const TDateTime moved = VadeBul({}, 0, date); moved != date) papers_["SC_ODETRH"].SetAsDateTime(moved);
}

// A paper in a currency takes its amount from the currency dialog.
void TMusGiris::ReadCurrency() {
  if (!GV().Doviz_Takibi || GetCachedQuery(kind_ == kCustomerNotes ? PRM_MSEN : PRM_MCEK).Yes("SADECE_TL") ||
      !amount_->isEnabled())
    return;
  const QString giver = papers_["SC_VERENK"].AsString();
  const TXQuery account("SELECT DOVIZ_TIPI, DOVIZLIMI FROM CASABIT WHERE CARI_KOD = $0", giver);
  int currency = papers_["DOVTIP"].AsInteger();
  if (currency < 1 || papers_.State() == dsInsert) currency = account["DOVIZ_TIPI"].AsInteger();
  const bool changeable = !(IsVersionAtLeast(9, 0, 40) && GetCachedQuery(PRM_CARI).Yes("DOVCARI_BELGEDE")) ||
                          account["DOVIZLIMI"].AsString() == "E";
  // A local-money giver whose papers may take no other currency: the dialog could only hand back local money.
  if (currency < 1 && !changeable) return;
  double currency_amount = papers_["DOVTUT"].AsFloat();
  double local_amount = papers_["TUTAR"].AsFloat();
  DovizBilgisiOku(currency, currency_amount, local_amount, changeable, papers_["SC_GIRTRH"].AsDateTime(),
                  giver);
  if (currency_amount <= 0) currency = 0;
  if (local_amount != 0) papers_["TUTAR"] = local_amount;
  papers_["DOVTIP"] = currency;
  papers_["DOVTUT"] = currency_amount;
}

void TMusGiris::AmountLeft() {
  if (papers_["TUTAR"].AsFloat() <= 0) RaiseWarning(kAmountAboveZero);
}

void TMusGiris::SerialLeft() {
  const QString serial = papers_["CEKSERI"].AsString().trimmed();
  if (serial.isEmpty()) return;
  if (QueryExists(TXQuery::SQLWithNoLock("SELECT 1 FROM " + table_) +
                      " WHERE CEKSERI = $0 AND SC_NO <> $1 AND " + Session().WhereXValue(),
                  serial, papers_["SC_NO"].AsString()))
    ShowMesaj(GetMessageText(kind_ == kCustomerCheques ? kSerialUsedOnCheque : kSerialUsedOnNote), mkError);
}
