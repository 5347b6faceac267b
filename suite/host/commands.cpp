/*
 * Turns a parsed command line into one action and an exit code. RunHost collects the arguments,
 * blanks a database password among them, picks the language and calls Run, which chooses the Qt
 * platform, builds the application and hands over to Host. Host opens the company's database and
 * then either runs the desktop loop or signs in at the terminal and calls one handler inside a
 * UserSession. Helpers report failure by throwing; RunHost alone turns exceptions into a message
 * and an exit code. The order counts: the environment is set before QApplication exists, and
 * checks on files, plants and names come before the work that changes data.
 */
#include "suite/host/commands.h"

#include <QApplication>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryFile>

#include "core/baselib/program_names.h"
#include "core/baselib/switches.h"
#include "core/modules/module_object.h"
#include "forms/menu/menu_item.h"
#include "module/entry_points.h"
#include "platform/base/text.h"
#include "platform/system/registry.h"
#include "platform/web/web_view.h"
#include "suite/company/data_folder.h"
#include "suite/company/passwords.h"
#include "suite/host/command_line.h"
#include "suite/host/desktop.h"
#include "suite/host/screenshot.h"
#include "suite/host/sign_in.h"
#include "suite/host/terminal.h"
#include "suite/host/theme.h"
#include "suite/siblings/sibling_libraries.h"

namespace {

// The process's exit codes, numbered by position: 0 when the command ran, 1 when it failed, 2 when
// the command line itself was wrong. Scripts may test them, so a new code belongs at the end.
enum ExitCode { kSuccess, kFailure, kBadUsage };

// Answers the sign-in prompt when nobody sits at a terminal. InitCompany, and ChangePassword where
// sign-in needs no password, also fall back on it for the new password.
constexpr auto kPasswordVariable = "KAVREL_PASSWORD";
// Takes precedence over the variable above wherever a new password is set.
constexpr auto kNewPasswordVariable = "KAVREL_NEW_PASSWORD";
// For the start benchmark: leave as soon as the menu has been painted.
constexpr auto kQuitWhenPaintedVariable = "KAVREL_QUIT_WHEN_PAINTED";

// The draft that a bare run without a display writes.
constexpr int kDemoDraft = -1;

// Holds the company and user of the last sign-in made in the window. AskAndRemember writes it and
// SignInAtDesktop reads it; passwords are not stored here.
constexpr auto kLastSignInKey = "Software\\Kavrel\\9.0\\Desktop\\LastSignIn";

// Being noreturn, it lets callers go on without a return, as after a null check. It throws a plain
// Exception, so RunHost ends with kFailure and not kBadUsage. Messages with a placeholder to fill
// throw for themselves.
[[noreturn]] void Fail(const char* turkish, const char* english) {
  throw Exception(Localized(turkish, english));
}

// Keeps unset apart from set but empty: only an unset variable gives nullopt. A variable that is
// set to nothing therefore still counts as an answer, and no prompt follows.
std::optional<QString> Variable(const char* name) {
  return qEnvironmentVariableIsSet(name) ? std::optional(SecretText(qgetenv(name))) : std::nullopt;
}

// A password that the caller already has is taken as it is; only one typed at the terminal is
// asked for twice. Both ways pass the test for an empty one.
QString NewPassword(std::optional<QString> password) {
  if (!password) {
    password = AskSecret(Localized("Yeni parola: ", "New password: "));
    if (!password)
      Fail("Yeni parola sorulamıyor: uçbirim yok. KAVREL_NEW_PASSWORD değişkenine yazın.",
           "There is no terminal to ask for the new password; put it in KAVREL_NEW_PASSWORD.");
    // Compares two optionals, so a second prompt that gives no answer also counts as different.
    if (password != AskSecret(Localized("Yeni parola (yeniden): ", "New password (again): ")))
      Fail("İki parola aynı değil.", "The two passwords differ.");
  }
  if (password->isEmpty()) Fail("Parola boş olamaz.", "A password cannot be empty.");
  return *password;
}

// The engine's messages begin with their kind, in Turkish: (Info), (Acik) or (Ikaz).
QString InUserLanguage(const QString& message) {
  // Each prefix includes its closing blank, and so do its two translations, so the rest of the
  // message follows without a change in spacing.
  static const std::pair<const char*, std::pair<const char*, const char*>> kKinds[] = {
      {"(Info) ", {"(Bilgi) ", "(Info) "}},
      {"(Acik) ", {"(Açıklama) ", "(Note) "}},
      {"(Ikaz) ", {"(İkaz) ", "(Warning) "}}};
  // Swaps only the prefix; the body stays as the engine wrote it. With English chosen, "(Ikaz)
  // Stok" loses its first 7 characters and becomes "(Warning) Stok".
  for (const auto& [kind, words] : kKinds)
    if (message.startsWith(QLatin1StringView(kind)))
      return Localized(words.first, words.second) + message.mid(qsizetype(strlen(kind)));
  // A message without a known prefix passes through unchanged.
  return message;
}

// Only the last suffix counts, in either case: "stock.2024.PDF" gives "pdf". A name without a
// suffix is refused like an unknown one. The error is a usage error, so the exit code is 2.
TRaporTaslakSonucuCiktiTipi OutputKindOf(const QString& path) {
  const QString extension = AsciiLower(QFileInfo(path).suffix());
  if (extension == "pdf") return rtsctPdf;
  if (extension == "xlsx") return rtsctExcel;
  if (extension == "json") return rtsctNavigatorJson;
  throw EUsageError(Localized("Çıktı dosyası .pdf, .xlsx ya da .json olmalı.",
                              "The output file must end in .pdf, .xlsx or .json."));
}

// A folder from the command line is made absolute against the working directory; without one, the
// data lies below the user's generic data location. DemoReportInstead calls this too, so the demo
// report lands in the same folder that Host opens.
QString DataPath(const Invocation& invocation) {
  if (!invocation.data_folder.isEmpty()) return QDir(invocation.data_folder).absolutePath();
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/kavrel";
}

// Carries out one command.
class Host {
 public:
  // The initializers lean on the order of the members: request_ asks installation_ for the default
  // company, so installation_ must be declared before it. No database is opened here. A user that
  // was not named becomes the administrator.
  explicit Host(const Invocation& invocation)
      : invocation_(invocation),
        installation_(DataPath(invocation)),
        request_{invocation.company.isEmpty() ? installation_.DefaultCompany() : invocation.company,
                 invocation.user.isEmpty() ? kAdministrator : invocation.user, invocation.branch} {}

  void Run() {
    // Comes before the database is opened, because the company that it creates does not exist yet;
    // database_ stays null on this path.
    if (invocation_.command == Command::kInit) return InitCompany();
    database_ = installation_.Open(request_.company);
    // Must precede the desktop test, since a screenshot may belong to a command that would
    // otherwise open the desktop for work.
    if (!invocation_.screenshot.isEmpty()) return TakeScreenshot();
    if (OpensTheDesktop()) return RunDesktop();

    // Listing makes its own sessions, one for each company that it looks into, so it leaves before
    // the common session is built.
    if (invocation_.command == Command::kPrograms) return ListPrograms();
    // Declared before the session and so destroyed after it. WriteReport reads the texts collected
    // here to explain a report that was not written.
    const UnattendedPrompts prompts;
    UserSession session(SignInAtTerminal(), no_window_);
    if (invocation_.command == Command::kReport) WriteReport(session, prompts);
    if (invocation_.command == Command::kSql) RunSql(session);
    if (invocation_.command == Command::kMrp) RunMrp(session);
    if (invocation_.command == Command::kDocument) RunDocumentOperation(session);
    if (invocation_.command == Command::kSms) RunSms(session);
    if (invocation_.command == Command::kPasswd) ChangePassword(session);
  }

 private:
  // Empty when someone has to be asked.
  std::optional<QString> KnownPassword() const {
    // An account that needs no password gives an empty text, which is a known answer; nullopt
    // means that neither the account nor the environment settled it. Callers must test the
    // optional and not the text. Needs database_ to be open.
    return NeedsNoPassword(*database_, request_) ? QString() : Variable(kPasswordVariable);
  }

  // Asks only when KnownPassword has no answer, and fails when there is no terminal to ask at. An
  // answer is still checked by Authenticate.
  UserAccount SignInAtTerminal() const {
    std::optional<QString> password = KnownPassword();
    if (!password)
      password = AskSecret(Localized("%1 için parola: ", "Password for %1: ").arg(request_.user));
    if (!password)
      Fail("Kullanıcı adı yanlış ya da parola gerekli; parolayı KAVREL_PASSWORD değişkenine yazın.",
           "The user name is wrong, or a password is needed; put it in KAVREL_PASSWORD.");
    return Authenticate(*database_, request_, *password);
  }

  bool OpensTheDesktop() const {
    return invocation_.command == Command::kDesktop || invocation_.command == Command::kOpen ||
           invocation_.command == Command::kSustainability;
  }

  // Nothing when the desktop opens on its own.
  std::function<void()> WhatToOpen(Desktop& desktop) const {
    // The returned functions hold the desktop by reference, so they may run only while it lives.
    // TakeScreenshot and Work both keep it as a local for that long.
    if (invocation_.command == Command::kSustainability)
      return [&desktop] { desktop.OpenSustainabilityDashboard(); };
    if (invocation_.command != Command::kOpen) return {};
    // Called at once and not inside the returned function, so a program that cannot be opened is
    // refused before the window is shown.
    RequireProgram(desktop.Programs(), invocation_.module, invocation_.program);
    return [&desktop, module = invocation_.module, program = invocation_.program] {
      desktop.OpenProgram(module, program);
    };
  }

  void TakeScreenshot() const {
    // Signs in at the terminal even though a desktop is built, because a screenshot is taken on
    // the offscreen platform, where no sign-in window could be answered.
    Desktop desktop(SignInAtTerminal());
    SaveScreenshot(desktop, WhatToOpen(desktop), QFileInfo(invocation_.screenshot).absoluteFilePath());
  }

  // The window is left out when the command line says who works, or what to open, and the password is known.
  std::optional<UserAccount> SignInAtDesktop() const {
    if (invocation_.command != Command::kDesktop || !invocation_.user.isEmpty()) {
      // This way past the window leaves the remembered sign-in alone; only AskAndRemember writes
      // it.
      if (const std::optional<QString> password = KnownPassword())
        return Authenticate(*database_, request_, *password);
      return AskAndRemember(request_);
    }
    const TRegistry last(kLastSignInKey);
    const QString company = last.ReadString("Company");
    // The remembered company is used only when the command line names none and the company still
    // exists here. After a removal the window starts from request_, as on a first run. The branch
    // comes from the command line either way.
    const bool as_last_time = invocation_.company.isEmpty() && installation_.Companies().contains(company);
    return AskAndRemember(as_last_time ? SignInRequest{company, last.ReadString("User"), request_.branch}
                                       : request_);
  }

  std::optional<UserAccount> AskAndRemember(const SignInRequest& request) const {
    const std::optional<UserAccount> account = AskSignIn(installation_, request);
    // A cancelled window gives no account and leaves the last remembered one as it was.
    if (account) {
      const TRegistry last(kLastSignInKey);
      last.WriteString("Company", account->company);
      last.WriteString("User", account->name);
    }
    return account;
  }

  void RunDesktop() const {
    std::optional<UserAccount> account = SignInAtDesktop();
    // Each turn is one signed-in desktop. Signing out asks again, with the same company, user and
    // branch filled in; quitting makes Work return false, and cancelling the window leaves no
    // account, and either ends the loop.
    for (bool first = true; account && Work(*account, first); first = false)
      account = AskAndRemember({account->company, account->name, account->branch});
  }

  // True when the user signed out rather than quit.
  bool Work(const UserAccount& account, bool first) const {
    Desktop desktop(account);
    // What the command line asked to open is opened on the first desktop only; after signing out
    // and in again the user gets a plain one. An empty function, as for the bare desktop command,
    // posts nothing.
    if (const std::function<void()> open = first ? WhatToOpen(desktop) : nullptr) PostCall(&desktop, open);
    const bool fits = desktop.screen()->availableGeometry().contains(QRect({0, 0}, desktop.size()));
    fits ? desktop.show() : desktop.showMaximized();

    // Its presence is enough, whatever its value. Returning false ends the loop in RunDesktop just
    // as quitting does.
    if (Variable(kQuitWhenPaintedVariable)) {
      ProcessMessages();
      return false;
    }
    QApplication::exec();
    return desktop.SignedOut();
  }

  struct ProgramLine {
    // Text and not a number, since programs outside the menu are written as module/program, such
    // as "5/14". ListPrograms compares these texts to match the two companies' lines.
    QString number;
    QString title;
  };
  struct ProgramLines {
    std::vector<ProgramLine> menu;
    std::vector<ProgramLine> outside_menu;
  };

  // The programs of the menu that the company's settings open, and those of other modules.
  ProgramLines OpenablePrograms(const UserAccount& account) {
    // The session lasts only for this call; the lines are copied out as text, so they can be used
    // after it has closed.
    UserSession session(account, no_window_);
    ProgramLines lines;
    // A program must pass twice: the user's menu has to offer it and the company's settings have
    // to open it.
    for (const auto& [number, title] : UsablePrograms(session.Menu()))
      if (CompanyOpensProgram(number)) lines.menu.push_back({QString::number(number), title});
    for (const auto& [module, program] : ProgramsOutsideMenu())
      lines.outside_menu.push_back(
          {QString("%1/%2").arg(module).arg(program), GetProgramAdi(module, program)});
    return lines;
  }

  // On a demo company, the other demo company's programs too, each with the companies that open it.
  void ListPrograms() {
    // Signing in to the company that was asked for comes first and outside the try below, so a
    // failure here ends the command, unlike a refusal by the other company.
    const ProgramLines own = OpenablePrograms(SignInAtTerminal());
    const auto print = [](const ProgramLine& line, const QString& companies) {
      Print(line.number + '\t' + line.title + (companies.isEmpty() ? QString() : '\t' + companies) + '\n');
    };
    if (!IsDemoCompany(request_.company)) {
      for (const ProgramLine& line : own.menu) print(line, {});
      for (const ProgramLine& line : own.outside_menu) print(line, {});
      return;
    }
    const QString other_name = request_.company == kDemoCompany ? kSecondDemoCompany : kDemoCompany;
    const std::unique_ptr<DbConnection> other = installation_.Open(other_name);
    const SignInRequest other_request{other_name, request_.user, request_.branch};
    // The same rule as KnownPassword, applied to the other database. Nobody is asked at the
    // terminal here.
    const std::optional<QString> password =
        NeedsNoPassword(*other, other_request) ? QString() : Variable(kPasswordVariable);
    ProgramLines others;
    // The missing password is raised inside the try on purpose: it reaches the same handler as a
    // failed sign-in, and others stays empty.
    try {
      if (!password)
        Fail("Öbür örnek şirkete girilemiyor; parolayı KAVREL_PASSWORD değişkenine yazın.",
             "The other demo company needs a password; put it in KAVREL_PASSWORD.");
      others = OpenablePrograms(Authenticate(*other, other_request, *password));
    } catch (const std::exception& refusal) {
      // This company's programs are listed all the same.
      PrintFailure(
          Localized("%1 şirketinin programları listelenmedi: %2", "The programs of %1 are not listed: %2")
              .arg(other_name, UserText(refusal)));
    }

    // Matches by number alone; titles may differ between the companies. When the other company was
    // refused its lists are empty, so each line names only the company that was asked for.
    const auto has = [](const std::vector<ProgramLine>& lines, const QString& number) {
      return std::ranges::count(lines, number, &ProgramLine::number) > 0;
    };
    const QString both = request_.company + ' ' + other_name;
    for (const ProgramLine& line : own.menu)
      print(line, has(others.menu, line.number) ? both : request_.company);
    // Adds only what the first loop did not print, so a menu program that both companies open
    // appears once.
    for (const ProgramLine& line : others.menu)
      if (!has(own.menu, line.number)) print(line, other_name);
    for (const ProgramLine& line : own.outside_menu)
      print(line, has(others.outside_menu, line.number) ? both : request_.company);
  }

  void WriteReport(UserSession& session, const UnattendedPrompts& prompts) const {
    DbConnection& database = session.Database();
    // The marker -1 is replaced by a real draft number here, since that takes an open database. An
    // unmarked number is used as given.
    const int draft = invocation_.draft == kDemoDraft ? DemoDraft(database) : invocation_.draft;
    // The draft decides which program runs. The module is part of the condition, so a draft of
    // another module is not found and ends in the refusal below.
    const QVariant program = database.Scalar(
        "SELECT PROGRAM_NO FROM RAPORTASLAK WHERE RAPFORDATA_SIRANO = :DRAFT AND MODUL_NO = :MODULE",
        {{"DRAFT", draft}, {"MODULE", kStockModule}});
    if (!program.isValid())
      Fail("Bu numarada bir rapor taslağı yok.", "There is no report draft of that number.");
    // Knowing a draft's number is not enough: its program must also be among those that this
    // user's menu offers.
    RequireProgram(UsablePrograms(session.Menu()), program.toInt());

    const QString path = QFileInfo(invocation_.out_file).absoluteFilePath();
    CheckOutputFile(invocation_.out_file);
    // An empty result means failure. Nobody was there to read the prompts, so their texts are
    // joined into the error.
    if (RaporCalistir(session, kStockModule, program.toInt(), draft, OutputKindOf(path), path).isEmpty())
      throw Exception(Localized("Rapor yazılamadı. ", "The report was not written. ") +
                      prompts.Texts().join(' '));
    // Only the demo run tells the path, because there the user did not choose it.
    if (invocation_.draft == kDemoDraft)
      Print(Localized("Rapor yazıldı: %1\n", "The report is in %1\n").arg(path));
  }

  // The report replaces no file that its owner has made read-only, and a place where nothing can be written
  // is refused by the name that was asked for, with its reason, before the report runs.
  static void CheckOutputFile(const QString& asked) {
    const QFileInfo target(asked);
    const auto refuse = [&](const QString& reason) {
      throw Exception(Localized("%1 yazılamıyor: %2", "%1 cannot be written: %2").arg(asked, reason));
    };
    if (target.exists() && !target.isFile()) refuse(Localized("bu bir dosya değil.", "it is not a file."));
    // Both tests are needed: for root, isWritable is true even on a read-only file, so the owner's
    // write permission is looked at as well.
    if (target.exists() && (!target.isWritable() || !target.permission(QFile::WriteOwner)))
      refuse(Localized("dosya salt okunur.", "the file is read-only."));
    if (!target.absoluteDir().exists()) refuse(Localized("klasör yok.", "the folder does not exist."));
    // Creating a file is the real test of the folder, as permission bits say nothing of a full or
    // read-only disk. The X's become a unique name, and the file is removed when probe goes out of
    // scope.
    QTemporaryFile probe(target.absolutePath() + "/.kavrel-XXXXXX");
    if (!probe.open()) refuse(probe.errorString());
  }

  // The first draft of the date-range summary, which the demo company has.
  static int DemoDraft(DbConnection& database) {
    // MIN over no rows is null, which toInt turns into 0.
    return database
        .Scalar(
            "SELECT MIN(RAPFORDATA_SIRANO) FROM RAPORTASLAK WHERE MODUL_NO = :MODULE AND PROGRAM_NO = 186",
            {{"MODULE", kStockModule}})
        .toInt();
  }

  static void RunSql(UserSession& session) {
    // A batch ends at a line that holds only GO, in any case and with blanks around it; \r is
    // allowed for input with Windows line ends. "SELECT 1", "GO", "SELECT 2" on three lines make
    // two batches, while "GO 5" stays part of its batch.
    static const QRegularExpression kBatchEnd(R"(^[ \t]*[Gg][Oo][ \t\r]*$)",
                                              QRegularExpression::MultilineOption);
    if (!session.Settings().AdminMi)
      Fail("Yalnız yöneticiler SQL çalıştırabilir.", "Only administrators may run SQL.");

    // Standard input is read to its end before the first batch runs, so typed statements have no
    // effect until the input is closed.
    QFile input;
    input.open(stdin, QIODevice::ReadOnly);
    for (const QString& batch : QString::fromUtf8(input.readAll()).split(kBatchEnd))
      if (!batch.trimmed().isEmpty()) PrintResult(*session.Database().Open(batch));
    // Tested once after the last batch, since a transaction may rightly span several of them. One
    // that is still open makes the command exit with a failure.
    if (session.Database().InTransaction())
      Fail("Açık bırakılan işlem geri alındı.", "A transaction was left open and has been rolled back.");
  }

  // The run's options in the JSON form that the module reads.
  QString MrpOptions() const {
    const QDate from =
        invocation_.from.isEmpty() ? QDate::currentDate() : QDate::fromString(invocation_.from, Qt::ISODate);
    // Counts from the start day and not from today. addMonths keeps to the end of a shorter month:
    // 2025-01-31 gives 2025-02-28.
    const QDate to =
        invocation_.to.isEmpty() ? from.addMonths(1) : QDate::fromString(invocation_.to, Qt::ISODate);
    // Checks named on the command line replace these three; they are not added to them.
    const QStringList checks =
        invocation_.checks.isEmpty() ? QStringList{"stock", "orders", "detailed"} : invocation_.checks;
    // Takes local midnight and writes it in UTC, so the date in the text can be the day before: at
    // UTC+3, 2025-03-01 becomes 2025-02-28T21:00:00.000Z.
    const auto day = [](QDate date) {
      return QDateTime(date, QTime(0, 0)).toUTC().toString(Qt::ISODateWithMs);
    };
    // Each check is written as true or false, so one that was not asked for is switched off
    // explicitly and not left out.
    QJsonObject options{{"bastar", day(from)},
                        {"bittar", day(to)},
                        {"plantCode", invocation_.plant},
                        {"bakKont", checks.contains("stock")},
                        {"sipKont", checks.contains("orders")},
                        {"isEmKontrolCB", checks.contains("work-orders")},
                        {"talepKontrol", checks.contains("requests")},
                        {"mamKont", checks.contains("products")},
                        {"minStokBak", checks.contains("min-stock")},
                        {"maxStokTamamla", checks.contains("max-stock")},
                        {"detayliRapor", checks.contains("detailed")}};
    return QString::fromUtf8(QJsonDocument(options).toJson(QJsonDocument::Compact));
  }

  void RunMrp(UserSession& session) const {
    CheckPlant(session.Database());
    if (!invocation_.capacity.isEmpty()) CheckCapacityFolder();
    const MrpRunCounts counts = MrpCalistir(
        session, MrpOptions(), invocation_.store == "redis",
        [](const QString& where) { PrintProgress(where); }, invocation_.capacity, invocation_.show_capacity);
    PrintProgress({});
    // A run of the whole company with nothing to plan empties the last run's results; one of a plant leaves
    // them. What is said is what the tables hold.
    if (!counts.ran) {
      if (session.Database().Scalar("SELECT COUNT(*) FROM MRP").toInt() > 0)
        return Print(Localized("Planlanacak kayıt yok; son MRP sonuçları duruyor.\n",
                               "There is no plan row to run on; the last MRP results stand.\n"));
      return Print(Localized("Planlanacak kayıt yok; önceki MRP sonuçları silindi.\n",
                             "There is no plan row to run on; the previous MRP results were removed.\n"));
    }
    Print(Localized("MRP: %1, MRPSIP: %2, MRP_DETAIL: %3 satır yazıldı.\n",
                    "MRP: %1, MRPSIP: %2, MRP_DETAIL: %3 rows written.\n")
              .arg(counts.lines)
              .arg(counts.suggestions)
              .arg(counts.links));
    // The capacity figures are printed only when a folder for the pages was given.
    if (invocation_.capacity.isEmpty()) return;
    Print(Localized("Kapasite: %1 plan satırı, %2 yerleşmeyen iş.\n",
                    "Capacity: %1 plan rows, %2 pieces unplaced.\n")
              .arg(counts.capacity_requirements)
              .arg(counts.capacity_unplaced));
    for (const QString& page : counts.capacity_pages) Print(page + '\n');
  }

  // The plant is one that the company's plant restrictions name, other than the default one that stands
  // for none; a company without plants is planned as a whole. Both are checked before the run replaces the
  // last run's results.
  void CheckPlant(DbConnection& database) const {
    if (invocation_.plant.isEmpty()) return;
    const auto count = [&](const QString& condition) {
      return database
          .Scalar("SELECT COUNT(*) FROM URMSUBEDEPO WHERE " + condition, {{"PLANT", invocation_.plant}})
          .toInt();
    };
    // Tells a company without any plants from a mistyped plant, so that the first is advised to
    // drop --plant and the second sees the name that was not found.
    if (count("FABRIKA_KODU <> '00000'") == 0)
      Fail(
          "Bu şirkette fabrika tanımlı değil; MRP'yi --plant olmadan, bütün şirket için çalıştırın. MRP "
          "çalıştırılmadı.",
          "The company has no plants; run the MRP without --plant, for the whole company. The MRP did not "
          "run.");
    if (count("FABRIKA_KODU = :PLANT") == 0)
      throw Exception(Localized("%1 adında bir fabrika yok; MRP çalıştırılmadı.",
                                "There is no plant %1; the MRP did not run.")
                          .arg(invocation_.plant));
  }

  // The folder of the capacity pages is made and tried before the run replaces the last run's results.
  void CheckCapacityFolder() const {
    const QString folder = QFileInfo(invocation_.capacity).absoluteFilePath();
    // The result is not looked at, because the test below covers it: a folder that could not be
    // made fails isDir, and one that exists but takes no files fails the probe.
    QDir().mkpath(folder);
    QTemporaryFile probe(folder + "/.kavrel-XXXXXX");
    if (!QFileInfo(folder).isDir() || !probe.open())
      throw Exception(Localized("Kapasite sayfaları %1 klasörüne yazılamıyor; MRP çalıştırılmadı.",
                                "The capacity pages cannot be written into %1; the MRP did not run.")
                          .arg(folder));
  }

  void RunSms(UserSession& session) const {
    const auto day = [](const QString& text) {
      return text.isEmpty() ? Today() : FromQDate(QDate::fromString(text, Qt::ISODate));
    };
    // One number with two meanings: the credit left for "credit", otherwise how many messages had
    // their status reported. A day that was not given is today, for both ends of the range.
    const int number =
        SmsKomutuCalistir(session, invocation_.operation, day(invocation_.from), day(invocation_.to));
    if (invocation_.operation == "credit")
      Print(Localized("Kalan SMS kredisi: %1\n", "SMS credit left: %1\n").arg(number));
    else
      Print(Localized("Servis %1 iletinin durumunu bildirdi.\n",
                      "The service reported the status of %1 messages.\n")
                .arg(number));
  }

  void RunDocumentOperation(UserSession& session) const {
    // Options that were not given travel as neutral values: a null QChar for the letters, 0 for
    // the date. A price below 0 stays as it is and has the price looked up.
    const DocumentOperationOutcome outcome = BelgeIslemiCalistir(
        session,
        {.operation = invocation_.operation,
         .kind_letter = invocation_.kind[0],
         .number = invocation_.number,
         .account = invocation_.account,
         .new_number = invocation_.new_number,
         .new_account = invocation_.new_account,
         .open_only = invocation_.open_only,
         .lines = invocation_.lines,
         .into = invocation_.into.isEmpty() ? QChar() : invocation_.into[0],
         .charged_to = invocation_.charged_to.isEmpty() ? QChar() : invocation_.charged_to[0],
         .charge_code = invocation_.charge_code,
         .date = invocation_.date.isEmpty() ? 0 : FromQDate(QDate::fromString(invocation_.date, Qt::ISODate)),
         .assortment = invocation_.assortment,
         .value = invocation_.value,
         .sets = invocation_.sets,
         .price = invocation_.price});
    QStringList printed;
    for (const QString& message : outcome.messages) {
      // The engine notes a step once for each line that it took; the terminal hears of it once.
      const QString line = InUserLanguage(message);
      // Compares with all that was printed so far, not just the line before, so repeats are
      // dropped even when other messages stand between them.
      if (printed.contains(line)) continue;
      printed << line;
      Print(line + '\n');
    }
    // Comes after the messages, so the engine's reasons are on the terminal before the command
    // fails.
    if (!outcome.done) Fail("Belge işlemi yapılamadı.", "The document operation was not carried out.");
    if (invocation_.operation == "cancel")
      Print(Localized("Belge iptal edildi.\n", "The document was cancelled.\n"));
    else
      Print(Localized("Belge %1 / %2 olarak kaydedildi.\n", "The document is stored as %1 / %2.\n")
                .arg(outcome.number, outcome.account));
  }

  void ChangePassword(UserSession& session) const {
    const TG_VClass& signed_in = session.Settings();
    const std::vector<UserAccount> accounts = AccountsOf(*database_, request_.company, invocation_.name);
    // A user who is no administrator gets this same refusal for another's name and for a name that
    // does not exist. The empty test must stand before front(), which needs an element.
    if (!signed_in.AdminMi && (accounts.empty() || accounts.front().number != signed_in.Kavrel_User))
      Fail("Başkasının parolasını yalnız yöneticiler değiştirebilir.",
           "Only administrators may change another user's password.");
    // Only administrators get this far with a name that was not found.
    if (accounts.empty()) Fail("Bu adda bir kullanıcı yok.", "There is no user of that name.");

    // Order of the sources: the variable for the new password, then the sign-in variable where
    // signing in does not need it, then a prompt in NewPassword.
    std::optional<QString> given = Variable(kNewPasswordVariable);
    // Where sign-in had no use for it, that variable can only mean the new password.
    if (!given && NeedsNoPassword(*database_, request_)) given = Variable(kPasswordVariable);
    SetPassword(*database_, accounts.front().number, NewPassword(given));
  }

  void InitCompany() const {
    DataFolder& folder = installation_.Folder();
    // Put into capitals before any test, so "demo" is refused just as "DEMO" is, and the company
    // is stored under the name that was tested.
    const QString name = AsciiUpper(invocation_.name);
    if (name == kDemoCompany)
      Fail("DEMO adı örnek şirkete ayrılmıştır.", "The name DEMO is kept for the demo company.");
    // Stands before the password is asked for, so a name that cannot be used is refused before
    // anyone types.
    folder.CheckNewCompanyName(name);
    const std::optional<QString> given = Variable(kNewPasswordVariable);
    folder.CreateCompany(name, NewPassword(given ? given : Variable(kPasswordVariable)));
    Print(Localized("%1 şirketi hazır. Yöneticisi %2 kullanıcısıdır.\n",
                    "The company %1 is ready. Its administrator is %2.\n")
              .arg(name, kAdministrator));
  }

  // A reference, so the Invocation must outlive the Host; Run keeps it as a local for the whole
  // call.
  const Invocation& invocation_;
  // Must stay above request_, whose initializer reads the default company from it.
  const Installation installation_;
  const SignInRequest request_;
  // Null until Run has opened the company. The methods that dereference it are reached only after
  // that.
  std::unique_ptr<DbConnection> database_;
  // Takes the messages of sessions that have no desktop window and does nothing with them.
  // Sessions are locals of the methods here, so they are gone before it is.
  MessageWindow no_window_{[](TMessage&) {}};
};

// One non-empty variable of the three is enough. QT_QPA_PLATFORM counts, so a user who names a
// platform is taken at his word; a variable set to nothing does not.
bool HasDisplay() {
  return !std::ranges::all_of(std::array{"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"},
                              qEnvironmentVariableIsEmpty);
}

// Commands build forms too, so they run on a platform that needs no display.
void ChoosePlatform(const Invocation& invocation) {
  // A window is really shown for a desktop command without a screenshot, or when the capacity
  // pages are to be opened. The rest runs offscreen, even where a display exists.
  const bool interactive =
      ((invocation.command == Command::kDesktop || invocation.command == Command::kOpen ||
        invocation.command == Command::kSustainability) &&
       invocation.screenshot.isEmpty()) ||
      invocation.show_capacity;
  if (!interactive) {
    // Has an effect only before QApplication is built, which reads it once. It replaces a platform
    // that the user has set.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "*.warning=false");
  } else if (!HasDisplay()) {
    Fail("Masaüstünü açacak bir ekran yok. Ekransız çalışan komutlar için: kavrel --help",
         "There is no display to open the desktop on. For the commands that need none, see kavrel --help");
  }
}

// Nothing but the language, as in `kavrel --language tr`: the desktop, or without a display the demo's
// report.
bool NamesOnlyTheLanguage(QStringList arguments) {
  // Both spellings count: "--language tr" as two arguments and "--language=tr" as one. Anything
  // more makes the run an ordinary one.
  if (arguments.size() == 2 && arguments[0] == "--language") return true;
  return arguments.isEmpty() || (arguments.size() == 1 && arguments[0].startsWith("--language="));
}

// Without a display and without arguments, the desktop cannot open: show what the module makes instead.
Invocation DemoReportInstead(const Invocation& invocation) {
  PrintFailure(
      Localized("Masaüstünü açacak bir ekran yok; örnek şirketin bir raporu PDF dosyasına yazılıyor.",
                "There is no display to open the desktop on; a report of the demo company goes to a PDF "
                "instead."));
  // A copy, so the data folder and the rest of what was given still hold. The marker -1 is
  // resolved later in WriteReport, and the name ends in .pdf, which OutputKindOf requires.
  Invocation report = invocation;
  report.command = Command::kReport;
  report.draft = kDemoDraft;
  report.out_file = DataPath(invocation) + "/demo-report.pdf";
  return report;
}

// Help and version are answered before any platform or application is set up, so they work without
// a display.
void Run(const Invocation& given, bool bare, char** argv) {
  const Invocation invocation = bare && !HasDisplay() ? DemoReportInstead(given) : given;
  if (invocation.command == Command::kHelp) return Print(UsageText());
  if (invocation.command == Command::kVersion) return Print("kavrel " KAVREL_VERSION "\n");
  // Called only for its exception: a wrong suffix is refused before the application starts and
  // before a password is asked for.
  if (invocation.command == Command::kReport) OutputKindOf(invocation.out_file);

  ChoosePlatform(invocation);
  PrepareWebEngine();
  // Qt sees only the program's name, so it does not take any of the user's arguments for its own
  // options. QApplication keeps a reference to argc, which must therefore live as long as the
  // application.
  int argc = 1;
  const QApplication application(argc, argv);
  QApplication::setApplicationVersion(KAVREL_VERSION);
  SetUiLanguage(UiLanguage());  // Qt's own texts need the application.
  // Must come before HasParamSwitch is asked about the theme on the next line.
  SetCommandLineArguments(invocation.module_arguments);
  if (!HasParamSwitch("NOTHEME")) ApplyDesktopTheme();
  RegisterSiblingLibraries();
  Host(invocation).Run();
}

}  // namespace

// A password on the command line stands in the process list for every user of the machine: it is read,
// blanked there at once, and the user is told to keep it out of the command line.
bool HidePasswordArgument(char* argument) {
  // The name may stand bare or after one "-" or "/", in any case, and only at the start of the
  // argument.
  static const QRegularExpression kPassword("^[-/]?VeriTabaniSifresi=",
                                            QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch match = kPassword.match(QString::fromUtf8(argument));
  if (!match.hasMatch()) return false;
  // Writes into the process's own argument memory, which is what the process list shows. The
  // matched name is ASCII, so its length in characters is also the offset in bytes:
  // "-VeriTabaniSifresi=abc" keeps its name and ends in "***".
  for (char* value = argument + match.capturedLength(); *value; ++value) *value = '*';
  return true;
}

int RunHost(int argc, char** argv) {
  QStringList arguments;
  bool password_shown = false;
  for (int i = 1; i < argc; ++i) {
    // The copy must be taken before the next line blanks the argument, or the module would receive
    // asterisks as the password.
    arguments << QString::fromUtf8(argv[i]);
    // The call stands left of the || so that it runs for each argument; the other way round, the
    // first hit would leave later passwords unblanked.
    password_shown = HidePasswordArgument(argv[i]) || password_shown;
  }
  // Set before anything can fail, so the warning below and the parser's errors come in the user's
  // language.
  SetUiLanguage(LanguageOf(arguments));
  if (password_shown)
    PrintFailure(
        Localized("Uyarı: komut satırındaki VeriTabaniSifresi makinenin her kullanıcısınca görülür; "
                  "veritabanı parolasını ayarların gizli deposunda tutun.",
                  "Warning: VeriTabaniSifresi on the command line can be seen by every user of this "
                  "machine; keep the database password in the settings' secret store."));
  try {
    // Parsing happens inside the try, so its usage errors reach the handler below.
    Run(ParseCommandLine(arguments), NamesOnlyTheLanguage(arguments), argv);
    return kSuccess;
  } catch (const EUsageError& error) {
    // Stands before the general handler, so a wrong command line gets its own exit code and a
    // pointer to the help.
    PrintFailure(error.Message() + " (kavrel --help)");
    return kBadUsage;
  } catch (const std::exception& error) {
    PrintFailure(UserText(error));
    return kFailure;
  }
}
