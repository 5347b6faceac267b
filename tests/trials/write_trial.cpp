#include "tests/trials/write_trial.h"

#include <QRegularExpression>

#include "core/baselib/messages.h"
#include "database/dataset/connection_table.h"
#include "database/driver/connection.h"
#include "platform/database/driver.h"
#include "tests/support/ledger.h"

namespace {

QString Joined(const QStringList& lines) { return lines.join(" | ").left(600); }

// The last number of a document series, and the number that a client holds while it saves, are written on
// a connection of their own, so that they stay when the document is rolled back: they are no part of the
// write. Nor is the work table that the route procedures fill anew each time they are asked.
QStringList WithoutWorkRows(QStringList picture) {
  static const QRegularExpression kNumbers("^(TBLE?FATUNO|TBLDOCNUMBER|TMPROTAFORKAPASITE): ");
  picture.removeIf([](const QString& row) { return kNumbers.match(row).hasMatch(); });
  return picture;
}

// The rows of the company's own database, and those of the others in the folder, which the picture names
// with their database.
bool InAnotherDatabase(const QString& row) { return row.section(": ", 0, 0).contains(".."); }
QStringList OfTheCompany(QStringList picture) {
  picture.removeIf(InAnotherDatabase);
  return picture;
}
QStringList OutsideTheCompany(QStringList picture) {
  picture.removeIf(std::not_fn(InAnotherDatabase));
  return picture;
}

// A notice to the users, which the system database keeps and which is sent once what it tells of is
// committed. The other rows that a write keeps there are a part of it.
QStringList WithoutNotices(QStringList picture) {
  static const QRegularExpression kNotice(
      "^KAVREL\\.\\.(TBLNOTIFICATIONS|TBLRECIPIENTS|TBLNOTIFYATTACHMENT): ",
      QRegularExpression::CaseInsensitiveOption);
  picture.removeIf([](const QString& row) { return kNotice.match(row).hasMatch(); });
  return picture;
}

}  // namespace

FailingWrites::FailingWrites() {
  messages.AllowErrors();
  messages.AnswerEveryQuestion(maYes);
}

Company& FailingWrites::Restore(Company::Kind kind) {
  CloseForms();
  company.reset();
  return company.emplace(Company::kCopy, prepared_.path(), kind);
}

QStringList FailingWrites::Now() const { return WithoutWorkRows(Picture(*company)); }

Outcome FailingWrites::Attempt(const Write& write, const Arm& arm) {
  messages.Clear();
  armed_at_ = -1;
  const Arm noted = [&] {
    armed_at_ = int(messages.Notices().size());
    arm();
  };
  Outcome outcome;
  // What escapes the write is shown by the handler that started it.
  try {
    outcome = write.act(*company, noted);
  } catch (const std::exception& error) {
    outcome = {false, {error.what()}};
  }
  company->ObserveSql({});
  CloseForms();
  // A transaction left open would be joined by the session's next one, and committed with it.
  const auto session = FindDataBaseFromLogged(FillConnParamFromSession());
  EXPECT_FALSE(session && session->InTransaction()) << write.name << " left a transaction open";
  return outcome;
}

void FailingWrites::CheckOutside(const Write& write, const Outcome& outcome, bool stored) {
  EXPECT_THAT(write.outside(outcome, stored), testing::IsEmpty()) << write.name;
}

QStringList FailingWrites::Shown() const { return messages.Notices().mid(std::max(armed_at_, 0)); }

void FailingWrites::Try(const Write& write) {
  SCOPED_TRACE(write.name);
  write.prepare(NewCompany(write.kind));
  company->CopyFilesTo(prepared_.path());
  const QStringList before = Now();
  const QStringList broken = LedgerProblems(*company);

  int statements = 0;
  const Outcome clean = Attempt(write, [&] { company->ObserveSql([&](const QString&) { ++statements; }); });
  ASSERT_NE(clean.done, false) << write.name << " failed untouched: " << Joined(clean.listed).toStdString()
                               << Joined(messages.Texts()).toStdString();
  const QStringList success = Shown();
  const QStringList stored = Now();
  ASSERT_NE(stored, before) << write.name << " stored nothing";
  CheckOutside(write, clean, true);
  EXPECT_THAT(LedgerProblems(*company), testing::IsEmpty());
  ASSERT_GT(statements, 0);
  RecordProperty(write.name, statements);
  // Every attempt would fail as the clean one did.
  if (testing::Test::HasFailure()) return;

  for (int failing = 1; failing <= statements; ++failing) {
    Restore(write.kind);
    QString failed;
    const Outcome outcome = Attempt(write, [&] {
      company->ObserveSql([left = failing, &failed](const QString& sql) mutable {
        if (--left != 0) return;
        failed = sql;
        throw EDriverError::SqlServer("HY000", 823, "The test made this statement fail.");
      });
    });
    SCOPED_TRACE(QString("%1, statement %2 of %3: %4")
                     .arg(write.name)
                     .arg(failing)
                     .arg(statements)
                     .arg(failed.left(300))
                     .toStdString());
    const QStringList after = Now();
    const bool whole = OfTheCompany(after) == OfTheCompany(stored);
    CheckOutside(write, outcome, whole);
    if (whole) {
      // What failed came after the write was stored, such as the work that a run does once its results are
      // committed: it is told, and a run tried again replaces the results.
      EXPECT_THAT(LedgerProblems(*company), testing::IsEmpty());
      // A notice to the system database follows the commit; one that could not be sent is missing whole,
      // and is told. Nothing else may be missing.
      if (after != stored) {
        EXPECT_EQ(Difference(OutsideTheCompany(after), OutsideTheCompany(before)), "")
            << "the other databases hold a part of what the write sends them; against a whole save:\n"
            << Difference(after, stored).toStdString();
        EXPECT_EQ(Difference(WithoutNotices(after), WithoutNotices(stored)), "")
            << "half stored: the other databases lack more than the notices; against a whole save:\n"
            << Difference(after, stored).toStdString();
        EXPECT_FALSE(Shown().isEmpty() && outcome.listed.isEmpty()) << "what was not sent was not told";
      }
      EXPECT_FALSE(outcome.done == false && Shown().isEmpty() && outcome.listed.isEmpty())
          << "failed without a word";
      // A clerk told that a document was not stored enters it again. Only a run, which is made again over
      // its own results, may say that what came after them failed.
      EXPECT_TRUE(write.repeatable || outcome.done != false)
          << "stored whole but reported as failed: " << Joined(outcome.listed).toStdString()
          << Joined(Shown()).toStdString();
      if (!write.repeatable || outcome.done != false) {
        if (testing::Test::HasFailure()) return;
        continue;
      }
    } else {
      EXPECT_EQ(Difference(after, before), "") << "half stored; against a whole save:\n"
                                               << Difference(after, stored).toStdString();
      EXPECT_EQ(LedgerProblems(*company), broken);
      EXPECT_NE(outcome.done, true) << "reported as done";
      EXPECT_FALSE(Shown().isEmpty() && outcome.listed.isEmpty()) << "nothing was shown";
      for (const QString& text : success)
        EXPECT_FALSE(Shown().contains(text)) << "reported as done: " << text.toStdString();
    }

    const Outcome next = Attempt(write, [] {});
    EXPECT_NE(next.done, false) << "the next attempt failed: " << Joined(next.listed).toStdString()
                                << Joined(messages.Texts()).toStdString();
    // Made again over its own results, a run numbers its rows on from them.
    const bool again = whole || Now() == stored;
    EXPECT_TRUE(again) << "the next attempt did not work: " << Difference(Now(), stored).toStdString();
    CheckOutside(write, next, again);
    if (testing::Test::HasFailure()) return;
  }
}
