/*
 * Deletes the SAYIM lines of one day in the session's branch, narrowed by optional warehouse,
 * account and project bounds. The exit handlers check codes while the user moves through the
 * fields, and Run then checks the date, asks for confirmation and builds a single DELETE from the
 * filled fields. The form stays open afterwards, so another day can be deleted.
 */
#include "stock/counts/screens/count_delete_form.h"

#include "controls/edits/screen.h"
#include "controls/lookups/lookup_button.h"
#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/modules/module_object.h"
#include "core/rights/date_locks.h"
#include "core/support/module_numbers.h"
#include "database/dataset/xquery.h"
#include "platform/ui/focus.h"
#include "stock/counts/screens/count_settings.h"

namespace {

// The date lock is asked under this number, whatever origin opened the form.
constexpr int kProgram = 82;

namespace msg {
constexpr int kDate = -93210;
constexpr int kFirstWarehouse = -93265;
constexpr int kLastWarehouse = -93266;
constexpr int kAccount = 587;
constexpr int kFirstProject = -93267;
constexpr int kLastProject = -93268;
constexpr int kAsk = 1043;
constexpr int kDone = 1029;
constexpr int kFailed = 1140;
constexpr int kOk = 896;
}  // namespace msg

const LookupRequest kAccountLookup{"CASABIT", {{"CARI_KOD", 587}, {"CARI_ISIM", 1044}}, 497};

LookupRequest WarehouseLookup() {
  return LookupRequest{"STOKDP", {{"DEPO_KODU", 556}, {"DEPO_ISMI", 646}}, 492}.Where(
      Session().WhereXValue());
}

// An empty field passes, because it means no bound. A number that is not a warehouse under the
// session's branch condition ends the exit handler with Abort, which throws.
void WarehouseLeft(TCustomEdit* edit) {
  if (edit->IsEmpty()) return;
  if (!QueryExists("SELECT DEPO_KODU FROM STOKDP WHERE " + Session().WhereXValue() + " AND DEPO_KODU = #0",
                   edit->AsInteger()))
    Abort();
}

}  // namespace

TSayimIptForm::TSayimIptForm(const FormOrigin& origin)
    : TKavForm(origin.program < 0 ? FormOrigin{kStockModule, kProgram} : origin) {}

void TSayimIptForm::BuildScreen() {
  const bool projects = Session().Proje_Uygulamasi;
  // Without the project option the project fields are hidden and stay empty, so Run adds no
  // project condition.
  SetContent(Column{
      Fields({
          {Label(msg::kDate), Date("SAYIM_TARIH").DateValue(Today()).As(date_)},
          {Label(msg::kFirstWarehouse), Integer("DEPO_KODU_BAS")
                                            .Width(6)
                                            .As(first_warehouse_)
                                            .Lookup(WarehouseLookup, "DepoRehberBtn1")
                                            .OnExit([this] { WarehouseLeft(first_warehouse_); })},
          {Label(msg::kLastWarehouse), Integer("DEPO_KODU_SON")
                                           .Width(6)
                                           .As(last_warehouse_)
                                           .Lookup(WarehouseLookup, "DepoRehberBtn2")
                                           .OnExit([this] { WarehouseLeft(last_warehouse_); })},
          {Label(msg::kAccount), Edit("CARI_KODU")
                                     .MaxLength(15)
                                     .As(account_)
                                     .Lookup(kAccountLookup, "CariRehberBtn")
                                     .OnExit([this] {
                                       if (!account_->IsEmpty() &&
                                           !QueryExists("SELECT CARI_KOD\nFROM CASABIT\nWHERE CARI_KOD = $0",
                                                        account_->Text().trimmed()))
                                         Abort();
                                     })},
          {Label(msg::kFirstProject),
           Edit("ProjeBas")
               .Width(15)
               .As(first_project_)
               .Visible(projects)
               .Lookup(CountProjectLookup(), "Reh_Proje1")
               .OnExit([this] { CountProjectLeft(first_project_, last_project_); })},
          {Label(msg::kLastProject), Edit("ProjeBit")
                                         .Width(15)
                                         .As(last_project_)
                                         .Visible(projects)
                                         .Lookup(CountProjectLookup(), "Reh_Proje2")
                                         .OnExit([this] { CountUpperProjectLeft(last_project_); })},
      }),
      Buttons{
          Button("tamambtn", msg::kOk, kbtnOk).Default().OnClick([this] { Run(); }),
          Button("iptalbtn", Msg(255, 25), kbtnCancel).OnClick([this] { Close(); }),
      },
  });
}

void TSayimIptForm::Run() {
  // The date is the one condition that the user cannot leave out, and the lock is asked for
  // deleting, not inserting. This check returns instead of aborting, with the focus put back on
  // the date.
  if (IsNoDate(date_->AsDate()) ||
      !CheckDateLock(kStockModule, kProgram, LockOperation::kDelete, {.date = date_->AsDate()})) {
    SetFocus(date_);
    return;
  }
  // The last point at which the user can stop: the statement runs right after it is built.
  if (!AskYesNo(GetMessageText(msg::kAsk))) return;
  // Branch and day are always in the condition; the rest can only narrow it further.
  QString sql = "DELETE FROM SAYIM WHERE " + Session().WhereXValue() + " AND (TARIH = \n" +
                DateToSQLLiteral(date_->AsDate()) + ")";
  // Both bounds are inclusive, so 2 and 5 delete the lines of warehouses 2 to 5, and 4 in both
  // fields deletes those of warehouse 4 alone. With just one field filled the range is open at the
  // other end. The test is for an empty field, not for zero.
  if (!first_warehouse_->IsEmpty())
    sql += "\nAND (DEPO_KODU >= " + QString::number(first_warehouse_->AsInteger()) + ")";
  if (!last_warehouse_->IsEmpty())
    sql += "\nAND (DEPO_KODU <= " + QString::number(last_warehouse_->AsInteger()) + ")";
  if (!account_->IsEmpty()) sql += "\nAND (CARI_KODU = " + SQLQuotedStr(account_->Text().trimmed()) + ")";
  // Projects are compared as text, not as numbers: P10 sorts before P2, so a range from P2 to P9
  // does not take it in.
  if (!first_project_->IsEmpty())
    sql += "\nAND (S_YEDEK1 >= " + SQLQuotedStr(first_project_->Text().trimmed()) + ")";
  if (!last_project_->IsEmpty())
    sql += "\nAND (S_YEDEK1 <= " + SQLQuotedStr(last_project_->Text().trimmed()) + ")";
  try {
    // All conditions are in one statement, so the database deletes the matching lines together or,
    // on an error, none of them.
    ExecuteSQL(sql);
    ShowError(msg::kDone);
  } catch (const Exception&) {
    // The user gets only the general failure message; the text of the exception is dropped.
    ShowError(msg::kFailed);
  }
}
