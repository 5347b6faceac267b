/*
 * Opens a folder of databases with an engine and a user session on it, and lets tests write rows,
 * change settings and read results. The constructors differ in where the files come from, and all
 * end in Parts::Open, which Parts::Close undoes. The row builders come down to Insert or Execute,
 * and a change of settings makes the session load its parameters again. Queries choose their
 * connection by thread: the company's own, or inside ReadApart one that belongs to the reader's
 * thread.
 */
#include "tests/support/company.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "core/modules/module_object.h"
#include "forms/window_messages.h"
#include "module/entry_points.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/base/variant.h"
#include "platform/ui/messages.h"
#include "suite/company/data_folder.h"
#include "suite/host/notification_store.h"
#include "suite/host/user_session.h"
#include "suite/siblings/sibling_libraries.h"
#include "tests/support/company_files.h"
#include "tests/support/sql_log.h"

namespace {

constexpr auto kEmptyCompany = "TEST";
constexpr auto kProvider = "SQL Server";
// Used while files are made and for most companies on a temporary copy. The shared and the cached
// company are opened with the default options instead.
constexpr tsql::EngineOptions kThrowAway{.durable = false};

void MakeEmpty(const QString& folder) { DataFolder(folder, kThrowAway).CreateCompany(kEmptyCompany); }
void MakeDemo(const QString& folder) { DataFolder(folder, kThrowAway).CreateDemoCompany(); }
void MakeSecondDemo(const QString& folder) { DataFolder(folder, kThrowAway).CreateSecondDemoCompany(); }

QString NameOf(Company::Kind kind) {
  if (kind == Company::kDemo) return kDemoCompany;
  if (kind == Company::kSecondDemo) return kSecondDemoCompany;
  return kEmptyCompany;
}

DbParameters ParametersOf(const Cells& cells) {
  DbParameters parameters;
  for (const auto& [column, value] : cells) parameters.push_back({column, value});
  return parameters;
}

// The pattern for each column, where %1 is its name, with commas between.
QString ForColumns(const Cells& cells, const QString& pattern) {
  // For the columns A and B, "%1 = :%1" gives "A = :A, B = :B". Each parameter thus has the name
  // of its column, which is how ParametersOf names the values.
  QStringList parts;
  for (const auto& cell : cells) parts << pattern.arg(cell.first);
  return parts.join(", ");
}

QString WhereClause(const QString& condition) { return condition.isEmpty() ? "" : " WHERE " + condition; }

// The files of a closed data folder, over those of the same names.
void CopyFiles(const QString& from, const QString& to) {
  QDir().mkpath(to);
  for (const QFileInfo& file : QDir(from).entryInfoList(QDir::Files)) {
    const QString target = to + '/' + file.fileName();
    // QFile::copy does not overwrite, so a file of that name has to go first.
    QFile::remove(target);
    if (!QFile::copy(file.filePath(), target)) throw Exception("Cannot copy " + file.filePath());
  }
}

QString Letter(bool yes) { return yes ? "E" : "H"; }

// The connections of the thread that ReadApart runs, by database; null on every other thread.
thread_local std::map<QString, std::unique_ptr<tsql::Connection>>* apart_connections = nullptr;

// The thread of ReadApart. It keeps its connections from one read to the next, so that what they have read
// of the schema is not read again each time.
class Reader {
 public:
  // thread_ is the last member, so the mutex, the conditions and the flags are ready before Serve
  // starts to use them.
  Reader() : thread_([this] { Serve(); }) {}
  ~Reader() {
    {
      // Set under the mutex, so that Serve cannot miss the wake-up between testing stop_ and going
      // to sleep.
      const std::scoped_lock lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }

  // Hands the work to the thread and blocks until it is done, which is why a pointer to the
  // caller's function is enough. There is one slot for work, so one caller at a time. An exception
  // from the work is thrown again here, and the exchange clears it for the next run.
  void Run(const std::function<void()>& work) {
    std::unique_lock lock(mutex_);
    work_ = &work;
    finished_ = false;
    wake_.notify_all();
    done_.wait(lock, [this] { return finished_; });
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
  }

 private:
  void Serve() {
    std::map<QString, std::unique_ptr<tsql::Connection>> connections;
    // From here on Database and RowsOf, when called on this thread, take their connections from
    // this map.
    apart_connections = &connections;
    std::unique_lock lock(mutex_);
    while (true) {
      wake_.wait(lock, [this] { return stop_ || work_; });
      if (stop_) break;
      // Taking the pointer out empties the slot; otherwise the next wait would end at once and run
      // the same work again.
      const std::function<void()>* work = std::exchange(work_, nullptr);
      lock.unlock();
      // An exception that left the thread's function would end the process, so it is kept for Run
      // to throw.
      std::exception_ptr failure;
      try {
        (*work)();
      } catch (...) {
        failure = std::current_exception();
      }
      lock.lock();
      failure_ = failure;
      finished_ = true;
      done_.notify_all();
    }
    lock.unlock();
    // The connections close on this thread, before the join in the destructor returns.
    connections.clear();
    apart_connections = nullptr;
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  const std::function<void()>* work_ = nullptr;
  std::exception_ptr failure_;
  bool finished_ = false;
  bool stop_ = false;
  std::thread thread_;
};

// Midnight is cut off, so "2025-03-31 00:00:00" becomes "2025-03-31", while 08:30:00 stays.
// Numbers do not follow the language of the session.
QString CellText(const QVariant& value) {
  if (VarIsNull(value)) return "NULL";
  if (VarIsDate(value)) return value.toDateTime().toString("yyyy-MM-dd HH:mm:ss").remove(" 00:00:00");
  return VarToStr(value, TFormatSettings::Invariant());
}

}  // namespace

// What a company holds between Open and Close. Open may follow Close on the same object, as the
// cached company and CopyFilesTo need. The destructor closes the databases before the members go,
// so the temporary directory is removed with no engine left on it.
struct Company::Parts {
  ~Parts() { Close(); }

  // account.company must be set before this call. The rest of the account is reset to the
  // administrator at the first branch, whoever was signed in before.
  void Open(const QString& path, const tsql::EngineOptions& options) {
    RegisterSiblingLibraries();
    SetUiLanguage(Language::kTurkish);
    engine_options = options;
    folder = std::make_unique<DataFolder>(path, options);
    RegisterDbDriver(kProvider, folder->Engine());
    Observe({});
    database = folder->Engine()->Open(account.company);
    account = {account.company, kAdministrator, kAdministratorNumber, kFirstBranch};
    StartSession();
  }

  void Observe(std::function<void(const QString&)> observer) const {
    if (!observer && !LoggingSql()) return folder->Engine()->SetObserver({});
    folder->Engine()->SetObserver([observer](const tsql::ObservedStatement& statement) {
      // Set on the reader's thread alone, so what ReadApart runs reaches neither the observer nor
      // the log.
      if (apart_connections) return;
      // The wrapped statement is seen when the procedure runs it.
      if (observer && !statement.sql.startsWith(QLatin1StringView("EXEC KSP_SETQUERYINFO")))
        observer(statement.sql);
      // Only what the engine goes on to run is checked as T-SQL: a statement that the test refuses may stand
      // for another server's.
      LogSqlServerStatement(statement.sql, QString::fromStdString(statement.database), statement.depth);
    });
  }

  void Close() {
    // Joining the reader's thread closes its connections while their engine still exists.
    reader.reset();
    // There is no folder if Open never ran or Close ran already, as when the destructor follows an
    // explicit Close.
    if (folder) folder->Engine()->SetObserver({});
    EndSession();
    database.reset();
    RegisterDbDriver(kProvider, nullptr);
    folder.reset();
  }

  void StartSession() {
    // The old session goes before the new one is built; the assignment alone would have both alive
    // for a moment.
    EndSession();
    session = std::make_unique<UserSession>(account, main_window);
  }

  void EndSession() {
    // A form that has closed must go while its session is still there.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    session.reset();
  }

  void ReloadParameters() const {
    TG_VClass& settings = session->Settings();
    // The module number is put back after the reload, so that changing a setting does not change
    // the module that the session is in.
    const int module = settings.Kavrel_Modul;
    settings.ParamDoldur();
    settings.SetKavrel_Modul(module);
  }

  QTemporaryDir files;
  MessageWindow main_window{[](TMessage& message) { DeliverNotification(message); }, nullptr,
                            [](int msg) { return msg == host_message::kNotification; }};
  UserAccount account;
  tsql::EngineOptions engine_options;
  std::unique_ptr<DataFolder> folder;
  std::unique_ptr<tsql::Connection> database;
  std::unique_ptr<UserSession> session;
  std::unique_ptr<Reader> reader;
};

Company::Company(Kind kind) : parts_(std::make_unique<Parts>()) {
  // Comes first, because Name and Open read it. The name is also the one that the files are kept
  // under.
  parts_->account.company = NameOf(kind);
  CopyKeptDatabases(Name(),
                    kind == kDemo         ? MakeDemo
                    : kind == kSecondDemo ? MakeSecondDemo
                                          : MakeEmpty,
                    parts_->files.path());
  parts_->Open(parts_->files.path(), kThrowAway);
}

Company::Company(Shared, const QString& folder) : parts_(std::make_unique<Parts>()) {
  parts_->account.company = kEmptyCompany;
  parts_->Open(folder, {});
}

Company::Company(const QString& cache_name, const std::function<void(Company&)>& fill)
    : parts_(std::make_unique<Parts>()) {
  parts_->account.company = kEmptyCompany;
  // Runs only if no usable files are kept. It opens this same object on the unfinished folder, so
  // that `fill` can use the row builders, and closes it again so that the files are complete
  // before they are renamed and copied.
  const auto make = [&](const QString& folder) {
    MakeEmpty(folder);
    parts_->Open(folder, kThrowAway);
    fill(*this);
    parts_->Close();
  };
  CopyKeptDatabases(cache_name, make, parts_->files.path());
  parts_->Open(parts_->files.path(), {});
}

Company::Company(Copy, const QString& folder, Kind kind) : parts_(std::make_unique<Parts>()) {
  // The kind only chooses which database name to open, so it has to match what the folder holds.
  parts_->account.company = NameOf(kind);
  CopyFiles(folder, parts_->files.path());
  parts_->Open(parts_->files.path(), kThrowAway);
}

Company::~Company() = default;

Company& Company::Insert(const QString& table, const Cells& cells) {
  // The cells {A, 1} and {B, 2} give "INSERT INTO T (A, B) VALUES (:A, :B)". Values are bound as
  // parameters, while table and column names go into the text as they are.
  Database().Execute(QString("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(table, ForColumns(cells, "%1"), ForColumns(cells, ":%1")),
                     ParametersOf(cells));
  return *this;
}

Company& Company::Insert(const QString& table, const Cells& defaults, const Cells& cells) {
  Cells all = cells;
  // A default is added only for a column that `cells` does not name, or the column would stand
  // twice in the statement. With UNVAN given to Branch, "Şube 2" is left out and the other
  // defaults stay.
  for (const auto& fallback : defaults)
    if (std::ranges::none_of(cells, [&](auto& given) { return SameText(given.first, fallback.first); }))
      all.push_back(fallback);
  return Insert(table, all);
}

Company& Company::Update(const QString& table, const Cells& cells, const QString& where) {
  const QString sql = "UPDATE " + table + " SET " + ForColumns(cells, "%1 = :%1") + WhereClause(where);
  // A condition that matches nothing throws here, rather than letting the test go on with rows it
  // believes changed.
  if (Database().Execute(sql, ParametersOf(cells)) == 0) throw Exception("No row was changed by: " + sql);
  return *this;
}

Company& Company::Execute(const QString& sql) {
  Database().Execute(sql);
  return *this;
}

Company& Company::Branch(int branch, int business_unit, const Cells& cells) {
  // Asked before the unit is inserted. The first branch of a new unit brings the unit's row and
  // becomes its head office, "E"; a second branch finds the unit there and gets "H".
  const bool first_of_unit = Count("TBLISLETMELER", Format("ISLETME_KODU = %d", business_unit)) == 0;
  if (first_of_unit)
    Insert("TBLISLETMELER", {{"ISLETME_KODU", business_unit}, {"ADI", Format("İşletme %d", business_unit)}});
  Insert("TBLSUBELER",
         {{"SUBE_KODU", branch},
          {"ISLETME_KODU", business_unit},
          {"UNVAN", Format("Şube %d", branch)},
          {"MERKEZMI", Letter(first_of_unit)}},
         cells);
  Insert("TBLKULLANP", {{"SUBE_KODU", branch},
                        {"KULLANICI_NO", kAdministratorNumber},
                        {"KULLANICI_ISIM", kAdministrator},
                        {"ADMINMI", "E"}});
  parts_->ReloadParameters();
  return *this;
}

Company& Company::User(const QString& name, int number, const Cells& cells) {
  // One row for each branch there is now, so add branches before users: Branch itself adds a row
  // for the administrator only.
  for (const QString& branch : Rows("SELECT SUBE_KODU FROM TBLSUBELER WHERE SUBE_KODU > -1"))
    Insert("TBLKULLANP", {{"SUBE_KODU", branch.toInt()}, {"KULLANICI_NO", number}, {"KULLANICI_ISIM", name}},
           cells);
  return *this;
}

Company& Company::Grant(int user, int program, int rights, int module) {
  // Deleting first lets a second grant replace the first. The numbered places use the user, module
  // and program in both statements. With kRightView alone, SORGU becomes 'E' and the other three
  // 'H', in one row per branch.
  return Execute(
      Format("DELETE FROM TBLKULLANPROGP WHERE KULLANICI_NO = %0:d AND MODUL_NO = %1:d AND PROGRAM_NO = %2:d "
             "INSERT INTO TBLKULLANPROGP (SUBE_KODU, KULLANICI_NO, MODUL_NO, PROGRAM_NO, SORGU, KAYIT, "
             "DUZELTME, SILME) "
             "SELECT SUBE_KODU, %0:d, %1:d, %2:d, '%3:s', '%4:s', '%5:s', '%6:s' FROM TBLSUBELER WHERE "
             "SUBE_KODU > -1",
             user, module, program, Letter(rights & kRightView), Letter(rights & kRightInsert),
             Letter(rights & kRightUpdate), Letter(rights & kRightDelete)));
}

Company& Company::Account(const QString& code, const Cells& cells) {
  // `cells` go to TBLCASABIT only; the second table gets just the code.
  return Insert("TBLCASABIT", {{"CARI_KOD", code}, {"CARI_ISIM", code + " Ticaret"}}, cells)
      .Insert("TBLCASABITEK", {{"CARI_KOD", code}});
}

Company& Company::Set(const QString& parameter_table, const Cells& cells) {
  // Without a condition every row changes, and an empty table makes Update throw.
  Update(parameter_table, cells);
  parts_->ReloadParameters();
  return *this;
}

Company& Company::NoProgramParameter(const QString& section, const QString& key) {
  // The parameters are in the system database, so a connection is opened for this one statement.
  // The condition names no company.
  Folder()
      .Engine()
      ->Open(kSystemDatabase)
      ->Execute("DELETE FROM PRGOZELPRM WHERE GRUPKOD = :SECTION AND ANAHTAR = :NAME",
                {{"SECTION", section}, {"NAME", key}});
  parts_->ReloadParameters();
  return *this;
}

Company& Company::ProgramParameter(const QString& section, const QString& key, const QString& value) {
  // The old row is deleted in the same batch, so setting a key twice leaves the later value.
  Folder()
      .Engine()
      ->Open(kSystemDatabase)
      ->Execute(
          "DELETE FROM PRGOZELPRM WHERE GRUPKOD = :SECTION AND ANAHTAR = :NAME "
          "INSERT INTO PRGOZELPRM (SIRKET_KODU, GRUPKOD, ANAHTAR, DEGER) VALUES (:COMPANY, :SECTION, :NAME, "
          ":TEXT)",
          {{"COMPANY", Name()}, {"SECTION", section}, {"NAME", key}, {"TEXT", value}});
  parts_->ReloadParameters();
  return *this;
}

QVariant Company::Value(const QString& sql) const { return Database().Scalar(sql); }

QString Company::Text(const QString& sql) const {
  const QVariant value = Value(sql);
  // NULL becomes an empty string here, while Rows writes it as "NULL".
  return VarIsNull(value) ? QString() : CellText(value);
}

int Company::Int(const QString& sql) const { return VarToInt(Value(sql)); }

double Company::Number(const QString& sql) const { return VarToFloat(Value(sql)); }

int Company::Count(const QString& table, const QString& where) const {
  return Int("SELECT COUNT(*) FROM " + table + WhereClause(where));
}

QStringList Company::Rows(const QString& sql) const { return RowsOf(Name(), sql); }

QStringList Company::RowsOf(const QString& database, const QString& sql) const {
  std::unique_ptr<tsql::Connection> other;
  tsql::Connection* connection = &Database();
  // The reader's thread opens a connection for each database once and keeps it. On other threads
  // the company's own database uses the open connection, and another database gets one that
  // `other` holds until the rows are read.
  if (apart_connections) {
    auto& kept = (*apart_connections)[database];
    if (!kept) kept = Folder().Engine()->Open(database);
    connection = kept.get();
  } else if (database != Name()) {
    other = Folder().Engine()->Open(database);
    connection = other.get();
  }
  QStringList lines;
  for (const auto rows = connection->Open(sql); rows->Next();) {
    QStringList cells;
    for (int i = 0; i < std::ssize(rows->Columns()); ++i) cells << CellText(rows->Value(i));
    lines << cells.join('|');
  }
  return lines;
}

Company& Company::SignIn(const QString& user, int branch) {
  parts_->account.name = user;
  parts_->account.branch = branch;
  parts_->StartSession();
  return *this;
}

Company& Company::SetLanguage(Language language) {
  // Ending the session first closes its forms before the language changes; the new session then
  // starts in the new one.
  parts_->EndSession();
  SetUiLanguage(language);
  parts_->StartSession();
  return *this;
}

IDataGlobal& Company::Host() const { return *parts_->session; }

void Company::RunProgram(int program) { parts_->session->RunProgram(program); }

void Company::RunProgram(int module, int program) {
  ProgramCalistir(*parts_->session, module, program, false);
}

QString Company::Name() const { return parts_->account.company; }

tsql::Connection& Company::Database() const {
  if (!apart_connections) return *parts_->database;
  // The same map that RowsOf uses, so both share one connection on the reader's thread.
  auto& kept = (*apart_connections)[Name()];
  if (!kept) kept = Folder().Engine()->Open(Name());
  return *kept;
}

void Company::ReadApart(const std::function<void()>& read) const {
  // A nested call is already on the reader's thread. Passing it to Run would wait forever, as that
  // thread would be waiting for itself.
  if (apart_connections) return read();
  // Made at the first read, and again after a Close, which ends the thread.
  if (!parts_->reader) parts_->reader = std::make_unique<Reader>();
  parts_->reader->Run(read);
}

DataFolder& Company::Folder() const { return *parts_->folder; }

void Company::CopyFilesTo(const QString& folder) {
  // Read before Close, which destroys the folder object. Opening again also drops an observer set
  // earlier, so call ObserveSql or FailSql after this.
  const QString path = parts_->folder->Path();
  const tsql::EngineOptions options = parts_->engine_options;
  parts_->Close();
  CopyFiles(path, folder);
  parts_->Open(path, options);
}

void Company::ObserveSql(std::function<void(const QString& sql)> observer) { parts_->Observe(observer); }

void Company::FailSql(const QString& text, int occurrence) {
  // This takes the place of any observer set before. The counter is shared because std::function
  // may be copied and the copies must count together.
  ObserveSql(
      [text = AsciiUpper(text), left = std::make_shared<std::atomic_int>(occurrence)](const QString& sql) {
        // Only statements that hold the text count. With occurrence 2 the first match leaves 1,
        // the second reaches 0 and throws, and later ones go below 0 and pass.
        if (AsciiUpper(sql).contains(text) && --*left == 0)
          throw EDriverError::SqlServer("HY000", 823, "The test made this statement fail.");
      });
}
