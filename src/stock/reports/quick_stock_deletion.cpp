/*
 * Finds the stock cards of the chosen range that four tables of lines do not name, and deletes
 * them one at a time. RaporBtn1Click asks first, resets the results of the last run, then hands
 * each candidate code to Delete and ends with ShowOutcome. Delete leaves its results in the error
 * memo, the counter and the configuration flag, and ShowOutcome picks its message from these
 * three, so they must be reset before the loop starts.
 */
#include "stock/reports/quick_stock_deletion.h"

#include <QScopeGuard>
#include <QStatusBar>

#include "controls/edits/memo.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "database/driver/internal_log.h"
#include "platform/base/exception.h"

namespace {

namespace msg {
constexpr int kWillDelete = 2493;
constexpr int kCouldNotDelete = 2494;
constexpr int kGoOn = 2495;
constexpr int kDeletedByRun = 2496;
constexpr int kDone = 2497;
constexpr int kSomeLeft = 2498;
constexpr int kSeeErrors = 2499;
constexpr int kDeleting = 2501;
constexpr int kStockCode = 506;
constexpr int kContinue = -603;
constexpr int kError = -188;
constexpr int kAskOnError = -92903;
constexpr int kErrors = -92904;
}  // namespace msg

// The card that stands for every configured stock; it is never deleted.
constexpr char kConfigurationStock[] = "KONFIG";
// The deletions run on a session of their own, beside the open list of candidates.
constexpr char kDeletionSession[] = "9999";

}  // namespace

TFrmHareketsizStokSil::TFrmHareketsizStokSil(const FormOrigin& origin) : TStokRap_OnSorguForm(origin) {}

Node TFrmHareketsizStokSil::GeneralPage() {
  return Column{Fields({{Check("chkWarning", msg::kAskOnError).As(chkWarning)}}), Spacer()};
}

// The error page goes after the inherited pages. It has to exist before FormReady, which hides it
// without a null test.
std::vector<PageNode> TFrmHareketsizStokSil::OwnPages() {
  std::vector<PageNode> pages = TStokRap_OnSorguForm::OwnPages();
  pages.push_back(Page(msg::kErrors, Memo("mmError").Unbound().ReadOnly().As(mmError))
                      .Name("TsErrorList")
                      .As(TsErrorList));
  return pages;
}

void TFrmHareketsizStokSil::FormReady() {
  TStokRap_OnSorguForm::FormReady();
  // These two inherited controls may be absent, so each is tested before it is hidden.
  if (tsOlcek) tsOlcek->SetTabVisible(false);
  if (cbSadeceEsnekStok) cbSadeceEsnekStok->setVisible(false);
  TsErrorList->SetTabVisible(false);
}

QString TFrmHareketsizStokSil::CandidateQuery() const {
  TXQuery query;
  query.AddSQL("SELECT STOK_KODU FROM TBLSTSABIT STSABIT");
  KisitStokKoduGrupKoduKod1Kod2(query, false);
  // A line without a stock code must not make a NOT IN test empty for every stock.
  const QString f = SQLIsNullFuncName();
  const QString e = SQLValueLiteral({}, ftString, true);
  // The first test opens the WHERE clause itself when the range has set no restriction; the three
  // tests after it can then join with AND in either case.
  query.AddSQL(KlasikKisitVarMi() ? " AND" : " WHERE");
  query.AddSQL(" STOK_KODU NOT IN ( SELECT " + f + "( STOK_KODU ," + e + ") FROM TBLSTHAR ) ");
  query.AddSQL(" AND STOK_KODU NOT IN ( SELECT " + f + "( STOK_KODU ," + e + ") FROM TBLSIPATRA ) ");
  query.AddSQL(" AND STOK_KODU NOT IN ( SELECT " + f + "( STOKKODU ," + e + ") FROM TBLSEVKTRA ) ");
  query.AddSQL(" AND STOK_KODU NOT IN ( SELECT " + f + "( STOK_KODU ," + e + ") FROM TBLTEKLIFTRA ) ");
  return query.SQL();
}

void TFrmHareketsizStokSil::RaporBtn1Click() {
  if (!AskYesNo(GetMessageText(msg::kWillDelete) + kLineBreak + GetMessageText(msg::kContinue))) return;
  // The form can run more than once. Error text left from an earlier run would make ShowOutcome
  // report failures for a run that had none.
  TsErrorList->SetTabVisible(false);
  mmError->Clear();
  deleted_ = 0;
  configuration_met_ = false;

  TXQuery candidates;
  candidates.SetSQL(CandidateQuery());
  candidates.Open();
  if (candidates.Found()) {
    TXQuery deletion;
    deletion.SetIPSSessionId(kDeletionSession);
    // The guard clears the status bar however the block is left, by the end of the loop, a stop or
    // an exception, and before ShowOutcome opens its message.
    const auto clear_status = qScopeGuard([this] {
      StatusBarInfo->clearMessage();
      StatusBarInfo->hide();
    });
    StatusBarInfo->show();
    for (const auto& row : candidates)
      if (!Delete(deletion, row.Field(0).AsString())) break;
  }
  candidates.Close();
  ShowOutcome();
}

bool TFrmHareketsizStokSil::Delete(TXQuery& deletion, const QString& code) {
  // The configuration card is left alone without a word, and the errors listed so far stay.
  if (code == kConfigurationStock) {
    configuration_met_ = true;
    return true;
  }
  StatusBarInfo->showMessage(code + GetMessageText(msg::kDeleting));
  // The loop does not go back to the event loop between cards, so the bar is painted at once to
  // show the current code.
  StatusBarInfo->repaint();
  try {
    deletion.Execute(FormatSQL("DELETE FROM TBLSTSABIT WHERE STOK_KODU = $0", code));
    WriteInternalLog("TBLSTSABIT", code + ' ' + GetMessageText(msg::kDeletedByRun));
    ++deleted_;
    return true;
  } catch (const Exception& error) {
    // A refused deletion is caught here for its own card, so the run can go on with the next one.
    // The code and the reason are listed whether or not the user is asked.
    const QString stock = GetMessageText(msg::kStockCode) + " : " + code;
    const QString reason = GetMessageText(msg::kError) + " : " + error.Message();
    mmError->appendPlainText(stock);
    mmError->appendPlainText(reason);
    if (!chkWarning->Checked()) return true;
    // An answer of No is what stops the run; any other result goes on.
    return ShowMesaj(
               QStringList{GetMessageText(msg::kCouldNotDelete), stock, reason, GetMessageText(msg::kGoOn)}
                   .join(kLineBreak),
               mkQuestion) != maNo;
  }
}

void TFrmHareketsizStokSil::ShowOutcome() {
  // One listed error outweighs any number of deletions: with 5 cards deleted and 1 refused, the
  // error page is shown and not the closing message.
  if (!mmError->toPlainText().isEmpty()) {
    ShowMesaj(GetMessageText(msg::kSomeLeft) + kLineBreak + GetMessageText(msg::kSeeErrors), mkError);
    TsErrorList->SetTabVisible(true);
    OnSorguPCont->SetActivePage(TsErrorList);
  } else if (deleted_ > 0 || !configuration_met_) {
    // Only the configuration card was found: there was nothing to delete.
    ShowMesaj(GetMessageText(msg::kDone), mkError);
  }
}
