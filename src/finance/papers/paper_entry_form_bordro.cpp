// The bordro of the paper: its number, a bordro extended by it, and its completion.
#include "controls/edits/custom_edit.h"
#include "core/baselib/messages.h"
#include "core/baselib/switches.h"
#include "core/baselib/warning.h"
#include "core/business/payments.h"
#include "core/modules/module_object.h"
#include "database/cache/parameter_cache.h"
#include "finance/papers/bordro_complete_form.h"
#include "finance/papers/paper_entry.h"
#include "finance/papers/paper_entry_form.h"
#include "finance/papers/paper_kinds.h"
#include "finance/papers/paper_numbers.h"

namespace {

constexpr int kRequired = 850;
constexpr int kEnteredElsewhere = 855;
constexpr int kAwaitsApproval = 1238;
constexpr int kAdviceTexts = 11;
constexpr int kBordroBeyondSeries = 1077;
constexpr int kCompleteBordro = 861;
constexpr int kBordroCompleted = 878;
constexpr int kBordroLeftOpen = 888;
constexpr int kReturnedPapers = 1001;

}  // namespace

void TMusGiris::BordroEntered() {
  bordro_on_enter_ = bordro_->Text().trimmed();
  bordro_entered_on_ = rows_shown_;
}

// A close given up puts back the bordro number that the paper had when the user entered the field. Once
// another paper or bordro is shown, that number is an older bordro's, and the paper keeps its own.
void TMusGiris::RestoreBordroNumber() {
  bordro_->DataLink().Reset();
  if (bordro_entered_on_ != rows_shown_ || bordro_on_enter_.isEmpty() || papers_.State() == dsBrowse) return;
  if (papers_["SC_ALB_NO"].AsString().trimmed() != bordro_on_enter_) papers_["SC_ALB_NO"] = bordro_on_enter_;
}

void TMusGiris::BordroLeft(bool by_user) {
  QString bordro = bordro_->Text().trimmed();
  if (bordro.isEmpty()) RaiseWarning(Text(kRequired));
  bordro = GetCekSenetSeri(bordro, kind_);
  if (bordro_->Text() != bordro) papers_["SC_ALB_NO"] = bordro;
  const bool changed = papers_.State() == dsInsert || bordro != papers_["SC_ALB_NO"].OldValue().toString();
  if (changed && BordroEnteredElsewhere(kind_, bordro)) {
    papers_["SC_ALB_NO"] = bordro_on_enter_;
    RaiseWarning(Text(kEnteredElsewhere));
  }
  // The number proposed to a new bordro that another clerk has taken meanwhile is not theirs to extend: the
  // paper draws a bordro number of its own when it is saved.
  const bool taken_meanwhile = papers_.State() == dsInsert && first_of_bordro_ && bordro == proposed_bordro_;
  const bool extended = !taken_meanwhile && BordroHasPapers(kind_, bordro);
  // Under workplaces a bordro whose papers another workplace keeps waiting for approval is not taken here.
  if (by_user && !extended && !taken_meanwhile && Session().WorkPlaceVarMi && BordroAwaitsApproval(bordro))
    RaiseWarning(GetModulMessageText(kAwaitsApproval, kAdviceTexts));
  if (by_user && extended) ReadMovementDescriptionsOnce(bordro);
  if ((by_user || !changed) && !extended && bordro > alb_ && bordro > carried_.bordro)
    RaiseWarning(Text(kBordroBeyondSeries));
  if (!by_user || !extended || (bordro == bordro_on_enter_ && !first_of_bordro_)) return;
  // The papers of an existing bordro are shown, and the next paper is added to it.
  first_of_bordro_ = false;
  old_bordro_ = bordro;
  ExtendBordro(bordro);
}

bool TMusGiris::BordroAwaitsApproval(const QString& bordro) const {
  TXQuery papers(TXQuery::SQLWithNoLock("SELECT ONAYTIPI FROM TBL" + table_) + " WHERE SC_ALB_NO = $0",
                 bordro);
  for (const auto& row : papers) {
    const QString type = row.Field(0).AsString().trimmed();
    if (!type.isEmpty() && !type.startsWith(u'A')) return true;
  }
  return false;
}

// The next paper of a bordro that has papers is begun on its last paper, as one begun on a saved paper is.
void TMusGiris::ExtendBordro(const QString& bordro) {
  TXQuery last(TXQuery::SQLWithNoLock("SELECT * FROM " + table_) + " WHERE SC_ALB_NO = $0 AND " +
                   Session().WhereXValue() + " ORDER BY SC_NO DESC",
               bordro);
  if (papers_.State() == dsInsert) papers_.Cancel();
  RememberValues(last);
  carried_.bordro = bordro;
  values_remembered_ = true;
  OpenBordro(bordro);
  if (papers_.State() != dsInsert) InsertPaper();
}

// The descriptions that an extended bordro's movements carry; those the user changed stay.
void TMusGiris::ReadMovementDescriptionsOnce(const QString& bordro) {
  if (haracikokundu || !GetCachedQuery(kind_ == kCustomerNotes ? PRM_MSEN : PRM_MCEK).Yes("SC_CARIDETAY"))
    return;
  haracikokundu = true;
  for (const QString& entry : ReadMovementDescriptions(kind_, bordro)) {
    if (!HasMovementDescription(HarAcikList, entry.section('=', 0, 0))) HarAcikList << entry;
  }
}

// The completion of the bordro, with its postings, runs on the completion form; a bordro that is not
// completed stays open on its last paper.
void TMusGiris::FinishBordro(bool ask) {
  const QString bordro = papers_["SC_ALB_NO"].AsString();
  const BordroSummary summary = ReadBordroSummary(kind_, bordro);
  if (summary.count <= 0) return;
  const QString branch = " AND " + Session().WhereXValue();
  if (QueryExists("SELECT 1 FROM " + table_ + " WHERE SC_ALB_NO = $0 AND YEDEK6 = 'E'" + branch, bordro)) {
    if (!AskYesNo(Text(kReturnedPapers))) return;
    ask = false;
  }
  const QString last =
      QueryString("SELECT MAX(SC_NO) FROM " + table_ + " WHERE SC_ALB_NO = $0" + branch, bordro);
  if (ask && !AskYesNo(Text(kCompleteBordro))) return;
  bool completed = false;
  try {
    const ParameterRow parameters = GetCachedQuery(kind_ == kCustomerNotes ? PRM_MSEN : PRM_MCEK);
    const auto letter = [&](const char* column) { return FirstCharOr(parameters.Text(column), u'H'); };
    BordroTamamlama completion;
    completion.isno = kEntryBordro;
    completion.belgeno = bordro;
    completion.mdl = kind_;
    completion.tnm = table_;
    completion.bag_no = BaglantiNo;
    completion.total = summary.amount;
    completion.from_quick_collection = collection_.has_value();
    completion.descriptions = HarAcikList;
    completion.do_warn = papers_.State() != dsInsert && papers_["GIRIS_BORDRO"].AsString() == "E";
    completion.prj = Session().Proje_Uygulamasi ? u'E' : u'H';
    completion.banka = u'E';
    completion.kayittar = letter("KAYIT_TAR");
    completion.taht = letter("SC_TAHTEMC_CARIDEN");
    completion.carid = letter("SC_CARIDETAY");
    completion.muhd = Session().Proje_Uygulamasi && summary.count > 1 ? u'E' : letter("SC_MUHDETAY");
    completion.sade_tl =
        letter("SADECE_TL") == u'H' &&
                QueryExists("SELECT 1 FROM " + table_ + " WHERE SC_ALB_NO = $0 AND DOVTIP > 0" + branch,
                            bordro)
            ? u'H'
            : u'E';
    completed = BordroTamamlamaFormuAc(completion);
  } catch (const std::exception& error) {
    ShowError(QString::fromUtf8(error.what()));
  }
  Session().SetKavrel_Modul(kind_);
  Session().SetKavrel_Program(kPaperEntryProgram);
  if (!completed) {
    OpenBordro(bordro);
    if (papers_.State() == dsInsert) papers_.Cancel();
    if (last.isEmpty() || !papers_.FindKey({last}))
      ShowInfo(Text(kBordroLeftOpen));
    else
      OldPaper();
    return;
  }
  ShowInfo(Text(kBordroCompleted));
  if (collection_) {
    completed_ = true;
    Close();
    return;
  }
  ForgetValues();
  completed_ = true;
  old_bordro_.clear();
  first_of_bordro_ = true;
  HarAcikList.clear();
  AciklamaDegistiMi = false;
  if (papers_.State() == dsInsert) papers_.Cancel();
  OpenBordro(CekSenNoBilgiOku(kind_).entry_bordro);
  if (papers_.State() != dsInsert) InsertPaper();
}
