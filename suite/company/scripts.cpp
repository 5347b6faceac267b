/*
 * Loads the scripts of a resource folder, hashes them, and separates the seed rows from the
 * declarations. TakeSeedRows cuts the INSERT statements out line by line, then sends each through
 * Normalized and RowByRow, so that a script's layout and comments do not show in the rows it
 * returns. Nothing is kept between calls; the script that the caller passes in is what changes.
 */
#include "suite/company/scripts.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

std::vector<tsql::Script> ScriptsIn(const QString& folder) {
  std::vector<tsql::Script> scripts;
  for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::Files, QDir::Name)) {
    QFile file(entry.filePath());
    file.open(QIODevice::ReadOnly);
    scripts.push_back({entry.fileName(), QString::fromUtf8(file.readAll())});
  }
  return scripts;
}

// The statement without comments and closing semicolon, and with single blanks outside its literals.
QString Normalized(const QString& statement) {
  // A literal is copied as it is, so blanks, semicolons and dashes inside it survive; a doubled
  // quote just makes two literals that touch. A comment is matched as a whole, so an apostrophe in
  // it opens no literal.
  static const QRegularExpression kLiteralOrGap(R"(('[^']*')|(?:\s|;|--[^\n]*)+)");
  QString result;
  qsizetype done = 0;
  for (const QRegularExpressionMatch& match : kLiteralOrGap.globalMatch(statement)) {
    result += statement.mid(done, match.capturedStart() - done);
    result += match.hasCaptured(1) ? match.captured(1) : " ";
    done = match.capturedEnd();
  }
  return (result + statement.mid(done)).trimmed();
}

// "INSERT ... VALUES (1), (2)" gives a statement for each row; any other statement stays whole.
QStringList RowByRow(const QString& insert) {
  static const QRegularExpression kHead(R"(^INSERT [^()]+(\([^()]*\) ?)?VALUES)");
  const QString head = kHead.match(insert).captured();
  if (head.isEmpty()) return {insert};

  QStringList rows;
  bool quoted = false;
  int depth = 0;
  qsizetype start = 0;
  // Brackets inside literals do not count, and the outermost pair makes the row: in (1, ABS(2))
  // depth reaches 2, and the row ends when it is back at 0.
  for (qsizetype at = head.size(); at < insert.size(); ++at) {
    if (insert[at] == '\'') quoted = !quoted;
    if (quoted) continue;
    if (insert[at] == '(' && depth++ == 0) start = at;
    if (insert[at] == ')' && --depth == 0) rows << head + ' ' + insert.mid(start, at + 1 - start);
  }
  return depth == 0 && !quoted ? rows : QStringList{insert};
}

}  // namespace

std::vector<tsql::Script> CompanySchemaScripts() { return ScriptsIn(":/schema"); }
std::vector<tsql::Script> SystemSchemaScripts() { return ScriptsIn(":/system_schema"); }
std::vector<tsql::Script> DemoScripts() { return ScriptsIn(":/demo"); }
std::vector<tsql::Script> SecondDemoScripts() { return ScriptsIn(":/ifrs_demo"); }
std::vector<tsql::Script> PayrollSchemaScripts() { return ScriptsIn(":/payroll_schema"); }
std::vector<tsql::Script> PayrollDemoScripts() { return ScriptsIn(":/payroll_demo"); }

QString FingerprintOf(const std::vector<tsql::Script>& scripts) {
  QCryptographicHash hash(QCryptographicHash::Sha1);
  // The names are not hashed, but the order of the texts counts.
  for (const tsql::Script& script : scripts) hash.addData(script.text.toUtf8());
  return hash.result().toHex();
}

QStringList TakeSeedRows(tsql::Script& script) {
  enum class Within { kDeclaration, kTrigger, kInsert } within = Within::kDeclaration;
  QStringList inserts;
  QStringList lines = script.text.split('\n');
  // A trigger's INSERT belongs to its body and stays there until GO or another CREATE ends the
  // trigger. A seed statement takes the lines after it along in the same way.
  for (QString& line : lines) {
    if (line.startsWith("CREATE TRIGGER ")) {
      within = Within::kTrigger;
    } else if (line.startsWith("CREATE ") || line.trimmed() == "GO") {
      within = Within::kDeclaration;
    } else if (line.startsWith("INSERT ") && within != Within::kTrigger) {
      within = Within::kInsert;
      inserts.emplace_back();
    }
    if (within == Within::kInsert) inserts.back() += std::exchange(line, {}) + '\n';
  }
  script.text = lines.join('\n');

  QStringList rows;
  for (const QString& insert : inserts) rows += RowByRow(Normalized(insert));
  return rows;
}
