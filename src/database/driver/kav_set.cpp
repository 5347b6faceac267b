/*
 * Runs the life cycle of a dataset around steps that derived classes supply, such as fetching rows
 * and reacting to new connection settings. Opening fires BeforeOpen, checks the settings, runs the
 * text, then fires AfterOpen and calls DoAfterOpen; closing follows a similar fixed order. Changes
 * to the text or the connection settings close the dataset first, so open rows always belong to
 * the current values. Database errors raised through RaiseDBError are kept in LastErr and leave as
 * translated exceptions.
 */
#include "database/driver/kav_set.h"

#include "core/baselib/messages.h"
#include "core/baselib/siblings.h"
#include "core/session/session.h"
#include "database/driver/connection.h"
#include "database/driver/logged_calls.h"
#include "platform/base/char_search.h"
#include "platform/base/scope_exit.h"
#include "platform/base/string_list.h"
#include "platform/base/text.h"
#include "platform/data/data_source.h"
#include "platform/ui/wait_cursor.h"

namespace {

constexpr int kAskDelete = -1398;
constexpr int kDatabaseNameMissing = -1409;

}  // namespace

QString OptionLine(TXQOption option) {
  switch (option) {
    case xqoExternalDeleteSupport:
      return "--XQueryOptionExternalDeleteSupport";
    case xqoNoDovizConvert:
      return "--XQueryOptionNoDovizConvert";
    case xqoSelectedFields:
      return "--XQueryOptionSelectedFields";
    case xqoNone:
      break;
  }
  return {};
}

// The owner decides three defaults: with one, the dataset asks before deleting, logs its writes
// and lets controls edit it; without one, all three are off.
TXKavSet::TXKavSet(QObject* owner)
    : TDataSet(owner), DeleteWarning(owner != nullptr), log_(owner != nullptr), can_edit_(owner != nullptr) {
  null_reads_empty_ = true;
}

void TXKavSet::SetSQL(const QString& sql) {
  Close();
  sql_ = sql;
}

void TXKavSet::AddSQL(const QString& line) {
  Close();
  if (!sql_.isEmpty()) sql_ += kLineBreak;
  sql_ += line;
}

bool TXKavSet::GetOptions(TXQOption option) const {
  if (option == xqoNone) return false;
  // An option is a comment line: a text without "--" has none. Its first character is searched for many
  // characters at a time.
  const QStringView text(sql_);
  // A single minus, as in "A - B", does not count; the search goes on behind it. Only at the first
  // "--" is the text split into lines, and that one search for the whole option line settles the
  // answer.
  for (qsizetype at = IndexOfChar(text, u'-'); at >= 0 && at + 1 < text.size();
       at = IndexOfChar(text, u'-', at + 1))
    if (text[at + 1] == u'-') return IndexOfText(SplitLines(sql_), OptionLine(option)) >= 0;
  return false;
}

void TXKavSet::SetOptions(TXQOption option, bool value) {
  // An option that already stands as asked returns here, so the dataset stays open and no line is
  // added twice.
  if (option == xqoNone || GetOptions(option) == value) return;
  if (value) return AddSQL(OptionLine(option));
  QStringList lines = SplitLines(sql_);
  lines.removeIf([&](const QString& line) { return SameText(line, OptionLine(option)); });
  SetSQL(lines.join(kLineBreak));
}

// The empty texts clear any earlier lock, so a plain Open, also the one in ReFresh, locks nothing.
void TXKavSet::Open() { Open({}, {}); }

void TXKavSet::Open(const QString& lock_table, const QString& lock_condition) {
  lock_table_ = lock_table.trimmed();
  lock_condition_ = lock_condition.trimmed();
  if (Active()) return;
  const TimingLine timing("[SQL]", sql_, [this] { return GetParamsText(); });
  // The look-ups of the rules are many and short; a cursor that changed for each would only flicker.
  const WaitCursor cursor(parent() && ShowsWaitCursor());
  Fire(BeforeOpen);
  DoBeforeOpen();
  OpenCursor();
}

void TXKavSet::DoBeforeOpen() {
  LastErr = {};
  found_ = false;
  // Skipped during a refresh, since the dataset was open a moment before.
  if (!refreshing_ && database_type_ == dtMsSQL && database_name_.trimmed().isEmpty())
    RaiseDBError(GetMessageText(kDatabaseNameMissing));
}

void TXKavSet::OpenCursor() {
  try {
    InternalOpen();
    // No fields means that the text was a statement rather than a query: it has run, and the
    // dataset closes without AfterOpen or DoAfterOpen.
    if (FieldCount() == 0) return CloseCursor();
    // The controls hear of the open dataset when it has reached its row.
    SetStateQuietly(dsBrowse);
    Fire(AfterOpen);
    // An AfterOpen handler may have closed the dataset, and then there is no row to stand on.
    if (Active()) DoAfterOpen();
  } catch (...) {
    // Closes directly rather than through Close, so a failed opening fires neither BeforeClose nor
    // AfterClose.
    CloseCursor();
    throw;
  }
}

void TXKavSet::Close() {
  if (!Active()) return;
  Fire(BeforeClose);
  CloseCursor();
  DoAfterClose();
  Fire(AfterClose);
}

void TXKavSet::CloseCursor() {
  SetState(dsInactive);
  InternalClose();
}

void TXKavSet::ReFresh() {
  if (!Active()) return;
  // The rollback restores the flag even when closing or opening throws.
  const QScopedValueRollback refreshing(refreshing_, true);
  Close();
  Open();
}

void TXKavSet::Next() {
  if (!Eof()) Fetch(foNext);
}

void TXKavSet::Prior() {
  if (!Bof()) Fetch(foPrior);
}

void TXKavSet::Next(bool check_eof) {
  Next();
  if (check_eof && Eof()) Last();
}

void TXKavSet::Prior(bool check_bof) {
  Prior();
  if (check_bof && Bof()) First();
}

TDataSetState TXKavSet::RecStatus() const { return State() == dsEdit && !Modified() ? dsBrowse : State(); }

bool TXKavSet::IsExtraField(const QString& field_name) const { return IsExtraField(FieldByName(field_name)); }

bool TXKavSet::IsExtraField(const TField& field) {
  return field.Tag == kExtraFieldTag && field.FieldKind() == fkInternalCalc && field.DisplayLabel == u"EXTRA";
}

template <typename Value>
void TXKavSet::ChangeConnectionSetting(Value& setting, const Value& value) {
  if (setting == value) return;
  // Closing comes before the assignment, so BeforeClose handlers and the closing steps still see
  // the old setting; derived classes hear of the change only once the new value is in place.
  Close();
  setting = value;
  ConnectionSettingsChanged();
}

void TXKavSet::SetDataBaseName(const QString& name) { ChangeConnectionSetting(database_name_, name); }

void TXKavSet::SetDataBaseType(TDataBaseType type) { ChangeConnectionSetting(database_type_, type); }

void TXKavSet::SetUserName(const QString& name) { ChangeConnectionSetting(user_name_, name); }

void TXKavSet::SetPassWord(const QString& password) { ChangeConnectionSetting(password_, password); }

void TXKavSet::SetKavrelProgram(TKavrelProgram program) { ChangeConnectionSetting(program_, program); }

void TXKavSet::SetDBHostName(const QString& host) { ChangeConnectionSetting(host_name_, host); }

void TXKavSet::SetIPSSessionId(const QString& id) { ChangeConnectionSetting(session_id_, id); }

QString TXKavSet::DBHostName() const {
  return host_name_.trimmed().isEmpty() ? Session().DB_HostName : host_name_;
}

QString TXKavSet::IPSSessionId() const { return session_id_.isEmpty() ? DefaultIPSSessionId() : session_id_; }

void TXKavSet::SetLog(bool log) {
  if (log == log_) return;
  Close();
  log_ = log;
}

void TXKavSet::SetDirectLog(bool log) { log_ = log && Session().Log_Tutulacak; }

TDataSource* TXKavSet::DataSource() const { return static_cast<TDataSource*>(master_source_.data()); }

void TXKavSet::SetDataSource(TDataSource* source) {
  // Walks up the chain of masters. If A has B as master, giving B a source on A reaches B again
  // through A, and the call leaves the old source as it was. A null source skips the walk and
  // unlinks the dataset.
  for (const TDataSource* link = source; link;) {
    if (link->DataSet() == this) return;
    const auto* master = dynamic_cast<const TXKavSet*>(link->DataSet());
    link = master ? master->DataSource() : nullptr;
  }
  master_source_ = source;
}

void TXKavSet::ConfirmDelete() const {
  if (!DeleteWarning) return;
  const TMessageAnswer answer = ShowMesaj(GetMessageText(kAskDelete), mkQuestion);
  if (answer == maNo || answer == maCancel) Abort();
}

void TXKavSet::RaiseDBError(const QString& message,
                            [[maybe_unused]] const TKavrelBaseDbConnection* connection,
                            const QString& statement) {
  // LastErr is filled before the translation throws, so a handler can still read the message and
  // the statement; the translation may have reworded the message.
  LastErr = {message, statement.isEmpty() ? sql_ : statement};
  TranslateDBError(objectName(), LastErr);
}
