#include "core/support/profiler.h"

#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <unistd.h>

#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QtEndian>

#include "core/baselib/switches.h"
#include "core/support/profiling_client.h"
#include "platform/system/paths.h"
#include "tests/support/company_test.h"

namespace {

class Profiler : public CompanyTest {
 protected:
  Profiler() {
    qputenv("XDG_DATA_HOME", folder.path().toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", folder.path().toLocal8Bit());
  }
  ~Profiler() override {
    StopProfiling();
    SetCommandLineArguments({});
  }

  QStringList LinesOf(const QString& pattern) const {
    const QStringList files = QDir(folder.path()).entryList({pattern});
    return files.isEmpty()
               ? QStringList()
               : QString(ReadFileBytes(folder.filePath(files[0]))).split("\r\n", Qt::SkipEmptyParts);
  }

  QTemporaryDir folder;
};

TEST_F(Profiler, TimesTheOutermostPairAndNamesWhatWasLeftRunning) {
  TKavProfiler().SaveResults();
  EXPECT_TRUE(LinesOf("*.csv").isEmpty());

  company.ProgramParameter("GENEL", "KAVPROFILER_SNAPSHOT", "0");
  {
    TKavProfiler profiler;
    EXPECT_EQ(QDir(folder.path()).entryList({"KavProfiler_SnapShot_*"}).size(), 1);
    for (const char* key : {"A", "A", "Left"}) profiler.Start(key);
    for (const char* key : {"A", "A", "Unknown"}) profiler.Stop(key);
  }
  EXPECT_THAT(messages, ShowedText("Sonlanmayan prosedürler:\r\nLeft"));
  EXPECT_EQ(LinesOf("KavProfiler_SnapShot_*").size(), 6);

  const QStringList cells = LinesOf("KavProfiler_2*").value(1).split(';');
  ASSERT_EQ(cells.size(), 16);
  EXPECT_EQ(cells[0] + cells[1] + cells[10] + cells[13], "A222");
  EXPECT_EQ(cells[8], cells[2]);
  EXPECT_TRUE(cells[4].startsWith("00:00:00.0"));
}

TEST_F(Profiler, NamesWhatWasLeftRunningAlsoWhenItCannotSave) {
  const QString plain_file = folder.filePath("not a folder");
  WriteFileBytes(plain_file, "x");
  qputenv("XDG_DATA_HOME", plain_file.toLocal8Bit());
  company.ProgramParameter("GENEL", "KAVPROFILER", "1");
  {
    TKavProfiler profiler;
    profiler.Start("Left");
  }
  EXPECT_THAT(messages, ShowedText("Sonlanmayan prosedürler:\r\nLeft"));
}

TEST_F(Profiler, TracesOnlyWhenItBeganInDebugMode) {
  company.ProgramParameter("GENEL", "KAVPROFILER", "1");
  TKavProfiler profiler;
  SetCommandLineArguments({"DEBUG"});
  testing::internal::CaptureStderr();
  profiler.Start("A");
  profiler.Stop("A");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(Profiler, SendsToTheApplicationWhatItAsksFor) {
  QLocalServer application;
  ASSERT_TRUE(application.listen(TKavPipeClient::PipeName()));
  SetCommandLineArguments({"PROFILER"});
  StartProfiling();
  ASSERT_TRUE(application.waitForNewConnection(5000));
  QLocalSocket* module = application.nextPendingConnection();
  const auto configure = [&](const QString& json) {
    const quint32 length = qToLittleEndian<quint32>(json.size() * 2);
    module->write(reinterpret_cast<const char*>(&length), sizeof length);
    module->write(reinterpret_cast<const char*>(json.utf16()), length);
    module->flush();
  };

  configure("{}");
  DebugTrace("KSQL", "unwanted");
  configure(R"({"ProfilerEnable": true})");
  {
    const ProfileScope timing("Şube.Aç");
  }
  TKavProfiler::Instance().SaveResults();

  ASSERT_TRUE(module->waitForReadyRead(5000));
  const QByteArray bytes = module->readAll().mid(sizeof(quint32));
  const auto record = QJsonDocument::fromJson(
      QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.data()), bytes.size() / 2).toUtf8());
  EXPECT_EQ(record["Type"].toInt(), ptKavProfiler);
  EXPECT_EQ(QJsonDocument::fromJson(record["Command"].toString().toUtf8())["KavProfileItem"][0]["Description"]
                .toString(),
            "Şube.Aç");

  delete module;
  application.close();
  EXPECT_NO_THROW(DebugTrace("KSQL", "nobody listens"));
}

// A listener whose socket carries the given effective user, as the peer's credentials tell.
int ListenAs(uid_t user) {
  sockaddr_un address{.sun_family = AF_UNIX};
  qstrncpy(address.sun_path, TKavPipeClient::PipeName().toLocal8Bit(), sizeof address.sun_path);
  const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
  if (bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return -1;
  // Only this thread changes its user, and only for the moment of listening.
  const uid_t own = geteuid();
  syscall(SYS_setresuid, -1, user, -1);
  const int listening = listen(listener, 1);
  syscall(SYS_setresuid, -1, own, -1);
  return listening == 0 ? listener : -1;
}

TEST_F(Profiler, TalksOnlyToAnApplicationOfTheSameUser) {
  if (geteuid() != 0) GTEST_SKIP() << "only the superuser can listen as another user";
  for (const auto& [user, talks] : {std::pair(geteuid(), true), std::pair(uid_t{65534}, false)}) {
    SCOPED_TRACE(user);
    const int listener = ListenAs(user);
    ASSERT_GE(listener, 0);
    TKavPipeClient client;
    EXPECT_EQ(client.ForceToConnect(1), talks);
    close(listener);
    unlink(TKavPipeClient::PipeName().toLocal8Bit());
  }
}

}  // namespace
