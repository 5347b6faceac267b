/*
 * Adds a report draft through one procedure: the contents go to KAVREL..RAPFORDATA, and a row in
 * TBLRAPORTASLAK then points to them by the number the first insert returned. An unknown program
 * or controls that are no JSON object raise an error while the arguments are being built, before
 * the first insert is sent.
 */
#include <QJsonDocument>

#include "core/support/module_numbers.h"
#include "module/menu_table.h"
#include "reporting/drafts/dynamic_dates.h"
#include "suite/company/data_folder.h"

namespace {

QString ReportIdOf(int program) {
  // The underscores are part of the ending, so program 12 does not match a name that ends in
  // __112.
  const QString ending = QString("__%1__%2").arg(kStockModule).arg(program);
  for (const MenuRow& row : StockMenuRows())
    if (QString(row.name).endsWith(ending)) return row.report_id;
  tsql::Context::Raise(QString("There is no program %1").arg(program));
}

QByteArray ContentsOf(const QString& controls) {
  // Text that does not parse gives a null document, so the one check below rejects both malformed
  // JSON and arrays. The default '{}' passes and becomes {"controls":{}}.
  const QJsonDocument json = QJsonDocument::fromJson(controls.toUtf8());
  if (!json.isObject()) tsql::Context::Raise("The controls are no JSON object: " + controls);
  return QJsonDocument(QJsonObject{{"controls", json.object()}}).toJson(QJsonDocument::Compact);
}

QVariant DateRulesOf(const tsql::Call& call) {
  TRaporTaslakDinamikTarihList rules;
  for (const auto& [argument, policy] : {std::pair{"YEAR_START_IN", dtpFirstDayofYear},
                                         {"MONTH_START_IN", dtpFirstDayofMonth},
                                         {"TODAY_IN", dtpToday}}) {
    // An argument without a value adds no rule; each of the others ties one control name to one
    // date policy.
    if (!call.Argument(argument).isValid()) continue;
    TRaporTaslakDinamikTarih& rule = rules.emplace_back();
    rule.ControlName = rule.Description = call.Argument(argument).toString();
    rule.SetDatePolicy(policy);
  }
  return rules.empty() ? QVariant() : rules.Serialize();
}

// Adds a draft of a stock report for every user and branch; docs/report-drafts.md has an example.
void AddDraft(tsql::Call& call) {
  // The batch ends by selecting @@IDENTITY, which Scalar returns for RAPFORDATA_SIRANO in the
  // second insert, so this order must stay.
  const QVariant number = call.Scalar(
      "INSERT INTO KAVREL..RAPFORDATA (SIRKET, SUBE, RAPNO, KULNO, TARIH, ACIKLAMA, YTL1, YTL2, ONSORGU) "
      "VALUES (DB_NAME(), :BRANCH, :REPORT, :OWNER, GETDATE(), @DESCRIPTION, 'E', 'E', :CONTENTS) "
      "SELECT @@IDENTITY",
      {{"BRANCH", kFirstBranch},
       {"REPORT", "3.0_" + ReportIdOf(call.Argument("PROGRAM").toInt())},
       {"OWNER", kAdministratorNumber},
       {"CONTENTS", ContentsOf(call.Argument("CONTROLS").toString())}});
  call.Execute(
      "INSERT INTO TBLRAPORTASLAK (KULNO, RAPFORDATA_SIRANO, YETKI_TIPI, MODUL_NO, PROGRAM_NO, DINAMIKTARIH) "
      "VALUES (:OWNER, :NUMBER, 1, :MODULE, @PROGRAM, :DATES)",
      {{"OWNER", kAdministratorNumber},
       {"NUMBER", number},
       {"MODULE", kStockModule},
       {"DATES", DateRulesOf(call)}});
}

}  // namespace

void AddReportDraftRoutines(tsql::Engine& engine) {
  engine.Add(tsql::Procedure{"KSP_RAPORTASLAKEKLE",
                             "@PROGRAM INT, @DESCRIPTION VARCHAR(255), @CONTROLS VARCHAR(MAX) = '{}', "
                             "@YEAR_START_IN VARCHAR(64) = NULL, @MONTH_START_IN VARCHAR(64) = NULL, "
                             "@TODAY_IN VARCHAR(64) = NULL",
                             AddDraft});
}
