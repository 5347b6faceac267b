// The paper shown: a new one with the values it carries from the paper before it, a saved one, and what may
// be changed.
#include <QScopedValueRollback>

#include "controls/edits/custom_edit.h"
#include "controls/edits/radio_group.h"
#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "database/cache/parameter_cache.h"
#include "finance/papers/paper_entry.h"
#include "finance/papers/paper_entry_form.h"
#include "finance/papers/paper_entry_form_support.h"
#include "finance/papers/paper_kinds.h"
#include "finance/papers/paper_numbers.h"
#include "platform/ui/components.h"

namespace {

constexpr int kRequired = 850;
constexpr int kValuesCarried = 856;

}  // namespace

// Loads the bordro's papers in the order of their numbers. One without papers puts the form
// straight into a new paper, so callers that go on working with the rows look at the state first.
void TMusGiris::OpenBordro(const QString& bordro) {
  papers_.Close();
  papers_.SetSQL("SELECT * FROM " + table_ + " WHERE " + Session().WhereXValue() + " AND SC_ALB_NO = " +
                 SQLQuotedStr(bordro) + " AND GIRILDIGIYER = 2 ORDER BY SC_ALB_NO, SC_NO");
  papers_.Open();
  if (papers_.IsEmpty()) InsertPaper();
}

// A new paper begun on a saved one takes that paper's values, and the clerk is told so; after a save it takes
// those of the paper just saved, and on a bordro opened or extended those of its last paper. A new paper that
// the form begins itself on a bordro completed or cancelled takes only what the form gives it.
void TMusGiris::PaperToBeInserted() {
  // Cleared first, so that an early return below leaves no notice standing from an earlier
  // attempt.
  carry_warning_ = false;
  // The mark of a save is used up by the next insert, whichever way this method ends. Were it left
  // standing, a later insert on another paper would take the older values.
  const bool remembered = std::exchange(values_remembered_, false);
  // carried_ is left as it is here. After SaveFromLastField, for instance, it still holds the
  // paper just saved, and NewPaper goes on with it without a notice.
  if (own_insert_ || papers_.State() != dsBrowse) return;
  if (!remembered) {
    if (papers_.IsEmpty()) return;
    // This has to happen before the insert, while the fields still show the saved paper.
    RememberValues(papers_);
  }
  // A paper entered for a collection gets its giver from there, so the notice is not shown.
  carry_warning_ = !collection_.has_value();
}

void TMusGiris::InsertPaper() {
  // PaperToBeInserted reads this flag; it gets its former value back even if the insert throws.
  const QScopedValueRollback own(own_insert_, true);
  papers_.Insert();
}

// A new paper given up shows the bordro's last one, else the last of the bordros before it.
void TMusGiris::ShowLastPaper(const QString& bordro) {
  const QString where = " WHERE GIRILDIGIYER = 2 AND " + Session().WhereXValue();
  // Numbers saved by this form are filled with zeros to one length, so within a series the
  // greatest text is also the greatest number. The same holds for the comparison of bordros below.
  QString last = QueryString("SELECT MAX(SC_NO) FROM " + table_ + where + " AND SC_ALB_NO = $0", bordro);
  if (last.isEmpty()) {
    const QString before =
        QueryString("SELECT MAX(SC_ALB_NO) FROM " + table_ + where + " AND SC_ALB_NO < $0", bordro);
    // With no earlier bordro either, the form stays as it is.
    if (before.isEmpty()) return;
    OpenBordro(before);
    last = QueryString("SELECT MAX(SC_NO) FROM " + table_ + where + " AND SC_ALB_NO = $0", before);
  }
  papers_.FindKey({last});
  OldPaper();
}

// A paper takes the next number, and the values of the paper before it on the same bordro.
void TMusGiris::NewPaper() {
  papers_["SUBE_KODU"] = GV().Kavrel_Sube();
  // If the numbers cannot be read, num_ and alb_ keep what they held and the paper is begun all
  // the same.
  try {
    const PaperNumbers numbers = CekSenNoBilgiOku(kind_);
    num_ = numbers.paper;
    alb_ = numbers.entry_bordro;
  } catch (const std::exception&) {
    // Saving the paper tells the user.
  }
  // This is a proposal; StorePaper replaces it with the number drawn at the save.
  papers_["SC_NO"] = num_;
  haracikokundu = false;
  agreement_giver_.clear();
  entry_date_->setEnabled(true);
  giver_->setEnabled(true);
  // A bordro number in carried_ is the sign that there is something to carry; ForgetValues empties
  // it.
  if (!carried_.bordro.isEmpty()) {
    if (std::exchange(carry_warning_, false)) ShowInfo(Text(kValuesCarried));
    papers_["SC_ALB_NO"] = carried_.bordro;
    proposed_bordro_ = carried_.bordro;
    papers_["SC_VERENK"] = carried_.giver;
    // A carried bordro already has its giver, so the field is closed. The entry date is closed
    // further down for the same reason.
    giver_->setEnabled(false);
    papers_["RAPOR_KODU"] = carried_.report_code;
    papers_["RAP_KOD"] = carried_.account_report_code;
    papers_["YERI"] = carried_.bank;
    papers_["CEK_SUBE"] = carried_.branch;
    papers_["CEK_IL"] = carried_.city;
    papers_["CEK_ILCE"] = carried_.district;
    papers_["C_NUMARA"] = carried_.account_number;
    papers_["IBANNO"] = carried_.iban;
    papers_["CEKSERI"] = carried_.serial;
    papers_["PROJE_KODU"] = carried_.project;
    papers_["SC_GIRTRH"].SetAsDateTime(carried_.entry_date);
    entry_date_->setEnabled(false);
    // PaperSaved sets BaglantiNo back to 0, so the agreement is chosen again for the next paper.
    // The call works on a copy of the giver, which leaves carried_ as it was.
    if (paper_entry_form::AgreementsOnPapers(kind_) && BaglantiNo == 0 && !carried_.giver.isEmpty()) {
      QString giver = carried_.giver, name;
      ChooseAgreement(giver, name);
    }
    ShowGiver(papers_["SC_VERENK"].AsString());
  } else {
    // A bordro kept in old_bordro_ goes before the proposed number: with 12 proposed and 9 kept,
    // the paper goes to 9.
    if (!old_bordro_.isEmpty() && alb_ != old_bordro_) alb_ = old_bordro_;
    papers_["SC_ALB_NO"] = alb_;
    proposed_bordro_ = alb_;
    papers_["SC_GIRTRH"].SetAsDateTime(DefaultEntryDate());
    ShowGiver({});
  }
  // Comes after both branches because the collection's giver, representative and project replace
  // the carried ones.
  if (collection_) {
    papers_["SC_VERENK"] = collection_->giver;
    papers_["PLASIYER_KODU"] = collection_->representative;
    papers_["PROJE_KODU"] = collection_->project;
    giver_->setEnabled(false);
    ShowGiver(collection_->giver);
  }
  papers_["AS_C"] = QString("A");
  // Under A the giver is also the debtor, so the name shown by ShowGiver is taken over.
  papers_["SC_ABORCLU"] = giver_name_->Text();
  papers_["SC_YERI"] = QString("P");
  papers_["GIRILDIGIYER"] = kEnteredHere;
  papers_["SC_SONDUR"] = QString("B");
  papers_["DOVTIP"] = 0;
  SetEditable(true);
  // SetEditable does not touch the place, so it is closed here; a new paper lies at P.
  place_->setEnabled(false);
  last_operation_->Clear();
  last_operation_date_->Clear();
  ApplyAsC();
  ApplyReferenceCode(papers_["SC_VERENK"].AsString());
  ShowTotals();
  if (collection_) return;
  // With no bordro to go on with, the clerk starts at the bordro number. The focus is set later,
  // once the insert has finished. While a warning from the save is waiting, it is left alone,
  // since that warning cancels this paper and begins another.
  if (carried_.bordro.isEmpty() && old_bordro_.isEmpty()) {
    CallLater([this] { SetFocus(bordro_); });
  } else if (!carried_.bordro.isEmpty() && !warning_pending_) {
    // The bordro, its giver and its date go on: the next paper begins where this one differs.
    CallLater([this] { SetFocus(as_c_->ButtonAt(std::max(as_c_->ItemIndex(), 0))); });
  }
}

// A saved paper can be changed while it lies in the portfolio and no collection took it.
void TMusGiris::OldPaper() {
  entry_date_->setEnabled(false);
  giver_->setEnabled(false);
  place_->setEnabled(false);
  ShowTotals();
  const QString number = papers_["SC_NO"].AsString();
  const bool editable = papers_["SC_SONDUR"].AsString() != "O" && papers_["SC_YERI"].AsString() == "P" &&
                        !LinkedToCollection(kind_, number);
  SetEditable(editable);
  // Must follow SetEditable, which would open the amount again. With 150 in YEDEK3 the amount
  // stays closed, and ApplyAsC and CheckDelete, which both look at the amount, then keep the
  // debtor closed and refuse the deletion.
  if (editable) amount_->setEnabled(papers_["YEDEK3"].AsFloat() <= 0);
  ShowGiver(papers_["SC_VERENK"].AsString());
  ApplyAsC();
  // A locked paper passes an empty account instead of its giver.
  ApplyReferenceCode(editable ? papers_["SC_VERENK"].AsString() : QString());
  if (!number.isEmpty()) {
    const TSonIslem last = CekSenetSonIslem(number, LogKind(kind_));
    last_operation_->SetText(last.SonIslemAcik);
    last_operation_date_->SetText(last.SonIslemTip == 0 ? QString() : last.SonIslemTrh);
  }
}

// Opens or closes the fields together. The report code, project and representative repeat the
// conditions PaperFields built them with; without these, an editable paper would open fields that
// the parameters keep closed.
void TMusGiris::SetEditable(bool editable) {
  for (const char* name : {"rapor_kodu", "tutar", "vadetrh", "sc_odetrh", "as_c", "Yeri", "cekSube", "cekIl",
                           "cekIlce", "c_numara", "cekseri", "nedtIBAN"})
    if (QWidget* control = FindComponent<QWidget>(*this, name)) control->setEnabled(editable);
  if (QWidget* code = FindComponent<QWidget>(*this, "rap_kod"))
    code->setEnabled(editable &&
                     !GetCachedQuery(kind_ == kCustomerNotes ? PRM_MSEN : PRM_MCEK).Yes("SC_CARIDETAY"));
  if (QWidget* project = FindComponent<QWidget>(*this, "proje_kodu"))
    project->setEnabled(editable && Session().Proje_Uygulamasi);
  if (QWidget* representative = FindComponent<QWidget>(*this, "PLASIYER_KODU"))
    representative->setEnabled(editable && GV().Plasiyer_Var);
  debtor_->setEnabled(editable && papers_["AS_C"].AsString() == "C");
}

void TMusGiris::ShowTotals() {
  // The summary is read anew by bordro number and not added up from the rows loaded in the form.
  const BordroSummary summary = ReadBordroSummary(kind_, papers_["SC_ALB_NO"].AsString());
  count_->SetText(QString::number(summary.count));
  total_->SetText(FloatToStrDec(2, false, summary.amount));
  average_days_->SetText(QString::number(summary.average_days));
  average_due_->SetText(DateToStr(summary.average_due));
  currency_->SetText(QString::number(summary.currency));
  currency_total_->SetText(FloatToStrDec(2, false, summary.currency_amount));
}

void TMusGiris::ShowGiver(const QString& account) {
  QString name;
  // An empty account is not looked up. Like an unknown one, it clears the name and balance, so
  // those of the account before do not remain.
  if (account.isEmpty() || !CariIsimGetir(account, name)) {
    giver_name_->Clear();
    balance_->Clear();
    return;
  }
  giver_name_->SetText(name);
  TXQuery totals("SELECT CM_BORCT, CM_ALACT FROM CASABIT WHERE CARI_KOD = $0", account);
  // The first total less the second: 1500 and 400 show 1100, and the balance is negative when the
  // second is greater.
  balance_->SetText(FloatToStrDec(2, false, totals["CM_BORCT"].AsFloat() - totals["CM_ALACT"].AsFloat()));
}

void TMusGiris::ApplyAsC() {
  const bool endorsed = papers_["AS_C"].AsString() == "C";
  endorser_->SetText(endorsed ? giver_name_->Text() : "  ---");
  // The amount's state stands for that of the whole paper, so SetEditable has to run before this
  // method.
  const bool editable = amount_->isEnabled();
  debtor_->setEnabled(endorsed && editable);
  for (const char* name : {"ABorcluVERGI_DNo", "ABorcluTCKIMLIK1"})
    if (QWidget* control = FindComponent<QWidget>(*this, name)) control->setEnabled(endorsed && editable);
}

void TMusGiris::AsCClicked() {
  if (papers_["AS_C"].AsString().isEmpty()) RaiseWarning(Text(kRequired));
  // Switching to C empties the debtor, who must then be entered; switching back puts the giver's
  // name there again.
  papers_["SC_ABORCLU"] = papers_["AS_C"].AsString() == "C" ? QString() : giver_name_->Text();
  ApplyAsC();
}

void TMusGiris::RememberValues(const TDataSet& paper) {
  // The values are assigned by position, and all but the last are strings. Two of them swapped
  // would still compile and carry the wrong value, so the order must match the declaration of
  // carried_.
  carried_ = {paper["SC_ALB_NO"].AsString(),  paper["SC_VERENK"].AsString(), paper["RAPOR_KODU"].AsString(),
              paper["RAP_KOD"].AsString(),    paper["YERI"].AsString(),      paper["CEK_SUBE"].AsString(),
              paper["CEK_IL"].AsString(),     paper["CEK_ILCE"].AsString(),  paper["C_NUMARA"].AsString(),
              paper["IBANNO"].AsString(),     paper["CEKSERI"].AsString(),   paper["PROJE_KODU"].AsString(),
              paper["SC_GIRTRH"].AsDateTime()};
}

void TMusGiris::ForgetValues() { carried_ = {}; }
