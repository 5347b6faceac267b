// Saving the older price screen's grid, and the approver's decisions on it.

#include "core/baselib/messages.h"
#include "core/baselib/numbers.h"
#include "core/baselib/sql_dialect.h"
#include "core/baselib/warning.h"
#include "core/rights/program_rights.h"
#include "core/rights/workflow_path.h"
#include "core/session/session.h"
#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "platform/base/format.h"
#include "services/workflow/object_process.h"
#include "stock/pricing/older/older_price_screen.h"

namespace {

namespace msg {
constexpr int kSaved = 2132;
constexpr int kNotSaved = 2133;
constexpr int kPriceRow = 2107;
constexpr int kStock = 506;
constexpr int kNoInsertRight = -1343;
constexpr int kNoUpdateRight = -1344;
constexpr int kDecisionFailed = 2473;
constexpr int kDecisionsSaved = 2474;
}  // namespace msg

constexpr int kModule = 4;
// Approvals are filed under this program whichever type of screen saves the row, while
// RequireRight tests the program the session is running.
constexpr int kApprovalProgram = 336;
// The rights' bits.
constexpr int kInsertRight = 2;
// The rights are a bit mask: a value of 6 allows both inserting and updating, a value of 2
// inserting only.
constexpr int kUpdateRight = 4;
// A letter's position here is cast to TWFDurum in ApplyStatus, so B stands for 0 and O for 1. The
// order has to stay in step with that enumeration.
constexpr char kDecisionLetters[] = "BORGSNIM";

QString Quoted(TDateTime date) { return SQLQuotedStr(DateToSQLStr(date)); }

// A price cell as stored: thousands separators skipped, what cannot be read counts 0.
double PriceOf(const QString& text) { return StrToFloatSafe(text.trimmed()); }

// The exception leaves the row loop of SavePrices before its commit, so one refused row stops the
// whole save. The message ends with module and program, for example 4:280.
void RequireRight(int bit, int message) {
  const int program = Session().Kavrel_Program;
  if ((GetUserProgramRights(kModule, program) & bit) == 0)
    throw EKavrelWarning(GetMessageText(message) + " " + QString::number(kModule) + ":" +
                         QString::number(program));
}

}  // namespace

// All rows and both sides go into one transaction, so either the whole grid is stored or none of
// it. On an error the transaction is destroyed before the handler runs, and is no longer open
// while the message waits for the user.
bool OlderPriceScreen::SavePrices(PriceCells& cells, QChar kind, const OlderPriceProgress& progress) {
  const int last = cells.RowCount() - 1;
  try {
    Transaction transaction;
    for (int row = 1; row <= last; ++row) {
      if (progress) progress(row, last);
      // Kind T writes every row that has a stock code, kind D only those marked with "1" in
      // Fiktif. That column exists only outside an approval.
      if (kind != u'T' && kind != u'D') continue;
      if (kind == u'D' && cells.Cell(at_.Fiktif, row) != "1") continue;
      if (StockOf(cells, row).isEmpty()) continue;  // the empty row of an empty grid
      if (HasPurchaseSide(type_)) SavePriceSide(cells, row, u'A');
      if (HasSalesSide(type_)) SavePriceSide(cells, row, u'S');
    }
    transaction.Commit();
  } catch (const Exception& error) {
    if (progress) progress(0, 0);
    ShowInfo(GetMessageText(msg::kNotSaved) + kLineBreak + error.Message());
    return false;
  }
  if (progress) progress(0, 0);
  ShowInfo(msg::kSaved);
  // The marks are cleared only after the commit. After a failed save they are still there, so
  // saving the changed rows again picks up the same ones.
  for (int row = 1; row <= last; ++row)
    if (at_.Fiktif != OlderPriceColumns::kNoColumn && cells.Cell(at_.Fiktif, row) == "1")
      cells.SetCell(at_.Fiktif, row, "0");
  changed_ = false;
  return true;
}

// Stores one side of one grid row, as an update if a row with the same key exists and as an insert
// otherwise. It opens no transaction of its own and relies on the one in SavePrices.
void OlderPriceScreen::SavePriceSide(const PriceCells& cells, int row, QChar side) {
  const OlderSideColumns& at = at_.Side(side);
  const QString code = StockOf(cells, row);
  const std::optional<TDateTime> start = TryStrToDate(cells.Cell(at_.BasTar, row).trimmed());
  if (!start) throw EConvertError("'" + cells.Cell(at_.BasTar, row) + "' is not a valid date");
  // An end that is empty or cannot be read is stored as NULL. The start has no such fallback
  // because it is part of the key.
  const std::optional<TDateTime> end = TryStrToDate(cells.Cell(at.BitTar, row).trimmed());
  const QString group = options_.group.trimmed();
  const QString end_text = end ? Quoted(*end) : QString("NULL");

  std::array<double, 4> prices{};
  for (int n = 0; n < 4; ++n) {
    prices[n] = PriceOf(cells.Cell(at.Fiyat[n], row));
    // The ratio mark is stored as the sign: 0.8 with a tick in T/O becomes -0.8, and a value that
    // is already negative stays as it is. Price 1 has no mark and is skipped.
    if (n > 0 && prices[n] >= 0 && cells.Cell(at.TO[n], row) == "1") prices[n] = -prices[n];
  }
  const int currency = TryStrToInt(cells.Cell(at.DovTip, row).trimmed()).value_or(0);
  // The same condition serves the lookup and the update, so both must mean the same row. The end
  // date is not part of it, so a new end updates the row, whereas a new start looks for another
  // row and leaves the earlier one in place.
  const QString key =
      " WHERE STOKKODU = " + SQLQuotedStr(code) + " AND BASTAR = " + Quoted(*start) +
      " AND A_S = " + SQLQuotedStr(QString(side)) +
      (group.isEmpty() ? QString(" AND FIYATGRUBU IS NULL") : " AND FIYATGRUBU = " + SQLQuotedStr(group));
  const bool workplaces = Session().WorkPlaceVarMi;
  const QString user = QString::number(Session().Kavrel_User);
  TXQuery existing;
  existing.RightChecking = false;
  existing.RecSQL(" SELECT * FROM STOKFIATEKR " + key);
  if (existing.Found()) {
    RequireRight(kUpdateRight, msg::kNoUpdateRight);
    int number = existing["ONAYNUM"].AsInteger();
    QString state = existing["ONAYTIPI"].AsString();
    // This has to run before the statement is built, because it may replace the state and number
    // that are written with the prices.
    StartPriceApproval(false, number, state, code, existing);
    QString sql = " UPDATE TBLSTOKFIAT SET  FIYAT1 = " + FloatToSQLStr(prices[0]) +
                  ", FIYAT2 = " + FloatToSQLStr(prices[1]) + ", FIYAT3 = " + FloatToSQLStr(prices[2]) +
                  ", FIYAT4 = " + FloatToSQLStr(prices[3]) +
                  ", FIYATDOVIZTIPI = " + QString::number(currency) + ", BITTAR = " + end_text +
                  ", DEGISIKLIKKULLID = " + user + ", DEGISIKTAR = " + Quoted(Today()) +
                  ", ISLETME_KODU = -1, SUBE_KODU = -1";
    if (workplaces) sql += ", ONAYTIPI = " + SQLQuotedStr(state) + ", ONAYNUM = " + QString::number(number);
    ExecuteSQL(sql + key);
    return;
  }
  RequireRight(kInsertRight, msg::kNoInsertRight);
  int number = 0;
  QString state;
  StartPriceApproval(true, number, state, code, existing);
  QString columns =
      "INSERT INTO TBLSTOKFIAT "
      "(STOKKODU,A_S,FIYAT1,FIYAT2,FIYAT3,FIYAT4,FIYATDOVIZTIPI,BASTAR,BITTAR,FIYATGRUBU,"
      "KAYITKULLID,KAYITTAR,ISLETME_KODU,SUBE_KODU";
  // The values must follow the column list one by one. The closing bracket is added last, so that
  // the approval pair can still be appended to both texts.
  QString values = ") VALUES (" + SQLQuotedStr(code) + "," + SQLQuotedStr(QString(side)) + "," +
                   FloatToSQLStr(prices[0]) + "," + FloatToSQLStr(prices[1]) + "," +
                   FloatToSQLStr(prices[2]) + "," + FloatToSQLStr(prices[3]) + "," +
                   QString::number(currency) + "," + Quoted(*start) + "," + end_text + "," +
                   (group.isEmpty() ? QString("NULL") : SQLQuotedStr(group)) + "," + user + "," +
                   Quoted(Today()) + ",-1,-1";
  if (workplaces) {
    columns += ",ONAYTIPI,ONAYNUM";
    values += "," + SQLQuotedStr(state) + "," + QString::number(number);
  }
  ExecuteSQL(columns + values + ")");
}

// Number and state go in as the row has them and come back as they are to be stored. They stay
// untouched without workplaces, for a row that is already waiting, and where no approval path
// applies.
void OlderPriceScreen::StartPriceApproval(bool insert, int& number, QString& state, const QString& stock,
                                          TXQuery& record) {
  if (!Session().WorkPlaceVarMi) return;
  // A row that waits for an approval already keeps its state and number.
  if (!insert && !state.isEmpty() && !state.startsWith(u'A')) return;
  const QString path = ShowWorkflowPath({.user = Session().Kavrel_User,
                                         .module = kModule,
                                         .program = kApprovalProgram,
                                         .change = insert ? WorkflowChange::kInsert : WorkflowChange::kUpdate,
                                         .record = &record,
                                         .table = "STOKFIATEKR"})
                           .trimmed();
  // Without a path no approval is needed, and a row that was approved keeps its A.
  if (path.isEmpty()) return;
  TWorkFlowTra task;
  task.PATHKODU = path;
  task.MODULNO = kModule;
  task.PROGRAMNO = kApprovalProgram;
  // A row approved before under number 52, say, is sent round again under 52. Only a row without a
  // number takes the one that Start returns.
  if (!insert && number > 0) task.ONAYNUMARASI = number;
  task.DBOPTYPE = insert ? wfOpInsert : wfOpUpdate;
  task.ILKACIKLAMA = task.GetUpdInsValue() + "[" + GetMessageText(msg::kPriceRow) + "] " +
                     GetMessageText(msg::kStock) + ":" + stock;
  task.WFONTABLES = "TBLSTOKFIAT";
  const int started = task.Start();
  if (number < 1) number = started;
  state = insert ? "I" : "U";
}

// Overwrites the statuses already chosen on single rows too. Only the cells change; nothing is
// decided until ApplyStatuses runs.
void OlderPriceScreen::SetAllStatuses(PriceCells& cells, const QString& letter) {
  if (letter.isEmpty()) return;
  for (int row = 1; row < cells.RowCount(); ++row) cells.SetCell(at_.Durumu, row, letter);
}

// Unlike SavePrices, each decision has its own transaction in ApplyStatus, so a failing row does
// not undo the ones before it. The closing message is set only when no row has failed.
bool OlderPriceScreen::ApplyStatuses(PriceCells& cells, const OlderPriceProgress& progress) {
  const int last = cells.RowCount() - 1;
  bool failed = false;
  for (int row = 1; row <= last; ++row) {
    if (progress) progress(row, last);
    const QString status = cells.Cell(at_.Durumu, row).trimmed();
    // B means still waiting, so such a row, like one without a status, is left undecided.
    if (status.isEmpty() || status == "B") continue;
    try {
      ApplyStatus(StrToIntSafe(cells.Cell(at_.OnayNum, row)), status, cells.Cell(at_.Aciklama, row));
    } catch (const Exception& error) {
      // The other decisions still go; the list is read again once they have.
      ShowInfo(GetMessageText(msg::kDecisionFailed) + kLineBreak + error.Message());
      failed = true;
    }
  }
  if (progress) progress(0, 0);
  if (failed) return false;
  closing_message_ = GetMessageText(msg::kDecisionsSaved);
  return true;
}

// Finds the task by approval number, user and state B. Repeating a decision that went through does
// nothing, because its row has left state B.
void OlderPriceScreen::ApplyStatus(int number, const QString& status, const QString& description) {
  TXQuery task;
  task.SetSQL("Select * From WorkFlowTra Where " + Session().WhereXValue() +
              " And KullaniciNo=" + QString::number(Session().Kavrel_User) +
              " And Durumu=" + SQLQuotedStr("B") + " And ONAYNUMARASI=" + QString::number(number));
  task.SetTable("TBLWORKFLOWTRA", {"INCKEYNO"});
  task.RightChecking = false;
  task.Open();
  // Without a waiting row of this user there is nothing to decide.
  if (!task.Found()) return;
  // The effect of the decision and the task's new status are committed together. If the decision
  // throws, the commit is not reached and ApplyStatuses reports the error for this row.
  Transaction transaction;
  task.Edit();
  // Set before ObjProcess is called, so that the record handed to it already carries the
  // approver's text.
  task["ACIKLAMA"] = description;
  // The engine refuses a row that no longer waits, so the row takes its new status after the decision.
  WFObjProcess::ObjProcess(static_cast<TWFDurum>(int(QString(kDecisionLetters).indexOf(status))), task);
  task["DURUMU"] = status;
  task.Post();
  transaction.Commit();
}
