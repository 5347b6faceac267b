// Saving and deleting a paper: the checks before the save, the numbers drawn in its transaction, and a bordro
// cancelled with its last paper.
#include "controls/edits/custom_edit.h"
#include "core/baselib/messages.h"
#include "core/baselib/texts.h"
#include "core/baselib/warning.h"
#include "core/modules/module_object.h"
#include "core/rights/date_locks.h"
#include "database/cache/parameter_cache.h"
#include "database/dataset/transaction.h"
#include "finance/papers/bordro_cancel.h"
#include "finance/papers/paper_entry.h"
#include "finance/papers/paper_entry_form.h"
#include "finance/papers/paper_entry_form_support.h"
#include "finance/papers/paper_kinds.h"
#include "finance/papers/paper_numbers.h"
#include "platform/ui/components.h"
#include "platform/ui/guard.h"

namespace {

constexpr int kChequesTexts = 9;
constexpr int kOwnChequesTexts = 10;
constexpr int kRequired = 850;
constexpr int kDeleteLastPaper = 1271;
constexpr int kCancelBordro = 1272;
constexpr int kAreYouSure = 853;
constexpr int kReferenceNeeded = -94312;
constexpr int kOutsideTheSeries = -97422;

}  // namespace

// The checks in the order of the fields; each shows its refusal and keeps the focus there.
void TMusGiris::CheckPaper() {
  // Runs the test of a field that is enabled. A closed one, such as the giver of a carried bordro,
  // is passed over, because the clerk could not correct it. The exception is thrown on after the
  // focus is set, which stops the save.
  const auto check = [](TCustomEdit* control, const std::function<void()>& test) {
    if (!control->isEnabled()) return;
    try {
      test();
    } catch (...) {
      SetFocus(control);
      throw;
    }
  };
  check(bordro_, [this] { BordroLeft(false); });
  check(entry_date_, [this] { EntryDateLeft(); });
  check(giver_, [this] { GiverLeft(false); });
  // The choice is set back to A, yet the save is still refused, so the clerk sees the value before
  // saving again.
  if (papers_["AS_C"].AsString().isEmpty()) {
    papers_["AS_C"] = QString("A");
    RaiseWarning(Text(kRequired));
  }
  check(due_, [this] {
    if (paper_entry_form::EarlierThan1900(papers_["VADETRH"].AsDateTime())) RaiseWarning(Text(kRequired));
  });
  check(FindComponent<TCustomEdit>(*this, "PLASIYER_KODU"), [this] { RepresentativeLeft(); });
  check(amount_, [this] { AmountLeft(); });
  if (Session().Proje_Uygulamasi && papers_["PROJE_KODU"].AsString().trimmed().isEmpty()) {
    SetFocus(FindComponent<TCustomEdit>(*this, "proje_kodu"));
    RaiseWarning(Text(kRequired));
  }
  check(reference_, [this] {
    if (papers_["REFKOD"].AsString().trimmed().isEmpty()) RaiseWarning(kReferenceNeeded);
  });
  // Filling up to one length makes numbers comparable as text, on which ShowLastPaper relies. It
  // is done before the series is tested, so the test sees the number in the form it will be stored
  // in.
  const QString paper = PadLeft(papers_["SC_NO"].AsString().trimmed(), kPaperNumberLength, '0');
  const QString bordro = PadLeft(papers_["SC_ALB_NO"].AsString().trimmed(), kPaperNumberLength, '0');
  papers_["SC_NO"] = paper;
  papers_["SC_ALB_NO"] = bordro;
  // A saved paper keeps its number, so the series matters only for a new one.
  if (papers_.State() == dsInsert) {
    const QString series = CekSenSeriOku(kind_);
    // A number outside the kind's series would never be drawn from its number table: the clerk is told why.
    if (!paper.startsWith(series)) {
      SetFocus(number_);
      RaiseWarning(kOutsideTheSeries, series);
    }
    if (!bordro.startsWith(series)) {
      SetFocus(bordro_);
      RaiseWarning(kOutsideTheSeries, series);
    }
  }
  papers_["UPDATE_KODU"] = QString("X");
}

// The numbers are drawn under the number table's lock in the paper's own transaction, so that two clerks
// never take one number, and a paper that is not saved gives its number back.
void TMusGiris::StorePaper(const TDataSet::Event& write_row) {
  warning_.clear();
  // Kept because drawing may replace the number, and the descriptions are still filed under the
  // typed one.
  const QString typed = papers_["SC_NO"].AsString();
  Transaction transaction;
  if (papers_.State() == dsInsert) {
    const DrawnNumbers drawn =
        DrawNumbers(kind_, papers_["SC_NO"].AsString(), papers_["SC_ALB_NO"].AsString(), first_of_bordro_,
                    proposed_bordro_);
    papers_["SC_NO"] = drawn.paper;
    papers_["SC_ALB_NO"] = drawn.bordro;
    warning_ = drawn.warning;
  }
  if (paper_entry_form::AgreementsOnPapers(kind_)) papers_["YEDEK9"] = BaglantiNo;
  // PaperSaved and its delayed warning work with this number, even after the dataset has moved on.
  posted_bordro_ = papers_["SC_ALB_NO"].AsString();
  const QString paper = papers_["SC_NO"].AsString();
  write_row();
  transaction.Commit();
  // Set after the commit, so a failed save leaves the number of the last paper that was stored.
  posted_paper_ = paper;
  // A description typed under a number that was given to another paper follows the paper.
  if (typed != paper && HasMovementDescription(HarAcikList, typed)) {
    // The text is fetched before its entry is removed. If 0012 was typed and 0013 drawn, the entry
    // beginning "0012=" goes and its text is filed under 0013. The equals sign keeps a longer
    // number that begins alike from being removed too.
    const QString text = MovementDescription(HarAcikList, typed);
    HarAcikList.removeIf([&](const QString& entry) { return entry.startsWith(typed + "="); });
    SetMovementDescription(HarAcikList, paper, text);
  }
  // Only a committed paper's number goes back to the collection.
  if (collection_) collected_paper_ = paper;
}

// Prepares the next paper and marks the bordro as not completed, because its contents have
// changed.
void TMusGiris::PaperSaved() {
  first_of_bordro_ = false;
  RememberValues(papers_);
  // Tells PaperToBeInserted to use these values instead of reading the paper on display.
  values_remembered_ = true;
  if (BordroTamamIsaretlenirMi(kind_, papers_["YEDEK5"].AsString()))
    BordroDurumYaz(kind_, posted_bordro_, false);
  completed_ = false;
  if (kind_ == kCustomerNotes && GetCachedQuery(PRM_MSEN).Yes("MATBU_CEK")) PrintNoteForm(posted_paper_);
  // Lets NewPaper ask for the next paper's agreement.
  if (paper_entry_form::AgreementsOnPapers(kind_)) BaglantiNo = 0;
  // A collection takes a single paper here: the bordro is finished once the save has returned, and
  // no warning is shown.
  if (collection_) {
    CallLater([this] { FinishBordro(false); });
    return;
  }
  if (!warning_.isEmpty()) {
    const QString warning = std::exchange(warning_, {});
    // Keeps NewPaper from moving the focus before the message appears.
    warning_pending_ = true;
    // By the time this runs, SaveFromLastField may already have begun the next paper. That one is
    // cancelled, the bordro is opened under the number it was really stored with, and a new paper
    // is begun there.
    CallLater([this, warning] {
      warning_pending_ = false;
      ShowInfo(warning);
      if (papers_.State() == dsInsert) papers_.Cancel();
      OpenBordro(posted_bordro_);
      InsertPaper();
    });
  }
}

void TMusGiris::CheckDelete() {
  // A closed amount marks a paper that may not be changed, and so not deleted either.
  if (!amount_->isEnabled()) RaiseWarning(GetModulMessageText(1494, kChequesTexts));
  const QString bordro = papers_["SC_ALB_NO"].AsString();
  // While other papers remain, just this one goes; the questions below concern the bordro's last
  // paper.
  if (ReadBordroSummary(kind_, bordro).count > 1) return;
  if (!AskYesNo(GetModulMessageText(kDeleteLastPaper, kOwnChequesTexts))) Abort();
  if (!CheckDateLock(kind_, kPaperEntryProgram, LockOperation::kDelete,
                     {.date = papers_["SC_GIRTRH"].AsDateTime()}))
    Abort();
  if (CariKilitUyarisi(papers_["SC_VERENK"].AsString())) Abort();
  if (!AskYesNo(Text(kCancelBordro) + "\n" + Text(kAreYouSure))) Abort();
  // Set after the last question, so that a refusal at any step leaves an ordinary state behind.
  cancelled_ = true;
}

void TMusGiris::DeletePaper(const TDataSet::Event& delete_row) {
  // Without a cancellation the dataset deletes its row as usual; otherwise AlindiBordroSil takes
  // the place of that deletion.
  if (!cancelled_) return delete_row();
  try {
    AlindiBordroSil(papers_["SC_ALB_NO"].AsString(), table_, kind_, false);
  } catch (const std::exception& error) {
    // CheckDelete never clears this flag. Left standing after a failure, it would turn the
    // deletion of a single paper into the cancelling of its bordro.
    cancelled_ = false;
    ShowError(QString::fromUtf8(error.what()));
    Abort();
  }
}

void TMusGiris::PaperDeleted() {
  if (std::exchange(cancelled_, false)) {
    // Otherwise the new paper would take over the number and giver of the cancelled bordro.
    ForgetValues();
    old_bordro_.clear();
    first_of_bordro_ = true;
    completed_ = true;
    OpenBordro(CekSenNoBilgiOku(kind_).entry_bordro);
    // OpenBordro has already begun a paper if the bordro is empty; a second insert is needed only
    // when it found rows.
    if (papers_.State() != dsInsert) InsertPaper();
    return;
  }
  BordroDurumYaz(kind_, papers_["SC_ALB_NO"].AsString(), false);
}

void TMusGiris::SaveFromLastField() {
  Guarded([this] {
    // With nothing being edited, the key merely moves the focus.
    if (papers_.State() != dsBrowse) {
      // A refused save throws, so no new paper is begun and the entered values stay.
      papers_.Post();
      InsertPaper();
    }
    // On a carried bordro, the focus NewPaper has put off comes after this one and goes to the A
    // or C choice.
    SetFocus(bordro_);
  });
}
