#include "tests/suite/tsql/engine_fixture.h"

namespace {

class Language : public EngineFixture {
 protected:
  // Each line is a name, a batch and what the server answers; "ERROR" alone is any error of the server's.
  void RunCases(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts).mid(1);
    ASSERT_FALSE(lines.empty());
    for (const QString& line : lines) {
      const QStringList parts = line.split('\t');
      const auto connection = engine.Open("FIRM");
      connection->Begin();
      last_error.clear();
      std::string answer = Rows(*connection, parts[1]);
      if (parts[2] == "ERROR" && last_error.starts_with("MS-") && !last_error.starts_with("MS-HY"))
        answer = "ERROR";
      EXPECT_EQ(answer, parts[2].toStdString()) << parts[0].toStdString() << ": " << last_error;
    }
  }
};

TEST_F(Language, AnswersAsTheServerDoes) { RunCases("tests/suite/tsql/cases.tsv"); }

}  // namespace
