/*
 * Forwards the dataset operations of scripts to a TXQuery that is either owned or borrowed. Nearly
 * all of them go through a Call, which installs the creator's session, hands changed SQL and key
 * lists to the dataset, and takes the dataset's own state back into the lists when it ends.
 * Posting with approval spans two calls: DoWorkPlaceBeforePost starts the task and leaves a
 * transaction open, the caller posts, and DoWorkPlaceAfterPost commits. The dataset's KavTransac
 * flag links the two.
 */
#include "scripting/query/common_query.h"

#include "core/baselib/messages.h"
#include "core/baselib/sql_dialect.h"
#include "core/rights/workflow_path.h"
#include "core/session/session.h"
#include "core/support/module_numbers.h"
#include "database/dataset/transaction.h"
#include "platform/base/text.h"
#include "services/workflow/row_policies.h"
#include "services/workflow/workflow_task.h"

namespace {

constexpr int kFirstCustomModule = 5000;
// Entries of a key list beyond this count are left out of the search: of 25 values the first 21
// are used.
constexpr int kMostKeyValues = 21;
constexpr int kNullKeyMark = 1;
constexpr char kPolicyPrefix[] = "KWIWFPLC_";

std::unique_ptr<TXQuery> NewEditableQuery() {
  auto query = std::make_unique<TXQuery>();
  query->SetCanEdit(true);
  query->AfterOpenOpr = aoFirst;
  return query;
}

void StartApproval(TXQuery& record, TWorkFlowTra task) {
  const bool inserting = record.RecStatus() == dsInsert;
  // A negative number counts as none: -1 becomes 0 and the record takes the number that Start
  // returns, while 57 is passed to the task and stays in the record.
  const int approval = inserting ? 0 : std::max(record["OnayNum"].AsInteger(), 0);
  task.ONAYNUMARASI = approval;
  task.DBOPTYPE = inserting ? wfOpInsert : wfOpUpdate;
  task.WFONTABLES = record.TableName;
  const int started = task.Start();
  if (approval == 0) record["OnayNum"] = started;
  record["OnayTipi"] = inserting ? "I" : "U";
}

}  // namespace

IKavCommonQueryEvents::~IKavCommonQueryEvents() = default;

TKavComQuery::Call::Call(TKavComQuery& object) : object_(object), session_(object.stack_global_) {
  object_.PushLists();
}

// The body runs before session_ is destroyed, so the lists are read back still inside the
// creator's session. The test is needed because the operation may have ended the dataset's life,
// and XQuery() throwing out of a destructor would end the program.
TKavComQuery::Call::~Call() {
  if (object_.query_) object_.PullLists();
}

TKavComQuery::TKavComQuery(TXQuery& query, IStackGlobal stack_global)
    : stack_global_(std::move(stack_global)), query_(&query) {
  Attach();
}

TKavComQuery::TKavComQuery(std::unique_ptr<TXQuery> query, IStackGlobal stack_global)
    : stack_global_(std::move(stack_global)), own_query_(std::move(query)), query_(own_query_.get()) {
  Attach();
}

TKavComQuery::TKavComQuery(IStackGlobal stack_global)
    : TKavComQuery(NewEditableQuery(), std::move(stack_global)) {}

TKavComQuery::~TKavComQuery() {
  // An owned dataset goes away together with its handlers. A borrowed one lives on, and its log
  // handler holds `this`, so it must be taken off here.
  if (own_query_ || !query_) return;
  XQuery().OnDoCustomLogQueryInfo = nullptr;
  if (events_) XQuery().OnRetrieveData = nullptr;
}

void TKavComQuery::Attach() {
  // When this Call ends, its pull loads the SQL and keys that the dataset already has into the
  // still empty lists.
  const Call query(*this);
  query->SetDirectLog(true);
  query->OnDoCustomLogQueryInfo = [this](QString& info) {
    if (CustomMdlNo < kFirstCustomModule) return;
    info =
        Session().GetExecutedSQLInfo(Session().Log_Tutulacak, CustomMdlNo, CustomPrgNo, "KWI", CustomCaption);
  };
}

TXQuery& TKavComQuery::XQuery() const {
  if (!query_) throw EDatabaseError("The dataset no longer exists");
  return static_cast<TXQuery&>(*query_);
}

void TKavComQuery::PushLists() {
  // exchange returns the lines last agreed on and records the current ones in the same step, so an
  // unchanged list does not set the dataset's SQL again.
  if (std::exchange(agreed_sql_lines_, sql_lines_) != sql_lines_) XQuery().SetSQL(sql_lines_.join("\r\n"));
  if (std::exchange(agreed_key_lines_, key_lines_) != key_lines_) XQuery().SetMasterFields(key_lines_);
}

void TKavComQuery::PullLists() {
  // The raw text is compared, so the lines are split anew only when the dataset's SQL has changed.
  // sql_lines_ is assigned in place because sql_ points to it.
  if (XQuery().SQL() != agreed_sql_)
    sql_lines_ = agreed_sql_lines_ = SplitLines(agreed_sql_ = XQuery().SQL());
  key_lines_ = agreed_key_lines_ = XQuery().MasterFields();
}

std::unique_ptr<TKavComQuery> TKavComQuery::Clone() {
  const Call query(*this);
  auto clone = std::make_unique<TKavComQuery>(query->Clone(), stack_global_);
  clone->XQuery().SetCanEdit(true);
  clone->XQuery().AfterOpenOpr = aoFirst;
  clone->XQuery().SetLog(query->Log());
  return clone;
}

TKavStrings& TKavComQuery::Get_SQL() {
  // This Call ends on return, before the script edits the list it is given. The edit therefore
  // waits in sql_lines_ until the PushLists of a later Call finds the difference.
  const Call agree(*this);
  return sql_;
}

TKavStrings& TKavComQuery::Get_MasterFields() {
  const Call agree(*this);
  return master_fields_;
}

// The temporary Call lives to the end of the full expression, so the session is in place while the
// dataset works and the lists are pulled afterwards. The other one-line operations rely on the
// same rule.
QString TKavComQuery::Get_Params(int index) { return Call(*this)->GetParams(index); }

void TKavComQuery::Set_Params(int index, const QString& value) { Call(*this)->SetParams(index, value); }

QString TKavComQuery::Get_FindValues(int index) { return Call(*this)->FindValues(index); }

TKavField TKavComQuery::Get_Fields(int index) { return TKavField(Call(*this)->Field(index)); }

TKavField TKavComQuery::FieldByName(const QString& name) { return TKavField(Call(*this)->FieldByName(name)); }

TKavFieldDefs TKavComQuery::Get_FieldDefs() { return TKavFieldDefs(*Call(*this)); }

void TKavComQuery::Set_CQEvents(std::shared_ptr<IKavCommonQueryEvents> events) {
  events_ = std::move(events);
  XQuery().OnRetrieveData = nullptr;
  // The bound handler holds its own shared pointer, which keeps the events object alive as long as
  // the dataset may call it.
  if (events_) XQuery().OnRetrieveData = std::bind_front(&IKavCommonQueryEvents::OnRetrieveData, events_);
}

void TKavComQuery::Open() { Call(*this)->RecParam({}); }

void TKavComQuery::Close() { Call(*this)->Close(); }

bool TKavComQuery::RecSQL(const QString& sql) { return Call(*this)->RecSQL(sql); }

void TKavComQuery::Execute(const QString& sql) { Call(*this)->Execute(sql); }

QString TKavComQuery::GetFilter() { return Call(*this)->GetFilter(); }

void TKavComQuery::MakeQueryUniDirect() { Call(*this)->MakeQueryUniDirect(); }

void TKavComQuery::First() { Call(*this)->First(); }

void TKavComQuery::Last() { Call(*this)->Last(); }

void TKavComQuery::NextEOFCheck(bool check_eof) { Call(*this)->Next(check_eof); }

void TKavComQuery::PriorBOFCheck(bool check_bof) { Call(*this)->Prior(check_bof); }

void TKavComQuery::MoveBy(int distance) { Call(*this)->MoveBy(distance); }

bool TKavComQuery::FindKey(const TKavStrings& key_values) {
  QVariantList values;
  for (int i = 0; i < std::min(key_values.Get_Count(), kMostKeyValues); ++i)
    values << (key_values.Get_Objects(i) == kNullKeyMark ? QVariant() : key_values.Get_Strings(i));
  return Call(*this)->FindKey(values);
}

void TKavComQuery::Insert() { Call(*this)->Insert(); }

void TKavComQuery::Edit() {
  const Call query(*this);
  if (query->TableName.trimmed().isEmpty() || query->MasterFields().isEmpty() || !query->Active()) return;
  // The first field may be an identity, which no update may name.
  query->Edit();
}

void TKavComQuery::Post() { Call(*this)->Post(); }

void TKavComQuery::Cancel() { Call(*this)->Cancel(); }

void TKavComQuery::Delete() { Call(*this)->Delete(); }

void TKavComQuery::SwitchMultiLogin(int program, int type, const QString& host, const QString& database,
                                    const QString& user, const QString& password) {
  // A number outside its enumeration throws before the dataset is asked to switch. The host comes
  // early in the script's argument order but last in the dataset's.
  Call(*this)->SwitchMultiLogin(CheckedEnum(program, npKavrel), CheckedEnum(type, dtAS400), database, user,
                                password, host);
}

void TKavComQuery::SwitchIPS(int program, int type, const QString& database, const QString& user,
                             const QString& password, int session_id) {
  Call(*this)->SwitchIPS(CheckedEnum(program, npKavrel), CheckedEnum(type, dtAS400), database, user, password,
                         QString::number(session_id));
}

void TKavComQuery::OpenForTest() { Call(*this)->OpenForTestConnection(); }

bool TKavComQuery::ConnectionTest() {
  try {
    OpenForTest();
  } catch (const Exception& error) {
    // The original message is kept below the general text, so the cause still reaches the user.
    throw Exception(GetModulMessageText(16836, kStockModule) + kLineBreak + error.Message());
  }
  return true;
}

QString TKavComQuery::DateTimeToDB(TDateTime value) {
  const Call session(*this);
  return DateToSQLStr(value);
}

QString TKavComQuery::FloatToDB(double value) {
  const Call session(*this);
  return FloatToSQLStr(value);
}

void TKavComQuery::DoWorkPlaceBeforePost(const QString& description, int module, int program) {
  const Call query(*this);
  if (!Session().WorkPlaceVarMi) return;
  // New records and edits of approved ones go on to approval. StartApproval marks a record "I" or
  // "U", so editing it again while it waits returns here without a second task.
  const bool inserting = query->RecStatus() == dsInsert;
  // "A" is an approved record; one that still waits keeps its task.
  if (!inserting && (query->RecStatus() != dsEdit || query->FieldByName("OnayTipi").AsChar(u'A') != u'A'))
    return;
  const QString path =
      ShowWorkflowPath({.user = Session().Kavrel_User,
                        .module = module,
                        .program = program,
                        .change = inserting ? WorkflowChange::kInsert : WorkflowChange::kUpdate,
                        .record = &*query,
                        .table = query->TableName});
  // Without a path there is nothing to approve, and the record is posted with no transaction from
  // here.
  if (path.trimmed().isEmpty()) return;

  if (!DBBeginTrans(query->DataBase())) Abort();
  query->KavTransac = true;
  try {
    StartApproval(*query,
                  {.PATHKODU = path, .MODULNO = module, .PROGRAMNO = program, .ILKACIKLAMA = description});
  } catch (...) {
    // The flag is cleared along with the rollback; left set, it would make DoWorkPlaceAfterPost
    // commit a transaction that is already gone.
    query->KavTransac = false;
    DBRollBackTrans(query->DataBase());
    throw;
  }
}

void TKavComQuery::DoWorkPlaceAfterPost() {
  const Call query(*this);
  // The exchange clears the flag as it reads it, so a second call, or one after a post that needed
  // no approval, commits nothing.
  if (Session().WorkPlaceVarMi && std::exchange(query->KavTransac, false)) DBCommitTrans(query->DataBase());
}

void TKavComQuery::AddWorkplacePolicy(const QString& table) {
  // Dropping first lets a repeated call replace the table's policy under this prefix.
  DropWorkplacePolicy(table);
  const Call session(*this);
  AddPolicy(table, kPolicyPrefix);
}

void TKavComQuery::DropWorkplacePolicy(const QString& table) {
  const Call session(*this);
  DropPolicy(table, kPolicyPrefix);
}
