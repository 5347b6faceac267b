#include <gtest/gtest-spi.h>

#include "database/dataset/transaction.h"
#include "database/dataset/xquery.h"
#include "platform/base/exception.h"
#include "tests/trials/write_trial.h"

namespace {

using WriteTrial = FailingWrites;

constexpr char kNewBox[] =
    "INSERT INTO TBLKASAMAS (SUBE_KODU, KSMAS_KOD, KSMAS_ISIM) VALUES (1, 'K01', 'Merkez')";

// Cash box K01 stored in a transaction of its own: done when it is committed.
Outcome SoundWrite(Company&, const Arm& arm) {
  arm();
  try {
    Transaction transaction;
    ExecuteSQL(kNewBox);
    transaction.Commit();
    return {true, {}};
  } catch (const Exception& error) {
    return {false, {error.Message()}};
  }
}

// The same, but a read after the commit whose failure is answered as a failed write.
Outcome StoredThenFailed(Company&, const Arm& arm) {
  arm();
  try {
    Transaction transaction;
    ExecuteSQL(kNewBox);
    transaction.Commit();
    QueryInt("SELECT COUNT(*) FROM TBLKASAMAS");
    return {true, {}};
  } catch (const Exception& error) {
    return {false, {error.Message()}};
  }
}

// Begins a transaction and never ends it.
Outcome LeftOpen(Company&, const Arm& arm) {
  arm();
  DBBeginTrans();
  ExecuteSQL(kNewBox);
  return {true, {}};
}

// Announces the new box in the system database whether it was stored or not.
Outcome AnnouncedAnyway(Company& company, const Arm& arm) {
  const Outcome outcome = SoundWrite(company, arm);
  ExecuteSQL("INSERT INTO KAVREL..TBLNOTIFICATIONS (SSOUSERID, TITLE) VALUES (1, 'Yeni kasa K01')");
  return outcome;
}

// Stores the box, and then in a transaction of its own what follows it in the system database; what could
// not be stored there is told beside the box, which stands.
Outcome StoredThenKept(Company& company, const Arm& arm, const char* sql) {
  const Outcome stored = SoundWrite(company, arm);
  if (stored.done != true) return stored;
  try {
    Transaction transaction;
    ExecuteSQL(sql);
    transaction.Commit();
    return stored;
  } catch (const Exception& error) {
    return {true, {"K01 is stored; what follows it is not: " + error.Message()}};
  }
}

// The box's notice, which may be missing whole where that is told.
Outcome NoticeAfterTheStore(Company& company, const Arm& arm) {
  return StoredThenKept(
      company, arm, "INSERT INTO KAVREL..TBLNOTIFICATIONS (SSOUSERID, TITLE) VALUES (1, 'Yeni kasa K01')");
}

// A reminder that belongs to the box: a part of the write, which told or not leaves it half stored.
Outcome ReminderAfterTheStore(Company& company, const Arm& arm) {
  return StoredThenKept(company, arm,
                        "INSERT INTO KAVREL..TBLREMINDERS (SSOUSERID, TITLE) VALUES (1, 'K01 sayımı')");
}

}  // namespace

// The trial fails each of these broken writes, with the words that say what is wrong, and passes the sound
// one.
TEST_F(WriteTrial, SeesAStoredWriteThatSaysItFailedAndWhatAFailureLeavesOpenOrAnnounces) {
  const struct {
    const char* name;
    Outcome (*act)(Company&, const Arm&);
    const char* fault;  // empty for none
  } writes[] = {
      {"sound write", SoundWrite, ""},
      {"write stored that says it failed", StoredThenFailed, "stored whole but reported as failed"},
      {"write that leaves its transaction open", LeftOpen, "left a transaction open"},
      {"failed write that is announced", AnnouncedAnyway, "+ KAVREL..TBLNOTIFICATIONS: "},
      {"notice that could not be sent after the store, told", NoticeAfterTheStore, ""},
      {"write whose other rows are lost after the store", ReminderAfterTheStore, "- KAVREL..TBLREMINDERS: "},
  };
  for (const auto& [name, act, fault] : writes) {
    testing::TestPartResultArray results;
    {
      const testing::ScopedFakeTestPartResultReporter reporter(
          testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
      Try({name, [](Company&) {}, act});
    }
    QStringList seen;
    for (int i = 0; i < results.size(); ++i) seen << results.GetTestPartResult(i).message();
    if (*fault == 0)
      EXPECT_THAT(seen, testing::IsEmpty()) << name;
    else
      EXPECT_TRUE(std::ranges::any_of(seen, [&](const QString& text) { return text.contains(fault); }))
          << name << ": " << seen.join('\n').left(2000).toStdString();
  }
}
