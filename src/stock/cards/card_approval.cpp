/*
 * Ties the saving of a stock card to workflow approval. The constructor works out from the stored
 * approval state which path the save must follow. After that at most one of Start and Continue
 * acts: Start opens a task when none is waiting, Continue moves on the one that is. Start sets
 * fields of the card, so it has to run before the card is posted. With WorkPlaceVarMi off the path
 * stays empty and both do nothing.
 */
#include "stock/cards/card_approval.h"

#include "core/baselib/messages.h"
#include "core/baselib/switches.h"
#include "core/modules/module_object.h"
#include "core/rights/workflow_path.h"
#include "database/dataset/xquery.h"
#include "platform/base/variant.h"
#include "services/workflow/workflow_task.h"
#include "stock/cards/stock_card.h"

namespace {

// ONAYTIPI
constexpr char kApproved = 'A';
constexpr char kNewCardWaits = 'I';
constexpr char kChangeWaits = 'U';

constexpr int kProgramName = 17;
constexpr int kStockCode = 506;

QString FindPath(TXQuery& card, int user, bool is_new) {
  return ShowWorkflowPath({user, kStockModule, kStockCardProgram,
                           is_new ? WorkflowChange::kInsert : WorkflowChange::kUpdate, &card, card.TableName})
      .trimmed();
}

}  // namespace

CardApproval::CardApproval(TXQuery& card) {
  if (!GV().WorkPlaceVarMi) return;
  // The stored values: a save that failed may have left its own in the fields.
  const bool is_new = card.State() == dsInsert;
  // An empty stored ONAYTIPI counts as approved.
  const QChar state = is_new ? kApproved : FirstCharOr(VarToStr(card["ONAYTIPI"].OldValue()), kApproved);
  number_ = is_new ? 0 : card["ONAYNUM"].OldValue().toInt();

  if (state == kApproved) {
    path_ = FindPath(card, GV().Kavrel_User, is_new);
  } else if (number_ > 0) {
    waiting_ = WFObjProcess::PrepareUserWorkPath(number_);
    // A waiting card follows the path of the task's first user, not of whoever saves now. The
    // stored 'I' keeps it on the path for new cards, although the card itself is no longer being
    // inserted.
    if (waiting_->first_user > 0) path_ = FindPath(card, waiting_->first_user, state == kNewCardWaits);
  }
}

void CardApproval::Start(TDataSet& card) const {
  if (path_.isEmpty() || waiting_) return;
  const bool is_new = card.State() == dsInsert;
  TWorkFlowTra task{.PATHKODU = path_,
                    .ONAYNUMARASI = number_,
                    .MODULNO = kStockModule,
                    .PROGRAMNO = kStockCardProgram,
                    .DBOPTYPE = is_new ? wfOpInsert : wfOpUpdate,
                    .WFONTABLES = "TblStSabit"};
  task.ILKACIKLAMA = task.GetUpdInsValue() + '[' + GetMessageText(kProgramName) + "] " +
                     GetMessageText(kStockCode) + ':' + card["STOK_KODU"].AsString();
  // The constructor reads this number back at the next save to find the waiting task.
  card["ONAYNUM"] = task.Start();
  card["ONAYTIPI"] = is_new ? kNewCardWaits : kChangeWaits;
}

void CardApproval::Continue() const {
  if (!path_.isEmpty() && waiting_) WFObjProcess::CheckAndUpdatePath(path_, number_, *waiting_);
}

void WithdrawCardApproval(const TDataSet& card) {
  const int number = card["ONAYNUM"].AsInteger();
  // A number of 0 means that no task was ever started for the card.
  if (GV().WorkPlaceVarMi && number > 0) TWorkFlowTra::DeleteCondition(number);
}
