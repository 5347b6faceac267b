#include "suite/tsql/session.h"

#include "platform/base/scope_exit.h"
#include "suite/tsql/binder.h"
#include "suite/tsql/cursor.h"
#include "suite/tsql/error.h"
#include "suite/tsql/interpreter.h"
#include "suite/tsql/parser.h"
#include "suite/tsql/schema_scripts.h"
#include "suite/tsql/utf8.h"
#include "suite/tsql/writer.h"

namespace tsql {
namespace {

// What an observer is shown of a client's commit.
constexpr char kCommitStatement[] = "COMMIT TRANSACTION";

constexpr int kDeepestCall = 32;
constexpr std::size_t kMostBatches = 2000;
constexpr std::size_t kLongestKeptBatch = 32'000;

// Unique among the live sessions of all processes, unless one process holds hundreds at once.
int NewSessionId() {
  constexpr int kPerProcess = 512;
  static std::atomic<int> count;
  return int(QCoreApplication::applicationPid()) * kPerProcess + count++ % kPerProcess;
}

bool IsGlobalTemp(const ObjectName& name) { return name.name.starts_with("##"); }

// Whether values are few and small enough to be kept for the next run of their text or routine.
bool IsSmall(const std::vector<TypedValue>& values) {
  constexpr std::size_t kMostKeptBytes = 16'384;
  std::size_t bytes = values.capacity() * sizeof(TypedValue);
  for (const TypedValue& value : values) bytes += value.value.bytes.capacity();
  return bytes <= kMostKeptBytes;
}

// What each file of the thread had seen at one moment.
struct FileMoment final : DbMark {
  std::map<std::shared_ptr<DatabaseFile>, DatabaseFile::ChangeMark> files;
};

}  // namespace

// Guards each call from the client. A session that has moved to another thread changes to that thread's
// files as soon as it has no transaction and holds no reads. A call that fails ends the read transaction
// that the held reads share, as a statement's own would end.
class Session::ClientCall {
 public:
  explicit ClientCall(Session& session) : session_(session), exceptions_(std::uncaught_exceptions()) {
    if (session.thread_ != std::this_thread::get_id() && !session.transaction.IsActive() &&
        session.held_reads_ == 0)
      MoveToThisThread();
    lock_ = std::unique_lock(session.workspace_->mutex);
    session.ParkCursor();
    if (session.client_calls_++ > 0) return;
    session.cancelled_ = false;
    session.refreshed_.clear();
    session.reads_put_off_.clear();
  }
  ~ClientCall() {
    --session_.client_calls_;
    if (std::uncaught_exceptions() > exceptions_) session_.EndHeldReads();
  }

 private:
  void MoveToThisThread() {
    if (const auto old = session_.workspace_) {
      const std::scoped_lock lock(old->mutex);
      session_.ParkCursor();
      session_.temp_plans_.clear();
    }
    session_.workspace_ = session_.server_->ThreadWorkspace();
    session_.thread_ = std::this_thread::get_id();
  }

  Session& session_;
  const int exceptions_;
  std::unique_lock<std::recursive_mutex> lock_;
};

Session::Session(std::shared_ptr<Server> server, std::string database_name, std::string application_name)
    : database(std::move(database_name)),
      application(std::move(application_name)),
      id(NewSessionId()),
      server_(std::move(server)) {
  transaction.OnEnd = [this] {
    std::erase_if(application_locks, std::mem_fn(&HeldLock::ends_with_transaction));
  };
  const ClientCall call(*this);
  if (!FindFile(database)) Fail(4060, "Cannot open database \"" + database + "\" requested by the login.");
}

Session::~Session() {
  const std::scoped_lock lock(workspace_->mutex);
  thread_ = std::this_thread::get_id();  // whichever thread ends the session, it stays with its files
  try {
    held_reads_ = 0;
    for (const auto& file : std::exchange(held_files_, {})) file->ReleaseReads();
    Rollback();
    options = {};
    for (const std::string& table : std::exchange(global_temp_tables, {})) {
      Execute("DROP TABLE IF EXISTS " + ToQString(Quoted(table)), {});
    }
  } catch (const std::exception& error) {
    qWarning("Closing a database connection failed: %s", error.what());
  }
  temp_plans_.clear();
}

void Session::Begin() {
  const ClientCall call(*this);
  if (!InTransaction()) transaction.Begin();
}

void Session::Commit() {
  const ClientCall call(*this);
  // The commit is a statement that the server may refuse like any other, and an observer may fail it.
  if (InTransaction()) server_->Observe(database, QString(kCommitStatement), depth_);
  do transaction.Commit();
  while (InTransaction());
}

void Session::Rollback() {
  const ClientCall call(*this);
  if (InTransaction()) transaction.Rollback();
}

std::int64_t Session::Execute(const QString& sql, const DbParameters& parameters) {
  const ClientCall call(*this);
  Outcome outcome;
  Run(sql, parameters, database, {}, outcome);
  return outcome.changed;
}

std::unique_ptr<DbCursor> Session::Open(const QString& sql, const DbParameters& parameters) {
  const ClientCall call(*this);
  Outcome outcome{.wants_rows = true};
  Run(sql, parameters, database, {}, outcome);
  return outcome.rows ? std::move(outcome.rows) : std::make_unique<Cursor>();
}

std::shared_ptr<const DbMark> Session::MarkWrites() {
  const ClientCall call(*this);
  auto moment = std::make_shared<FileMoment>();
  for (const auto& [name, file] : workspace_->files) moment->files[file] = file->MarkChanges();
  return moment;
}

// Row ids are the identity values of a table that has an identity column.
std::optional<std::vector<std::int64_t>> Session::RowsWrittenSince(const DbMark& moment,
                                                                   const DbMark& tables_read,
                                                                   const QString& table) {
  const ClientCall call(*this);
  const auto* at = dynamic_cast<const FileMoment*>(&moment);
  const auto* read = dynamic_cast<const ReadTables*>(&tables_read);
  if (!at || !read || !read->reads) return std::nullopt;
  const auto home = File(database);
  const auto object = home->GetCatalog().Find(KeyOf(table));
  if (!object || object->kind != kTableKind || home->GetCatalog().TableOf(*object)->Identity() < 0)
    return std::nullopt;
  const auto home_tables = read->reads->find(home);
  if (home_tables == read->reads->end() ||
      home_tables->second.find(object->name) == home_tables->second.end() ||
      home_tables->second.at(object->name) != 1)
    return std::nullopt;
  std::optional<std::vector<std::int64_t>> rows;
  for (const auto& [file, tables] : *read->reads) {
    const auto mark = at->files.find(file);
    if (mark == at->files.end()) return std::nullopt;
    auto written = file->RowsWrittenSince(mark->second, file == home ? object->name : std::string(), tables);
    if (!written || (file != home && !written->empty())) return std::nullopt;
    if (file == home) rows = std::move(written);
  }
  return rows;
}

void Session::HoldReads() {
  const ClientCall call(*this);
  ++held_reads_;
}

void Session::ReleaseReads() {
  const ClientCall call(*this);
  if (held_reads_ == 0 || --held_reads_ > 0) return;
  std::exception_ptr failure;
  for (const auto& file : std::exchange(held_files_, {})) {
    try {
      file->ReleaseReads();
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  if (failure) std::rethrow_exception(failure);
}

void Session::EndHeldReads() noexcept {
  for (const auto& file : held_files_) {
    try {
      file->EndHeldReads();
    } catch (const std::exception& error) {
      qWarning("Ending a read transaction failed: %s", error.what());
    }
  }
}

std::int64_t Session::BulkInsert(const QString& table, const QStringList& columns,
                                 const RowSupplier& next_row) {
  const ClientCall call(*this);
  const QString sql = "INSERT INTO " + table + " (" + columns.join(", ") + ") VALUES (" +
                      QStringList(columns.size(), "NULL").join(", ") + ")";
  server_->Observe(database, sql, depth_);
  const Batch batch = Parser(FromClient(sql)).ReadBatch();
  if (batch.body.children.size() != 1) Fail(102, "Incorrect table or column name in a bulk insert.");
  const Statement& insert = batch.body.children[0];
  std::int64_t count = 0;
  transaction.Statement([&] {
    Execution execution = Interpreter(*this, std::make_shared<Frame>(Frame{database})).Start(insert);
    count = Writer(execution, *insert.write).InsertSupplied(next_row);
  });
  return count;
}

void Session::ApplySchema(const std::vector<Script>& scripts) {
  const ClientCall call(*this);
  transaction.Statement([&] { ApplyScripts(*this, scripts); });
}

QStringList Session::CheckSchema() {
  const ClientCall call(*this);
  return SchemaFaults(*this);
}

QStringList Session::TableNames() {
  const ClientCall call(*this);
  QStringList names;
  for (const Object& object : File(database)->GetCatalog().All()) {
    if (object.kind == kTableKind) names << ToQString(object.name);
  }
  return names;
}

std::vector<CatalogColumn> Session::ColumnsOf(const QString& name) {
  const ClientCall call(*this);
  const auto table = Binder::Describe(*this, Parser(FromClient(name)).ReadName(), database);
  std::vector<CatalogColumn> columns;
  for (const Column& column : table->Columns())
    columns.push_back({column.Describe(), ToQString(column.alias_type)});
  return columns;
}

std::shared_ptr<const Batch> Session::BatchOf(const ShapeCache::Text& text, Shape& shape) {
  const auto fits = [&](const std::shared_ptr<const Batch>& batch) {
    return batch && std::ranges::all_of(batch->fixed_slots, [&](const auto& fixed) {
             return shape.values[fixed.first].value == fixed.second;
           });
  };
  // A text that came before finds its batch without the text being looked up again.
  if (shape.batch && fits(*shape.batch)) return *shape.batch;
  auto& batches = workspace_->batches;
  if (const auto kept = batches.find(*shape.text); kept != batches.end() && fits(kept->second)) {
    if (shape.batch) *shape.batch = kept->second;
    return kept->second;
  }
  auto batch = std::make_shared<const Batch>(Parser(text(), shape.values).ReadBatch());
  if (batches.size() >= kMostBatches) batches.clear();
  if (batch->reusable && shape.text->size() <= kLongestKeptBatch) {
    batches[*shape.text] = batch;
    if (shape.batch) *shape.batch = batch;
  }
  return batch;
}

void Session::Run(const QString& sql, const DbParameters& parameters, const std::string& in_database,
                  Variables variables, Outcome& outcome) {
  server_->Observe(in_database, sql, depth_);
  // Long texts come one after another, as the blocks of a save: each takes the memory of the one before.
  const bool large = std::size_t(sql.size()) > kLongestKeptBatch;
  if (!large && (long_text_.capacity() > kLongestKeptBatch || long_values_.capacity() > 0)) {
    std::string().swap(long_text_);
    std::vector<TypedValue>().swap(long_values_);
  }
  std::optional<std::string> converted;
  const ShapeCache::Text text = [&]() -> const std::string& {
    if (!converted) FromClient(sql, converted.emplace(large ? std::exchange(long_text_, {}) : std::string()));
    return *converted;
  };
  Shape shape;
  std::shared_ptr<const Batch> batch;
  // A text too long to be kept, such as a block of many rows' statements, is read at every call, its slots
  // found first and the statements that repeat others known by their bytes.
  if (parameters.empty() && LongerThan(sql, kLongestKeptBatch, text)) {
    if (large) shape.values = std::exchange(long_values_, {});
    if (std::optional<Batch> read = Parser::ReadLongBatch(text(), shape.values, kLongestKeptBatch))
      batch = std::make_shared<const Batch>(std::move(*read));
  }
  if (!batch) {
    shape = workspace_->shapes.ShapeOf(sql, parameters, text);
    batch = BatchOf(text, shape);
  }
  std::shared_ptr<Frame> frame = std::move(shape.frame);
  if (frame) {
    frame->database = in_database;
    frame->values = std::move(shape.values);
  } else {
    frame = std::make_shared<Frame>(Frame{in_database, std::move(shape.values)});
  }
  Interpreter(*this, frame).Run(*batch, variables, outcome);
  // The next run of the same text takes this frame's memory, unless a cursor still reads from it.
  if (frame.use_count() == 1 && workspace_->shapes.Holds(shape) && IsSmall(frame->values)) {
    *shape.kept_frame = std::move(frame);
    return;
  }
  if (!large) return;
  if (converted) long_text_ = std::move(*converted);
  if (frame.use_count() == 1) {
    frame->values.clear();
    long_values_ = std::move(frame->values);
  }
}

void Session::Nested(Work work) {
  if (depth_ >= kDeepestCall)
    Fail(217, "Maximum procedure, function or trigger nesting level exceeded (limit 32).");
  const QScopedValueRollback deeper(depth_, depth_ + 1);
  work();
}

void Session::ParkCursor() {
  if (workspace_->live_cursor && !Execution::IsStepping()) workspace_->live_cursor->Park();
}

std::shared_ptr<DatabaseFile> Session::FindFile(const std::string& name) {
  auto found = workspace_->files.find(name);
  if (found == workspace_->files.end()) {
    const QString path = server_->PathOf(name);
    if (!QFile::exists(path)) return nullptr;
    DatabaseFile::RefuseUnfit(path);
    const bool durable = server_->Options().durable && name != kGlobalTempDatabase;
    found = workspace_->files.emplace(name, std::make_shared<DatabaseFile>(name, path, durable)).first;
  }
  Refresh(found->second);
  return found->second;
}

std::shared_ptr<DatabaseFile> Session::File(const std::string& name) {
  auto file = FindFile(name);
  if (!file) Fail(911, "Database '" + name + "' does not exist.");
  return file;
}

std::shared_ptr<DatabaseFile> Session::FileOf(const ObjectName& name, const std::string& in_database) {
  if (IsGlobalTemp(name)) return FindFile(kGlobalTempDatabase);
  if (name.name.starts_with('#')) return temp_file_;
  return FindFile(name.database.empty() ? in_database : name.database);
}

std::shared_ptr<DatabaseFile> Session::FileForNew(const ObjectName& name, const std::string& in_database) {
  if (auto file = FileOf(name, in_database)) return file;
  if (!name.name.starts_with('#')) return File(name.database);
  if (!IsGlobalTemp(name)) return temp_file_ = std::make_shared<DatabaseFile>("#", QString(), false);
  DatabaseFile::Create(server_->PathOf(kGlobalTempDatabase));
  return File(kGlobalTempDatabase);
}

// BEGIN takes no lock and fixes no moment, which the first read does: reads held from the first read of the
// file see what they would have seen if held from here, and a file that nothing reads is spared its BEGIN
// and COMMIT. The catalog is read, where it must be, within the reads held.
void Session::Refresh(const std::shared_ptr<DatabaseFile>& file, bool reads) {
  if (file->IsLocked()) return;
  if (std::ranges::find(refreshed_, file.get()) != refreshed_.end()) {
    if (reads) ReadFrom(file);
    return;
  }
  bool put_off = held_reads_ > 0 && !reads;
  if (held_reads_ > 0 && reads) HoldReadsOf(file);
  file->GetCatalog().RefreshAfterCommits([&] {
    if (std::exchange(put_off, false)) HoldReadsOf(file);
  });
  if (put_off) reads_put_off_.push_back(file.get());
  refreshed_.push_back(file.get());
}

void Session::ReadFrom(const std::shared_ptr<DatabaseFile>& file) {
  const auto put_off = std::ranges::find(reads_put_off_, file.get());
  if (put_off == reads_put_off_.end()) return;
  reads_put_off_.erase(put_off);
  if (held_reads_ > 0) HoldReadsOf(file);
}

void Session::HoldReadsOf(const std::shared_ptr<DatabaseFile>& file) {
  if (std::ranges::find(held_files_, file) != held_files_.end()) return file->ResumeHeldReads();
  held_files_.push_back(file);
  file->HoldReads();
}

PlanCache& Session::PlansFor(const Frame& frame, bool with_temp_tables) {
  auto& caches = with_temp_tables ? temp_plans_ : workspace_->plans;
  return frame.transition ? caches[frame.database + "." + frame.transition->table->name]
                          : caches[frame.database];
}

std::vector<TypedValue> Session::TakeArguments(const Routine& routine) {
  for (auto& [kept_for, arguments] : kept_arguments_) {
    if (kept_for == &routine) return std::move(arguments);
  }
  return {};
}

void Session::KeepArguments(const Routine& routine, std::vector<TypedValue> arguments) {
  // A session calls few routines again and again, as the information before each statement.
  constexpr std::size_t kMostKeptRoutines = 8;
  if (!IsSmall(arguments)) return;
  for (auto& [kept_for, kept] : kept_arguments_) {
    if (kept_for == &routine) {
      kept = std::move(arguments);
      return;
    }
  }
  if (kept_arguments_.size() >= kMostKeptRoutines) kept_arguments_.erase(kept_arguments_.begin());
  kept_arguments_.emplace_back(&routine, std::move(arguments));
}

void Session::Lock(const std::shared_ptr<DatabaseFile>& file) {
  // A write takes over or ends the reads held of its file, and the reads after it in this call are not held.
  std::erase(reads_put_off_, file.get());
  if (transaction.TryLock(file)) return;
  WaitFor([&] { return transaction.TryLock(file); }, "the database " + file->Name(), options.lock_timeout);
}

void Session::WaitFor(const std::function<bool()>& attempt, const std::string& what,
                      std::int64_t milliseconds) {
  using namespace std::chrono;
  auto patience = server_->Options().longest_wait;
  if (milliseconds >= 0) patience = std::min(patience, std::chrono::milliseconds(milliseconds));
  const auto deadline = steady_clock::now() + patience;
  for (microseconds pause = 200us; !attempt(); pause = std::min<microseconds>(pause * 2, 10ms)) {
    if (cancelled_) FailCancelled();
    if (steady_clock::now() >= deadline) FailLockTimeout(what);
    std::this_thread::sleep_for(pause);
  }
}

}  // namespace tsql
