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
