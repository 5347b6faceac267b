/*
 * Drives the real program from outside, as child processes on an X server that the test process
 * starts on first use and shares between its tests. Long-lived processes go through Start, short
 * tools through Capture, which blocks until they end. Keys leave by xdotool; results come back as
 * window titles, clipboard text, pictures and the output of the program's own commands. Nothing
 * signals that a key was handled, so methods poll or wait for a still screen. SignIn or Launch
 * must come before keys, since these go to whatever window has the focus.
 */
#include "tests/walk/desktop.h"

#include <sys/prctl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QStandardPaths>
#include <QThread>
#include <csignal>

namespace {

// The condition is checked before the deadline, so it runs at least once, and a slow check can
// overrun the time by its own length.
bool Poll(const std::function<bool()>& done, int timeout_ms) {
  const QDeadlineTimer deadline(timeout_ms);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QThread::msleep(100);
  }
  return true;
}

// The children end with the test process, even when it is killed.
void EndWithParent() { prctl(PR_SET_PDEATHSIG, SIGTERM); }

// Returns without waiting for the program to be up; a caller that needs it ready must poll for
// that itself.
std::unique_ptr<QProcess> Start(const QString& program, const QStringList& arguments,
                                const QStringList& env) {
  auto process = std::make_unique<QProcess>();
  process->setEnvironment(env);
  // Runs in the child between fork and exec. The signal is tied to the thread that started the
  // child, so that thread must live as long as the child is needed.
  process->setChildProcessModifier(EndWithParent);
  process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process->start(program, arguments);
  return process;
}

// The X server, its window manager and the keyboard layout, started once for the test process.
struct XServer {
  QString name;
  // Empty when the display is usable. SetUp decides by this text and not by the name, which is
  // already set when a later step fails.
  QString failure;
  std::unique_ptr<QProcess> server;
  std::unique_ptr<QProcess> window_manager;

  // Inherited display settings are dropped so that windows open on this server and not on the
  // user's own screen, and no password from the caller's environment reaches the program.
  QStringList Environment() const {
    QStringList env = QProcess::systemEnvironment();
    env.removeIf([](const QString& entry) {
      return entry.startsWith("QT_QPA_PLATFORM=") || entry.startsWith("WAYLAND_DISPLAY=") ||
             entry.startsWith("DISPLAY=") || entry.startsWith("KAVREL_PASSWORD=");
    });
    env << "DISPLAY=" + name;
    return env;
  }

  // The order matters: the layout and the window manager are started with Environment(), which
  // needs the display name that the server reports. The first step that fails leaves its message
  // and ends the rest.
  void Bring() {
    for (const char* tool : {"Xvfb", "openbox", "xdotool", "setxkbmap", "xclip", "import", "xwd"})
      if (QStandardPaths::findExecutable(tool).isEmpty()) {
        failure = QString("%1 is not installed").arg(tool);
        return;
      }
    // -displayfd writes the number of a free display once the server listens.
    server =
        Start("Xvfb", {"-displayfd", "1", "-screen", "0", "1600x1000x24", "-nolisten", "tcp", "-noreset"},
              QProcess::systemEnvironment());
    server->setProcessChannelMode(QProcess::SeparateChannels);
    QByteArray number;
    const QDeadlineTimer deadline(15000);
    // The number can arrive in pieces, so it is complete once the newline is there: "99\n" becomes
    // ":99". A server that dies ends the loop before the 15 seconds are over.
    while (!number.contains('\n') && !deadline.hasExpired() && server->state() != QProcess::NotRunning) {
      server->waitForReadyRead(200);
      number += server->readAllStandardOutput();
    }
    if (!number.contains('\n')) {
      failure = "Xvfb did not start: " + QString::fromUtf8(server->readAllStandardError()).trimmed();
      return;
    }
    name = ":" + QString::fromLatin1(number).trimmed();
    QProcess layout;
    layout.setEnvironment(Environment());
    layout.start("setxkbmap", {"tr"});
    if (!layout.waitForFinished(15000) || layout.exitCode() != 0) {
      failure = "setxkbmap tr failed";
      return;
    }
    window_manager = Start("openbox", {"--sm-disable"}, Environment());
    // The window manager is ready once it names the desktops.
    const bool ready = Poll(
        [&] {
          QProcess probe;
          probe.setEnvironment(Environment());
          probe.start("xdotool", {"get_num_desktops"});
          return probe.waitForFinished(5000) && probe.exitCode() == 0 &&
                 probe.readAllStandardOutput().trimmed().toInt() > 0;
        },
        15000);
    if (!ready) failure = "openbox did not start";
  }
};

XServer& TheDisplay() {
  // Built once, on the first call. A failure is kept too, so later tests skip at once instead of
  // trying to start the server again.
  static XServer display = [] {
    XServer started;
    started.Bring();
    return started;
  }();
  return display;
}

struct Result {
  int code;
  QByteArray out;
};

// The code is -1 when the program could not start, crashed or ran past 60 seconds; after a timeout
// the output is empty as well.
Result Capture(const QString& program, const QStringList& arguments, const QStringList& env,
               const QByteArray& input = {}) {
  QProcess process;
  process.setEnvironment(env);
  process.setChildProcessModifier(EndWithParent);
  process.start(program, arguments);
  process.write(input);
  // Ends the child's input; a program that reads to the end of its input would otherwise wait
  // until the timeout.
  process.closeWriteChannel();
  if (!process.waitForFinished(60000)) {
    process.kill();
    process.waitForFinished();
    return {-1, {}};
  }
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          process.readAllStandardOutput()};
}

// KAVREL_WALK_PROGRAM walks another build of the program.
QString Kavrel() {
  const QString other = qEnvironmentVariable("KAVREL_WALK_PROGRAM");
  return other.isEmpty() ? QCoreApplication::applicationDirPath() + "/../kavrel" : other;
}

}  // namespace

QString Desktop::DisplayName() { return TheDisplay().name; }

QStringList Desktop::Environment() const {
  // Entries added later replace inherited ones of the same name. The UTF-8 locale matches the
  // decoding of titles and clipboard text as UTF-8.
  QStringList env = TheDisplay().Environment();
  // The desktop's own settings stay with the data folder.
  env << "XDG_CONFIG_HOME=" + data_.filePath("config") << "XDG_DATA_HOME=" + data_.filePath("share")
      << "XDG_RUNTIME_DIR=" + data_.path() << "LC_ALL=C.UTF-8"
      << "LANG=C.UTF-8";
  return env;
}

void Desktop::SetUp() {
  const XServer& display = TheDisplay();
  if (!display.failure.isEmpty()) {
    if (qEnvironmentVariableIsSet("KAVREL_REQUIRE_DISPLAY"))
      FAIL() << "no X server for the walk: " << display.failure.toStdString();
    GTEST_SKIP() << "walk skipped: no X server could be started here (" << display.failure.toStdString()
                 << ")";
  }
  ASSERT_TRUE(data_.isValid());
  QDir(data_.path()).mkpath("config");
}

void Desktop::TearDown() {
  // TearDown also runs after a skipped SetUp, when no program was started. The picture is taken
  // before the kill, because the window goes with the process.
  if (kavrel_ && kavrel_->state() != QProcess::NotRunning) {
    if (HasFailure()) Screenshot(testing::UnitTest::GetInstance()->current_test_info()->name());
    kavrel_->kill();
    kavrel_->waitForFinished(5000);
  }
}

// Either the sign-in window or the desktop may come first, and Enter is pressed only for the
// former. With "open" among the options it waits further, until the title has a second " – " or no
// longer ends as the desktop's does, which a window of its own causes. A failed ASSERT here leaves
// this method, not the test that called it.
void Desktop::SignIn(const QStringList& options) {
  kavrel_ = Start(Kavrel(), DataOptions() + QStringList{"--language", "tr"} + options, Environment());
  // The demo is made first, on first use. A program named on the command line opens without the sign-in.
  const QString desktop = " – Kavrel Stok";
  ASSERT_TRUE(WaitFor(
      [&] {
        const QString active = ActiveTitle();
        return active == "Kavrel – Giriş" || active.endsWith(desktop);
      },
      120000))
      << "neither the sign-in window nor the desktop came; the focus is on " << ActiveTitle().toStdString();
  if (ActiveTitle() == "Kavrel – Giriş") {
    Settle();
    Key("Return");
    ASSERT_TRUE(WaitForWindow(desktop, true, 60000)) << ActiveTitle().toStdString();
  }
  // The desktop's title names the screen in front of it, once there is one.
  if (options.contains("open"))
    EXPECT_TRUE(
        WaitFor([&] { return ActiveTitle().count(" – ") > 1 || !ActiveTitle().endsWith(desktop); }, 60000))
        << "the program did not open: " << ActiveTitle().toStdString();
  Settle();
}

// These options stand before the command name, so callers append their own arguments after them.
QStringList Desktop::DataOptions() const {
  QStringList options{"--data", data_.filePath("data")};
  if (!company_.isEmpty()) options << "--company" << company_;
  return options;
}

void Desktop::Launch(const QStringList& arguments) {
  kavrel_ = Start(Kavrel(), DataOptions() + QStringList{"--language", "tr"} + arguments, Environment());
}

// -1 also stands for a crash and for no program having been started.
int Desktop::ExitCode(int timeout_ms) {
  if (!kavrel_ || !kavrel_->waitForFinished(timeout_ms)) return -1;
  return kavrel_->exitStatus() == QProcess::NormalExit ? kavrel_->exitCode() : -1;
}

// Asks the program to end and allows it 15 seconds; one that is still running then is killed by
// TearDown.
void Desktop::Quit() {
  if (!kavrel_) return;
  kavrel_->terminate();
  kavrel_->waitForFinished(15000);
}

void Desktop::Open(const QString& program) {
  // Read before the first key, so that the change of title can be noticed afterwards.
  const QString before = ActiveTitle();
  Key("ctrl+shift+k");
  Type(program);
  Settle();
  Key("Return");
  // The title names the screen that came to the front, or the window that the program opened in. A program
  // already in front changes nothing.
  WaitFor([&] { return ActiveTitle() != before; }, 20000);
  Settle();
}

// The ASSERT ends this method alone: the test is marked as failed, but its next keys are still
// sent.
void Desktop::Run(const QString& program, const QStringList& arguments) const {
  const Result result = Capture(program, arguments, Environment());
  ASSERT_EQ(result.code, 0) << program.toStdString() << " " << arguments.join(' ').toStdString();
}

void Desktop::Key(const QString& keys) {
  Run("xdotool", QStringList{"key", "--delay", "40"} + keys.split(' ', Qt::SkipEmptyParts));
  // A button's Alt key clicks it a moment later, after the keys that follow would have gone elsewhere.
  if (keys.contains("alt+")) Settle();
}

// The "--" ends the options, so a text such as "-5" is typed and not read as a switch.
void Desktop::Type(const QString& text) { Run("xdotool", {"type", "--delay", "25", "--", text}); }

void Desktop::Retype(const QString& text) {
  Key("ctrl+a");
  Type(text);
}

// Returns after 15 seconds even if the screen still moves, without failing the test.
void Desktop::Settle() {
  // Pictures in a row alike, but for a text cursor's blinking, mean the keys have been handled.
  QByteArray last;
  // Counts pictures in a row that match the one before. The first has nothing to match, so at
  // least four are taken.
  int calm = 0;
  QElapsedTimer clock;
  clock.start();
  while (calm < 3 && clock.elapsed() < 15000) {
    const QByteArray now = Capture("xwd", {"-root", "-silent"}, Environment()).out;
    qsizetype changed = 0;
    if (now.size() != last.size())
      changed = now.size();
    else
      for (qsizetype i = 0; i < now.size(); i += 4)
        if (memcmp(now.constData() + i, last.constData() + i, std::min<qsizetype>(4, now.size() - i)) != 0)
          ++changed;
    // Differences are counted in groups of four bytes, about a pixel each. Counts of 5000, 40, 0
    // and 12 give a calm of 0, 1, 2 and 3; 200 or more starts again from 0.
    calm = changed < 200 ? calm + 1 : 0;
    last = now;
    if (calm < 3) QThread::msleep(60);
  }
}

// Empty when no window is active, as can happen between two windows; polling callers then simply
// try again.
QString Desktop::ActiveTitle() const {
  const Result result = Capture("xdotool", {"getactivewindow", "getwindowname"}, Environment());
  return result.code == 0 ? QString::fromUtf8(result.out).trimmed() : QString();
}

QRect Desktop::ActiveGeometry() const {
  const Result result =
      Capture("xdotool", {"getactivewindow", "getwindowgeometry", "--shell"}, Environment());
  // Output comes as lines like "WIDTH=800". A missing name reads as 0, so a failed call gives an
  // empty rectangle.
  QHash<QString, int> values;
  for (const QString& line : QString::fromUtf8(result.out).split('\n', Qt::SkipEmptyParts))
    values.insert(line.section('=', 0, 0), line.section('=', 1).toInt());
  return {values.value("X"), values.value("Y"), values.value("WIDTH"), values.value("HEIGHT")};
}

bool Desktop::WaitForWindow(const QString& title, bool part, int timeout_ms) {
  return WaitFor(
      [&] {
        const QString active = ActiveTitle();
        return part ? active.contains(title) : active == title;
      },
      timeout_ms);
}

QString Desktop::Message(int timeout_ms) {
  // The title must be exactly "Kavrel": a partial match would take the desktop, whose title ends
  // in "Kavrel Stok", for a message box.
  if (!WaitForWindow("Kavrel", false, timeout_ms)) return {};
  return Copy().trimmed();
}

QString Desktop::Copy(const QString& keys) {
  Settle();
  if (!keys.isEmpty()) Key(keys);
  // Empties the clipboard first, so that an earlier copy cannot pass for the new text. The
  // caller's keys are sent once, while Ctrl+C below may be repeated for up to 5 seconds.
  Capture("xclip", {"-selection", "clipboard", "-i", "/dev/null"}, Environment());
  // A window may take the keyboard a moment after it became the active one: Ctrl+C until the text comes.
  QString text;
  WaitFor(
      [&] {
        Key("ctrl+c");
        QThread::msleep(150);
        text = QString::fromUtf8(Capture("xclip", {"-selection", "clipboard", "-o"}, Environment()).out);
        return !text.isEmpty();
      },
      5000);
  return text;
}

QString Desktop::Answer(const QString& key, int timeout_ms) {
  const QString text = Message(timeout_ms);
  // Without a box the key is not pressed, as it would go to some other window.
  if (!text.isEmpty()) {
    Key(key);
    Settle();
  }
  return text;
}

QStringList Desktop::Rows(const QString& query) const {
  const Result result = Capture(Kavrel(), DataOptions() << "sql", Environment(), (query + "\nGO\n").toUtf8());
  EXPECT_EQ(result.code, 0) << query.toStdString();
  // The header line is empty for a column without a name, as COUNT(*).
  QStringList lines = QString::fromUtf8(result.out).split('\n');
  while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  // An output of "\n3\n" has an empty header and leaves the one row "3". The check is needed
  // because a command that printed nothing leaves no line to remove.
  if (!lines.isEmpty()) lines.removeFirst();
  return lines;
}

QString Desktop::Command(const QStringList& arguments, int code) const {
  const Result result = Capture(Kavrel(), DataOptions() + arguments, Environment());
  // Not fatal, so the output is returned even when the code differs.
  EXPECT_EQ(result.code, code) << arguments.join(' ').toStdString();
  return QString::fromUtf8(result.out);
}

// No rows and an empty first cell both give an empty text.
QString Desktop::Value(const QString& query) const {
  const QStringList rows = Rows(query);
  return rows.isEmpty() ? QString() : rows.first().section('\t', 0, 0);
}

// Compares text, so the value must be written as the program prints it, such as "5000.00000000".
// Each try runs the program anew, and a query that fails in one try fails the test even if a later
// one succeeds.
bool Desktop::WaitForValue(const QString& query, const QString& value, int timeout_ms) const {
  return WaitFor([&] { return Value(query) == value; }, timeout_ms);
}

namespace {

QString PicturePath(const QString& name) {
  // Relative to the test's working directory; a picture of the same name is replaced.
  const QString folder = QDir::current().filePath("build/screenshots/walk");
  QDir().mkpath(folder);
  return folder + "/" + name + ".png";
}

}  // namespace

QImage Desktop::Screenshot(const QString& name) {
  const QString path = PicturePath(name);
  Capture("import", {"-window", "root", path}, Environment());
  // The image is null when no picture could be written and none of that name was there before.
  return QImage(path);
}

QImage Desktop::WindowPicture(const QString& name) {
  const QString path = PicturePath(name);
  const QString window =
      QString::fromLatin1(Capture("xdotool", {"getactivewindow"}, Environment()).out).trimmed();
  Capture("import", {"-window", window, path}, Environment());
  return QImage(path);
}

bool Desktop::WaitFor(const std::function<bool()>& done, int timeout_ms) { return Poll(done, timeout_ms); }
