/*
 * Brings a database up to the given scripts and records what was done, so that the next call can
 * stop after comparing fingerprints. The schema is applied before the transaction begins; the seed
 * rows, the caller's first rows and the new fingerprint are then committed together. A row is
 * known by the hash of its normalized text, so one that was deleted later does not come back,
 * while an edited one counts as new.
 */
#include "suite/company/upgrade.h"

#include <QSet>

#include "platform/base/scope_exit.h"
#include "suite/company/scripts.h"

namespace {

constexpr int kDuplicateKey = 2627;
constexpr int kDuplicateInIndex = 2601;

// The fingerprint of the scripts that were applied last, and one for each seed row that has been given.
const tsql::Script kBookkeeping{"bookkeeping",
                                "CREATE TABLE KAVRELSEMA (OZET VARCHAR(40) NOT NULL)\n"
                                "CREATE TABLE KAVRELSEMASATIR (OZET VARCHAR(40) NOT NULL PRIMARY KEY)\n"};

QString AppliedFingerprint(tsql::Connection& database) {
  if (!database.Scalar("SELECT OBJECT_ID('KAVRELSEMA')").isValid()) return {};
  return database.Scalar("SELECT OZET FROM KAVRELSEMA").toString();
}

QString RowFingerprint(const QString& insert) { return FingerprintOf({{{}, insert}}); }

QStringList NotGivenYet(tsql::Connection& database, QStringList inserts) {
  QSet<QString> given;
  for (const auto rows = database.Open("SELECT OZET FROM KAVRELSEMASATIR"); rows->Next();)
    given.insert(rows->Text(0));
  // The fingerprint is a primary key, so a row that stands in two scripts must be recorded once.
  inserts.removeDuplicates();
  inserts.removeIf([&](const QString& insert) { return given.contains(RowFingerprint(insert)); });
  return inserts;
}

void GiveRow(tsql::Connection& database, const QString& insert) {
  try {
    database.Execute(insert);
  } catch (const EDriverError& error) {
    // A row whose key is already in the table counts as given and is recorded below too.
    if (error.NativeError() != kDuplicateKey && error.NativeError() != kDuplicateInIndex) throw;
  }
  database.Execute("INSERT INTO KAVRELSEMASATIR (OZET) VALUES (:OZET)", {{"OZET", RowFingerprint(insert)}});
}

// A row may refer to one that comes later, so those that fail are tried again while any other succeeds.
void GiveRows(tsql::Connection& database, QStringList inserts) {
  // If A needs B, the first pass gives B and the second A. A pass in which all rows fail ends the
  // loop with the last reason.
  while (!inserts.isEmpty()) {
    QStringList failed;
    QString reason;
    for (const QString& insert : inserts) {
      try {
        GiveRow(database, insert);
      } catch (const EDriverError& error) {
        failed << insert;
        reason = error.Message() + " In: " + insert;
      }
    }
    if (failed.size() == inserts.size()) throw Exception(reason);
    inserts = failed;
  }
}

}  // namespace

bool IsFinishedDatabase(tsql::Connection& database) { return !AppliedFingerprint(database).isEmpty(); }

void UpgradeDatabase(tsql::Connection& database, std::vector<tsql::Script> scripts,
                     const std::function<void()>& first_rows) {
  // Has to be taken before TakeSeedRows, which empties lines of the texts.
  const QString wanted = FingerprintOf(scripts);
  const QString applied = AppliedFingerprint(database);
  if (applied == wanted) return;

  QStringList inserts;
  for (tsql::Script& script : scripts) inserts += TakeSeedRows(script);
  scripts.push_back(kBookkeeping);
  database.ApplySchema(scripts);

  database.Begin();
  const ScopeExit rollback([&] { database.Rollback(); });
  inserts = NotGivenYet(database, inserts);
  const auto reads_tables = [](const QString& insert) { return insert.contains("SELECT "); };
  // A row with a SELECT may succeed without finding what it looks for, and would then not be tried
  // again, so the plain rows go in first.
  const auto readers = std::stable_partition(inserts.begin(), inserts.end(), std::not_fn(reads_tables));
  GiveRows(database, {inserts.begin(), readers});
  GiveRows(database, {readers, inserts.end()});
  if (applied.isEmpty() && first_rows) first_rows();
  database.Execute("DELETE FROM KAVRELSEMA INSERT INTO KAVRELSEMA (OZET) VALUES (:OZET)", {{"OZET", wanted}});
  database.Commit();
}
