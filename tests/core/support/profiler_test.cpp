#include "core/support/profiler.h"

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
    for (const char* key : {"A", "A", "Left"}) profiler.Start(key);
    for (const char* key : {"A", "A", "Unknown"}) profiler.Stop(key);
  }
  EXPECT_THAT(messages, ShowedText("Sonlanmayan prosedürler: \r\nLeft"));
  EXPECT_EQ(LinesOf("KavProfiler_SnapShot_*").size(), 6);

  const QStringList cells = LinesOf("KavProfiler_2*").value(1).split(';');
  ASSERT_EQ(cells.size(), 16);
  EXPECT_EQ(cells[0] + cells[1] + cells[10] + cells[13], "A222");
  EXPECT_EQ(cells[8], cells[2]);
  EXPECT_TRUE(cells[4].startsWith("00:00:00.0"));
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

}  // namespace
