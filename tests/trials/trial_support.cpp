#include "tests/trials/trial_support.h"

#include <QCoreApplication>
#include <QDate>
#include <QRegularExpression>
#include <QSet>

#include "platform/base/exception.h"
#include "platform/base/format.h"
#include "platform/ui/form.h"
#include "suite/company/data_folder.h"
#include "suite/tsql/engine.h"

namespace {

// The tables that hold no business data and are written by every attempt, stored or not: the sessions, the
// record locks, the program's internal log and the schema's fingerprint. Every other table is compared, the
// logs of the business among them (a bank transfer is a row of TBLBNKLOGTRA).
bool IsRecord(const QString& table) {
  static const QSet<QString> kRecords{"TBLKAVSESSION", "TBLKAYITKILIT", "TBLINTERNALLOG", "KAVRELSEMA",
                                      "KAVRELSEMASATIR"};
  return kRecords.contains(table.toUpper());
}

// The system database's log of the errors that were shown, which every failed attempt writes to.
bool IsErrorLog(const QString& table) { return table.toUpper() == "EXCEPTIONLOG"; }

// A trial that runs past midnight writes the next day's date where an earlier attempt wrote today's: the
// days from the first picture of the run to this one read as one. A moment at midnight is written
// without its time.
QString MaskToday(QString row) {
  static const QDate first = QDate::currentDate();
  for (QDate day = first; day <= QDate::currentDate(); day = day.addDays(1))
    row.replace(day.toString(Qt::ISODate), "<today>");
  return row.replace("<today> <time>", "<today>");
}

}  // namespace

std::unique_ptr<QProcess> StartWorker(const QString& test, const std::map<QString, QString>& variables,
                                      bool forward_errors) {
  auto worker = std::make_unique<QProcess>();
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const auto& [name, value] : variables) environment.insert(name, value);
  worker->setProcessEnvironment(environment);
  if (forward_errors) worker->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  worker->start(QCoreApplication::applicationFilePath(), {"--gtest_filter=" + test});
  return worker;
}

QStringList Picture(const Company& company) {
  static const QRegularExpression kTimeOfDay(R"( \d\d:\d\d(:\d\d(\.\d+)?)?)");
  static const QRegularExpression kGuid(
      R"(\{?[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\}?)");
  QStringList picture;
  company.ReadApart([&] {
    for (const QString& database : company.Folder().Engine()->Databases()) {
      // The company's own tables go by their names, those of the others by the database's too.
      const QString prefix = database == company.Name() ? QString() : database + "..";
      for (const QString& table :
           company.RowsOf(database, "SELECT NAME FROM SYSOBJECTS WHERE XTYPE = 'U' ORDER BY NAME")) {
        if (IsRecord(table) || (database == kSystemDatabase && IsErrorLog(table))) continue;
        QStringList rows = company.RowsOf(database, "SELECT * FROM " + table);
        for (QString& row : rows)
          row =
              prefix + table + ": " + MaskToday(row.replace(kTimeOfDay, " <time>").replace(kGuid, "<guid>"));
        rows.sort();
        picture << rows;
      }
    }
  });
  return picture;
}

QString Difference(const QStringList& found, const QStringList& wanted) {
  const QSet<QString> found_rows(found.begin(), found.end());
  const QSet<QString> wanted_rows(wanted.begin(), wanted.end());
  QStringList lines;
  for (const QString& line : found)
    if (!wanted_rows.contains(line)) lines << "+ " + line;
  for (const QString& line : wanted)
    if (!found_rows.contains(line)) lines << "- " + line;
  return lines.join('\n');
}

Company& Trial::NewCompany(Company::Kind kind) {
  CloseForms();
  company.reset();
  return company.emplace(kind);
}

ScreenDriver Trial::Open(int program) {
  const std::vector<TForm*> before = OpenForms();
  company->RunProgram(program);
  for (TForm* form : OpenForms())
    if (std::ranges::count(before, form) == 0) return ScreenDriver(*form);
  throw Exception(Format("Program %d left no form open. Shown: %s", program, messages.Texts().join(" | ")));
}

ScreenDriver Trial::Open(int module, int program) {
  const std::vector<TForm*> before = OpenForms();
  company->RunProgram(module, program);
  for (TForm* form : OpenForms())
    if (std::ranges::count(before, form) == 0) return ScreenDriver(*form);
  throw Exception(
      Format("Program %d/%d left no form open. Shown: %s", module, program, messages.Texts().join(" | ")));
}

void Trial::CloseForms() {
  for (TForm* form : OpenForms()) form->Close();
  SettleEvents();
}
